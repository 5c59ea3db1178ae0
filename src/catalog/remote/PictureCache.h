#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "catalog/published/PublishedIndex.h"
#include "catalog/remote/CatalogRefresh.h"
#include "engine/time/TimeTypes.h"

// The pictures of a published catalog kept in the data folder under their digests, so that one fetched once is
// shown on later starts without a request. A picture is kept only when its bytes have the size and SHA-256 the
// signed index names and it is a PNG within the decoder's bound, and a kept one is checked again before it is
// given. The kept files take at most `byteBound` bytes: the least recently given go first when one is added.
// Blocking, so off the main thread; the fetches of one cache may run at once on several threads.
class PictureCache {
 public:
  // Four times the largest picture an index may name.
  static constexpr std::uint64_t kByteBound = std::uint64_t{64} << 20;

  // Sweeps what interrupted fetches left in the cache's folder.
  explicit PictureCache(const std::filesystem::path& dataFolder, std::uint64_t byteBound = kByteBound);

  // The kept file of `picture`, fetched from `address`'s tree when it is not kept or no longer good; none, with
  // one log line, when it cannot be fetched or is refused, and it is asked for again on the next call.
  std::optional<std::filesystem::path> Fetch(const CatalogAddress& address, const PublishedPicture& picture,
                                             engine::Seconds timeout) const;

  const std::filesystem::path& folder() const { return _folder; }

 private:
  std::filesystem::path KeptPath(const PublishedPicture& picture) const;
  // Removes the least recently given kept pictures until `incoming` more bytes fit the bound.
  void MakeRoom(std::uint64_t incoming) const;

  std::filesystem::path _folder;
  std::uint64_t _byteBound;
};
