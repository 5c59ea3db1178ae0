#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "catalog/published/CatalogPublicKey.h"
#include "catalog/published/PublishedIndex.h"
#include "catalog/remote/LastGoodIndex.h"
#include "engine/time/TimeTypes.h"
#include "engine/web/HttpValidators.h"

// Where a published catalog is read from: its tree's address and its publisher's key.
struct CatalogAddress {
  std::string url;
  CatalogPublicKey key;

  // `url`/index.signed.
  std::string IndexUrl() const;
  // `url`/`path`, for a path the index names (a picture, an add-on's file).
  std::string FileUrl(const std::string& path) const;
};

// The catalog the application shows, and where it came from.
struct ShownCatalog {
  enum class Origin { Bundled, LastGood, Fetched };

  Origin origin = Origin::Bundled;
  // None for the bundled catalog.
  std::optional<PublishedIndex> index;
};

// "bundled", "last good" or "fetched".
const char* NameOfOrigin(ShownCatalog::Origin origin);

// How one GET of the index ended: the response code (0 for a transport failure), the transfer's error text, the
// body of a 200 and the response's validators.
struct IndexResponse {
  std::int64_t code = 0;
  std::string error;
  std::string body;
  engine::HttpValidators validators;
};

using IndexFetch = std::function<IndexResponse(const engine::HttpValidators& conditions)>;

// Blocks until a GET of `address`'s index ends, with `conditions`, its body passing through a file in
// `folder`; `timeout` bounds it. Throws what storing the body throws.
IndexResponse FetchIndex(const CatalogAddress& address, const engine::HttpValidators& conditions,
                         const std::filesystem::path& folder, engine::Seconds timeout);

// Blocking, so run off the main thread. Asks `fetch` for the index, conditionally when `kept` holds one from
// the same address, and takes what it gives only when its signature and entries are good and its version is
// not older than the one it would replace (the last good one, or on a first start `bundledVersion`); a taken
// index is kept durably. Whatever is not taken leaves the last good one shown, or the bundled catalog, and
// one log line saying why.
ShownCatalog RefreshCatalog(const CatalogAddress& address, const LastGoodIndex& kept, const std::string& bundledVersion,
                            const IndexFetch& fetch);
