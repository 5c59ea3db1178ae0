#include "catalog/published/PublishedIndex.h"

#include <fmt/format.h>
#include <sodium.h>

#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "catalog/published/CatalogVersion.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/files/RegularFile.h"
#include "engine/ui/TextLayout.h"
#include "loading/FileKeyPaths.h"

namespace {

using Json = nlohmann::json;

const std::string kShownAs(kPublishedIndexName);

[[noreturn]] void Refuse(const std::string& place, const std::string& problem) {
  throw engine::ContentError(kShownAs, place, problem);
}

const Json& Member(const Json& object, const std::string& place, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) Refuse(place, fmt::format("has no '{}'", name));
  return *found;
}

const Json* OptionalMember(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

const Json& Object(const Json& value, const std::string& place) {
  if (!value.is_object()) Refuse(place, "expected an object");
  return value;
}

const Json& Array(const Json& value, const std::string& place, std::size_t limit) {
  if (!value.is_array()) Refuse(place, "expected an array");
  if (value.size() > limit) Refuse(place, fmt::format("has {} elements; expected at most {}", value.size(), limit));
  return value;
}

const std::string& String(const Json& value, const std::string& place) {
  if (!value.is_string()) Refuse(place, "expected a string");
  return value.get_ref<const std::string&>();
}

// The parser has refused ill-formed UTF-8 already, escaped or not; what is left to refuse is what a label would
// draw wrongly or a log line would carry: control characters, and more text than a layout takes.
std::string Text(const Json& value, const std::string& place, bool lineBreaks) {
  const std::string& text = String(value, place);
  if (text.size() > engine::kLongestLaidOutText)
    Refuse(place, fmt::format("is {} bytes long; expected at most {}", text.size(), engine::kLongestLaidOutText));
  std::string_view rest = text;
  while (true) {
    const std::size_t lineEnd = lineBreaks ? rest.find('\n') : std::string_view::npos;
    if (engine::HoldsControlCharacter(rest.substr(0, lineEnd)))
      Refuse(place, lineBreaks ? "holds a control character other than a line feed" : "holds a control character");
    if (lineEnd == std::string_view::npos) return text;
    rest.remove_prefix(lineEnd + 1);
  }
}

std::uint64_t Size(const Json& value, const std::string& place, std::uint64_t limit) {
  // Non-negative integers parse as unsigned; a negative or fractional size is some other kind.
  if (!value.is_number_unsigned()) Refuse(place, "expected a size in bytes, a whole number");
  const auto size = value.get<std::uint64_t>();
  if (size == 0 || size > limit) Refuse(place, fmt::format("is {} bytes; expected 1 to {}", size, limit));
  return size;
}

std::string Sha256(const Json& value, const std::string& place) {
  const std::string& digest = String(value, place);
  if (!engine::IsSha256Hex(digest)) Refuse(place, "expected a SHA-256: 64 lowercase hexadecimal digits");
  return digest;
}

std::string Path(const Json& value, const std::string& place) {
  const std::string& path = String(value, place);
  if (const auto why = Scripts::FileLoaders::WhyFileKeyIsRefused(path))
    Refuse(place, fmt::format("the path '{}' {}", engine::Printable(path), *why));
  return path;
}

bool IsLocaleCode(std::string_view code) {
  if (code.empty() || code.size() > 16) return false;
  for (const char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

std::map<std::string, std::string> Texts(const Json& value, const std::string& place, bool isName) {
  Object(value, place);
  if (value.size() > kPublishedLocaleLimit)
    Refuse(place, fmt::format("has {} texts; expected at most {}", value.size(), kPublishedLocaleLimit));
  std::map<std::string, std::string> texts;
  for (const auto& [locale, text] : value.items()) {
    const std::string at = place + "/" + locale;
    if (!IsLocaleCode(locale)) Refuse(at, "expected a locale code of letters, digits, '-' and '_' as its key");
    std::string checked = Text(text, at, !isName);
    if (isName && checked.empty()) Refuse(at, "is empty; expected the add-on's name");
    texts.emplace(locale, std::move(checked));
  }
  return texts;
}

PublishedPicture Picture(const Json& value, const std::string& place) {
  Object(value, place);
  PublishedPicture picture;
  picture.path = Path(Member(value, place, "path"), place + "/path");
  if (!picture.path.ends_with(".png")) Refuse(place + "/path", "expected the path of a .png picture");
  picture.digest.size = Size(Member(value, place, "size"), place + "/size", kPublishedPictureLimit);
  picture.digest.sha256 = Sha256(Member(value, place, "sha256"), place + "/sha256");
  return picture;
}

PublishedAddon Addon(const Json& value, const std::string& place) {
  Object(value, place);
  PublishedAddon addon;
  addon.fileKey = Path(Member(value, place, "FileKey"), place + "/FileKey");
  addon.file.size = Size(Member(value, place, "FileSize"), place + "/FileSize", kPublishedFileLimit);
  addon.file.sha256 = Sha256(Member(value, place, "FileSha256"), place + "/FileSha256");
  if (const Json* versions = OptionalMember(value, "Versions"))
    addon.versions = Text(*versions, place + "/Versions", true);
  addon.names = Texts(Member(value, place, "Name"), place + "/Name", true);
  if (!addon.names.contains(std::string(kPublishedRequiredLocale)))
    Refuse(place + "/Name", fmt::format("has no '{}' text; expected at least that one", kPublishedRequiredLocale));
  if (const Json* descriptions = OptionalMember(value, "Description"))
    addon.descriptions = Texts(*descriptions, place + "/Description", false);
  if (const Json* icon = OptionalMember(value, "Icon")) addon.icon = Picture(*icon, place + "/Icon");
  if (const Json* screenshots = OptionalMember(value, "Screenshots")) {
    const std::string at = place + "/Screenshots";
    for (const Json& screenshot : Array(*screenshots, at, kPublishedScreenshotLimit))
      addon.screenshots.push_back(Picture(screenshot, fmt::format("{}/{}", at, addon.screenshots.size())));
  }
  return addon;
}

bool IsDate(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (date[i] < '0' || date[i] > '9') return false;
  const int month = (date[5] - '0') * 10 + (date[6] - '0');
  const int day = (date[8] - '0') * 10 + (date[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Every path the index names once: a file key for one entry, and each path with one digest (entries may share
// a picture), so a tree can hold what the index says.
class PathsNamed {
 public:
  void Add(const std::string& path, const engine::FileDigest& digest, const std::string& place) {
    const auto [named, isNew] = _digests.try_emplace(path, Named{digest, place});
    if (!isNew && named->second.digest != digest)
      Refuse(place, fmt::format("names '{}' with another size or digest than {} does", engine::Printable(path),
                                named->second.place));
  }
  void AddFileKey(const std::string& fileKey, const engine::FileDigest& digest, const std::string& place) {
    if (!_fileKeys.insert(fileKey).second)
      Refuse(place, fmt::format("the file key '{}' is another entry's too", engine::Printable(fileKey)));
    Add(fileKey, digest, place);
  }

 private:
  struct Named {
    engine::FileDigest digest;
    std::string place;
  };
  std::unordered_map<std::string, Named> _digests;
  std::set<std::string> _fileKeys;
};

PublishedIndex Index(const Json& document) {
  Object(document, "/");
  const Json& format = Member(document, "/", "format");
  if (!format.is_number_unsigned() || format.get<std::uint64_t>() != kPublishedIndexFormat)
    Refuse("/format", fmt::format("expected {}, the one format this program reads", kPublishedIndexFormat));
  PublishedIndex index;
  index.version = String(Member(document, "/", "catalogVersion"), "/catalogVersion");
  if (!IsCatalogVersion(index.version))
    Refuse("/catalogVersion", "expected a catalog version: decimal numbers joined by dots");
  index.date = String(Member(document, "/", "date"), "/date");
  if (!IsDate(index.date)) Refuse("/date", "expected a date as YYYY-MM-DD");
  const Json& addons = Array(Member(document, "/", "addons"), "/addons", kPublishedAddonLimit);
  index.addons.reserve(addons.size());
  PathsNamed paths;
  for (const Json& value : addons) {
    const std::string place = fmt::format("/addons/{}", index.addons.size());
    PublishedAddon addon = Addon(value, place);
    paths.AddFileKey(addon.fileKey, addon.file, place + "/FileKey");
    if (addon.icon) paths.Add(addon.icon->path, addon.icon->digest, place + "/Icon/path");
    for (std::size_t i = 0; i < addon.screenshots.size(); ++i)
      paths.Add(addon.screenshots[i].path, addon.screenshots[i].digest,
                fmt::format("{}/Screenshots/{}/path", place, i));
    index.addons.push_back(std::move(addon));
  }
  return index;
}

PublishedIndexReading Refused(const std::string& problem) {
  return {std::nullopt, engine::FileProblemLine(kShownAs, "/", problem)};
}

}  // namespace

PublishedIndexReading ReadPublishedIndex(std::string_view signedBytes, const CatalogPublicKey& key) {
  if (signedBytes.size() > kPublishedIndexLimit)
    return Refused(
        fmt::format("is {} bytes; expected at most {}", signedBytes.size(), engine::SizeText(kPublishedIndexLimit)));
  if (signedBytes.size() < crypto_sign_BYTES)
    return Refused(
        fmt::format("is {} bytes, shorter than its {}-byte signature", signedBytes.size(), crypto_sign_BYTES));
  if (sodium_init() < 0) return Refused("cannot be checked: libsodium does not start");
  const auto* bytes = reinterpret_cast<const unsigned char*>(signedBytes.data());
  const std::string_view payload = signedBytes.substr(crypto_sign_BYTES);
  if (crypto_sign_verify_detached(bytes, bytes + crypto_sign_BYTES, payload.size(), key.bytes.data()) != 0)
    return Refused("its signature is not one made with the catalog's key");
  try {
    return {Index(engine::ParseContentJson(payload, kShownAs)), {}};
  } catch (const engine::ContentError& error) {
    return {std::nullopt, error.what()};
  }
}
