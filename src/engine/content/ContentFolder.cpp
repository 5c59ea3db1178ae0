#include "engine/content/ContentFolder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/content/ContentError.h"

namespace engine {

namespace {

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
  return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// The descriptor of `relative` opened beneath `folder` for looking only, or -1 with errno set.
int OpenBeneath(int folder, const std::string& relative) {
  open_how how{};
  how.flags = O_PATH | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, folder, relative.c_str(), &how, sizeof how));
}

}  // namespace

ContentFolder::ContentFolder(std::filesystem::path root) : _root(std::move(root)) {}

void ContentFolder::OpenFolder(const std::string& relativePath) const {
  if (_descriptor.IsOpen()) return;
  const auto fail = [&](const std::string& why) {
    throw ContentError(relativePath, "", "the content folder " + _root.string() + " cannot be used: " + why);
  };
  FileDescriptor descriptor(::open(_root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!descriptor.IsOpen()) fail(std::strerror(errno));
  // The kernel's name for the folder it opened costs one look-up; resolving the name link by link, one per
  // folder on the way.
  std::error_code error;
  auto resolved = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor.Get()), error);
  if (error || !resolved.is_absolute()) resolved = std::filesystem::canonical(_root, error);
  if (error) fail(error.message());
  _resolvedRoot = std::move(resolved);
  _descriptor = std::move(descriptor);
}

std::filesystem::path ContentFolder::Resolve(const std::string& relativePath) const {
  const std::lock_guard lock(_mutex);
  if (const auto found = _found.find(relativePath); found != _found.end()) return found->second;
  OpenFolder(relativePath);
  const std::filesystem::path relative(relativePath);
  const auto asWritten = (_resolvedRoot / relative).lexically_normal();
  if (!IsInside(asWritten, _resolvedRoot))
    throw ContentError(relativePath, "",
                       "the file is outside the content folder (" + asWritten.string() +
                           "); expected every content file inside " + _resolvedRoot.string());
  const FileDescriptor opened(OpenBeneath(_descriptor.Get(), relativePath));
  // The kernel walked the same links that a walk from the resolved root takes, so the path as written
  // reaches the file it found.
  if (opened.IsOpen()) return _found.emplace(relativePath, _resolvedRoot / relative).first->second;
  if (errno == ENOENT) return _resolvedRoot / relative;
  auto resolved = ResolveLinkByLink(relativePath);
  return _found.emplace(relativePath, std::move(resolved)).first->second;
}

std::filesystem::path ContentFolder::ResolveLinkByLink(const std::string& relativePath) const {
  std::error_code error;
  const auto resolved = std::filesystem::weakly_canonical(_resolvedRoot / relativePath, error);
  if (error) throw ContentError(relativePath, "", "the path cannot be resolved: " + error.message());
  // An absolute link that leads back inside is refused by the kernel's walk beneath the folder, not here.
  if (!IsInside(resolved, _resolvedRoot))
    throw ContentError(relativePath, "",
                       "a link leads out of the content folder (to " + resolved.string() +
                           "); expected every content file inside " + _resolvedRoot.string());
  return resolved;
}

}  // namespace engine
