#include "loading/FileKeyPaths.h"

#include <fmt/format.h>

#include <climits>
#include <stdexcept>
#include <string_view>

#include "engine/diagnostics/PrintableText.h"
#include "engine/files/DurableReplace.h"
#include "engine/runtime/DataFolderNames.h"
#include "engine/web/WebRequest.h"
#include "loading/StoredFiles.h"

namespace Scripts::FileLoaders {

namespace {

// Three quarters of PATH_MAX stay for the data folder's own path.
constexpr std::size_t kLongestKeyBytes = 1024;
constexpr std::size_t kLongestPartBytes = NAME_MAX;

// The data folder's own name that `name`, at the top of the folder, would reach: the name itself, or one
// made from it by a dot (a copy set aside, a temporary file).
std::optional<std::string_view> OwnNameReachedBy(std::string_view name) {
  for (std::string_view own : engine::kDataFolderOwnNames)
    if (name.starts_with(own) && (name.size() == own.size() || name[own.size()] == '.')) return own;
  return std::nullopt;
}

std::filesystem::path CheckedKey(const std::string& fileKey) {
  if (const auto why = WhyFileKeyIsRefused(fileKey))
    throw std::invalid_argument(fmt::format("The file key '{}' {}", engine::Printable(fileKey), *why));
  return fileKey;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::optional<std::string> WhyFileKeyIsRefused(const std::string& fileKey) {
  if (fileKey.empty()) return "is empty";
  // A line break in a key could forge lines of whatever prints it, and no file of ours needs one.
  if (engine::HoldsControlCharacter(fileKey)) return "holds a control character";
  if (fileKey.size() > kLongestKeyBytes) return fmt::format("is longer than {} bytes", kLongestKeyBytes);
  if (fileKey.front() == '/') return "is absolute";
  // Split on '/' as the file system does: "./log.txt" and "a//b" reach what "log.txt" and "a/b" do, and a key
  // ending in '/' names a folder.
  std::optional<std::string_view> topName;
  std::string_view name;
  for (std::string_view rest = fileKey;;) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part == "..") return "climbs out of its folder";
    if (part.size() > kLongestPartBytes) return fmt::format("has a part longer than {} bytes", kLongestPartBytes);
    if (!topName && !part.empty() && part != ".") topName = part;
    if (slash == std::string_view::npos) {
      name = part;
      break;
    }
    rest.remove_prefix(slash + 1);
  }
  if (name.empty() || name == ".") return "names a folder, not a file";
  if (const auto own = OwnNameReachedBy(*topName)) return fmt::format("reaches the data folder's own '{}'", *own);
  // A sweep would take the file for one that an interrupted write left.
  if (IsTempFileName(name) || engine::IsDurableReplaceTempName(name)) return "has the form of a temporary file's name";
  return std::nullopt;
}

void CheckFileKey(const std::string& fileKey) { CheckedKey(fileKey); }

std::filesystem::path JoinFileKey(const std::filesystem::path& root, const std::string& fileKey) {
  return root / CheckedKey(fileKey);
}

std::string JoinFileKeyLocation(const std::string& root, const std::string& fileKey) {
  const auto key = CheckedKey(fileKey);
  // A folder root takes the key as it is; percent-encoding would name a different file.
  if (!engine::IsHttpLocation(root)) return (std::filesystem::path(root) / key).string();
  std::string location = root;
  for (const auto& part : key) {
    if (part.empty() || part == ".") continue;
    // A root already ending in a slash gets no second one. The key "ui/my icon.png" adds
    // "ui/my%20icon.png".
    if (!location.ends_with('/')) location += '/';
    // Encodes byte by byte, so a character of several bytes becomes several escapes.
    for (unsigned char c : part.string())
      location += IsUnreserved(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return location;
}

}  // namespace Scripts::FileLoaders
