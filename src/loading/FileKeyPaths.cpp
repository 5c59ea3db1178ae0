#include "loading/FileKeyPaths.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/diagnostics/PrintableText.h"
#include "engine/web/WebRequest.h"

namespace Scripts::FileLoaders {

namespace {

std::filesystem::path CheckedKey(const std::string& fileKey) {
  const auto refuse = [&](const char* why) {
    throw std::invalid_argument(fmt::format("The file key '{}' {}", engine::Printable(fileKey), why));
  };
  if (fileKey.empty()) refuse("is empty");
  // A line break in a key could forge lines of whatever prints it, and no file of ours needs one.
  if (engine::HoldsControlCharacter(fileKey)) refuse("holds a control character");
  const std::filesystem::path key(fileKey);
  if (key.has_root_path()) refuse("is absolute");
  for (const auto& part : key)
    if (part == "..") refuse("climbs out of its folder");
  const auto name = key.filename();
  if (name.empty() || name == ".") refuse("names a folder, not a file");
  return key;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

void CheckFileKey(const std::string& fileKey) { CheckedKey(fileKey); }

std::filesystem::path JoinFileKey(const std::filesystem::path& root, const std::string& fileKey) {
  return root / CheckedKey(fileKey);
}

std::string JoinFileKeyLocation(const std::string& root, const std::string& fileKey) {
  const auto key = CheckedKey(fileKey);
  if (!engine::IsHttpLocation(root)) return (std::filesystem::path(root) / key).string();
  std::string location = root;
  for (const auto& part : key) {
    if (part.empty() || part == ".") continue;
    if (!location.ends_with('/')) location += '/';
    for (unsigned char c : part.string())
      location += IsUnreserved(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return location;
}

}  // namespace Scripts::FileLoaders
