#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/web/HttpValidators.h"

// The last published index the application took, kept in the data folder's catalog folder as the server sent
// it (signed), with the validators of the response it came in and the address it came from. Each file is
// replaced durably; the validators name the index's digest, so after a crash between the two writes an index
// is never asked for again as if it were an older one: its validators are simply dropped.
class LastGoodIndex {
 public:
  struct Kept {
    std::string signedBytes;
    std::string url;
    // Empty when they were lost or name another index.
    engine::HttpValidators validators;
  };

  explicit LastGoodIndex(const std::filesystem::path& dataFolder);

  // What is kept, or none (nothing kept yet, or not readable: then the index is fetched again whole).
  std::optional<Kept> Read() const;
  // Keeps `signedBytes` in place of what was kept; why not, when it failed (the old one then stays).
  std::optional<std::string> Keep(std::string_view signedBytes, const std::string& url,
                                  const engine::HttpValidators& validators) const;

  const std::filesystem::path& folder() const { return _folder; }

 private:
  std::filesystem::path _folder;
};
