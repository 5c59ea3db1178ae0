/*
 * Decides which catalog to show by weighing a freshly fetched index against the one kept on disk.
 * The kept bytes are verified first and, if good, become the fallback, the version floor and the
 * source of the request's conditions. The fetch step is passed in as a function; FetchIndex is the
 * one that uses the network, spooling the body through a temporary file. A fetched index then
 * passes transport, status, signature and version checks, in that order, before it is stored and
 * returned.
 */
#include "catalog/remote/CatalogRefresh.h"

#include <fmt/format.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <random>

#include "catalog/published/CatalogVersion.h"
#include "catalog/remote/BlockingFetch.h"
#include "engine/diagnostics/Log.h"
#include "engine/files/AbandonedTempFiles.h"

namespace {

constexpr std::string_view kDownloadPrefix = "index.download.";

// Has to accept the names FreshDownloadPath makes, or the files of interrupted fetches would stay
// in the folder.
bool IsDownloadName(std::string_view name) {
  return name.starts_with(kDownloadPrefix) && engine::IsLowerHexDigits(name.substr(kDownloadPrefix.size()));
}

// Two 32-bit random values, zero-padded to eight digits each, give a suffix of sixteen lowercase
// hex digits, the form IsDownloadName looks for.
std::filesystem::path FreshDownloadPath(const std::filesystem::path& folder) {
  std::random_device seed;
  return folder / fmt::format("{}{:08x}{:08x}", kDownloadPrefix, seed(), seed());
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "tree//" becomes "tree", so FileUrl can add its own slash without doubling it.
std::string TrimmedUrl(const std::string& url) {
  std::string trimmed = url;
  while (trimmed.ends_with('/')) trimmed.pop_back();
  return trimmed;
}

}  // namespace

std::string CatalogAddress::IndexUrl() const { return FileUrl(std::string(kPublishedIndexName)); }

std::string CatalogAddress::FileUrl(const std::string& path) const { return TrimmedUrl(url) + "/" + path; }

const char* NameOfOrigin(ShownCatalog::Origin origin) {
  switch (origin) {
    case ShownCatalog::Origin::Bundled:
      return "bundled";
    case ShownCatalog::Origin::LastGood:
      return "last good";
    case ShownCatalog::Origin::Fetched:
      return "fetched";
  }
  return "bundled";
}

IndexResponse FetchIndex(const CatalogAddress& address, const engine::HttpValidators& conditions,
                         const std::filesystem::path& folder, engine::Seconds timeout) {
  std::filesystem::create_directories(folder);
  engine::RemoveAbandonedTempFiles(folder, IsDownloadName, "an interrupted catalog fetch");
  const auto body = FreshDownloadPath(folder);
  // Declared after `body`, to which it holds a reference: it is destroyed first and removes the
  // file on every way out, a throw included.
  const FileRemovedAtEnd removal{body};
  auto outcome = FetchToFile(address.IndexUrl(), body, conditions, timeout);
  IndexResponse response{outcome.code, std::move(outcome.error), {}, std::move(outcome.validators)};
  // A body past the reader's bound is refused before it is held in memory.
  if (response.code == 200 && response.error.empty()) {
    if (std::filesystem::file_size(body) > kPublishedIndexLimit)
      response.error = fmt::format("the index is over {} bytes", kPublishedIndexLimit);
    else
      response.body = ReadWhole(body);
  }
  return response;
}

ShownCatalog RefreshCatalog(const CatalogAddress& address, const LastGoodIndex& kept, const std::string& bundledVersion,
                            const IndexFetch& fetch) {
  const auto keptBytes = kept.Read();
  // What is shown when the fetched index is not taken, and how the log line names it.
  ShownCatalog fallback;
  std::string fallbackName = fmt::format("the bundled one ({})", bundledVersion);
  std::string floorVersion = bundledVersion;
  engine::HttpValidators conditions;
  if (keptBytes) {
    // The kept bytes are verified again with the current key. If they fail, they give neither
    // fallback nor floor nor conditions, and the bundled catalog stands in for them.
    auto read = ReadPublishedIndex(keptBytes->signedBytes, address.key);
    if (auto* index = read.index ? &*read.index : nullptr) {
      fallbackName = fmt::format("the last good one ({})", index->version);
      floorVersion = index->version;
      // Validators describe one server's file, so they are sent to the same address alone. Being
      // set inside this branch, they also guarantee that a 304 has a readable index to fall back
      // on.
      if (keptBytes->url == address.url) conditions = keptBytes->validators;
      fallback.origin = ShownCatalog::Origin::LastGood;
      fallback.index = std::move(*index);
    }
  }
  const auto refuse = [&](const std::string& why) {
    engine::Log::Error("The published catalog at {} was not taken: {}; showing {}", address.url, why, fallbackName);
    return fallback;
  };

  IndexResponse response;
  try {
    response = fetch(conditions);
  } catch (const std::exception& error) {
    // Storing the body failed (a full disk, a folder that cannot be made).
    return refuse(error.what());
  }
  // Unchanged on the server, so the kept index is shown without a log line. A 304 to a request
  // without conditions falls through and is refused as an unexpected code.
  if (response.code == 304 && !conditions.empty() && response.error.empty()) return fallback;
  if (!response.error.empty()) return refuse(response.error);
  if (response.code != 200) return refuse(fmt::format("the server answered {}", response.code));
  auto read = ReadPublishedIndex(response.body, address.key);
  if (!read.index) return refuse(read.whyRefused);
  PublishedIndex& index = *read.index;
  // A bundled version that is no version (content made for a test) sets no floor.
  if (IsCatalogVersion(floorVersion) && CompareCatalogVersions(index.version, floorVersion) < 0)
    return refuse(fmt::format("its version {} is older than {}", index.version, floorVersion));
  // A failed write does not withdraw the index, which has passed its checks: it is shown for this
  // run, and the failure is logged.
  if (const auto failed = kept.Keep(response.body, address.url, response.validators))
    engine::Log::Error("The published catalog {} is shown but not kept: {}", index.version, *failed);
  return {ShownCatalog::Origin::Fetched, std::move(index)};
}
