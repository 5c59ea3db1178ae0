#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/files/FileDescriptor.h"

namespace engine {

// One content folder and the files beneath it. The kernel resolves each relative path in one call, on the
// folder's own descriptor, and refuses any that a link leads out of; a path found inside is remembered, so
// each file costs one look-up however often content names it. Where the kernel cannot resolve beneath a
// folder (too old, or forbidden), or refuses a path, the path is resolved link by link instead, which also
// names where a refused link leads. Callable from any thread.
class ContentFolder {
 public:
  explicit ContentFolder(std::filesystem::path root);
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  // The folder as it was given.
  const std::filesystem::path& root() const { return _root; }

  // `relativePath` under the folder, as a path that reaches the same file from anywhere; one that is missing
  // comes back as the place it would have. Refused with a ContentError when it names a place outside the
  // folder as written (absolute, or climbing out with ".."), when a link on the way leads out of it, or when
  // the folder itself cannot be used.
  std::filesystem::path Resolve(const std::string& relativePath) const;

 private:
  // Opens the folder on first use; one that cannot be opened is tried again on the next call.
  void OpenFolder(const std::string& relativePath) const;
  std::filesystem::path ResolveLinkByLink(const std::string& relativePath) const;

  std::filesystem::path _root;
  mutable std::mutex _mutex;
  mutable std::filesystem::path _resolvedRoot;  // every link of the root resolved; empty until opened
  mutable FileDescriptor _descriptor;
  mutable std::unordered_map<std::string, std::filesystem::path> _found;
};

}  // namespace engine
