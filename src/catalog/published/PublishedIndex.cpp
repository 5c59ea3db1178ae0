#include "catalog/published/PublishedIndex.h"

#include <fmt/format.h>
#include <sodium.h>

#include <iterator>

#include "catalog/published/CatalogVersion.h"
#include "catalog/published/JsonCursor.h"
#include "engine/content/ContentError.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/files/RegularFile.h"
#include "engine/ui/TextLayout.h"
#include "loading/FileKeyPaths.h"

namespace {

using Kind = JsonCursor::Kind;

const std::string kShownAs(kPublishedIndexName);

// Where a value is: a member of its parent by key, or an element by index. Kept on the stack as the reader
// descends, and spelled as a JSON pointer only when a refusal names it.
struct Place {
  const Place* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;  // when `key` is empty

  std::string Pointer() const {
    if (parent == nullptr) return "/";
    std::string pointer = parent->parent == nullptr ? "" : parent->Pointer();
    return pointer + "/" + (key.empty() ? std::to_string(index) : std::string(key));
  }
};

const Place kTop;

[[noreturn]] void Refuse(const Place& place, const std::string& problem) {
  throw engine::ContentError(kShownAs, place.Pointer(), problem);
}

void Require(bool present, const Place& place, const char* name) {
  if (!present) Refuse(place, fmt::format("has no '{}'", name));
}

void ExpectKind(JsonCursor& json, Kind kind, const Place& place) {
  if (json.Peek() == kind) return;
  Refuse(place, kind == Kind::Object  ? "expected an object"
                : kind == Kind::Array ? "expected an array"
                                      : "expected a string");
}

// Calls `element(place)` for each element of the array at `place`, at most `limit` of them.
template <class Element>
void ForEachElement(JsonCursor& json, const Place& place, std::size_t limit, Element element) {
  ExpectKind(json, Kind::Array, place);
  json.BeginArray();
  for (std::size_t index = 0; json.NextElement(); ++index) {
    if (index == limit) Refuse(place, fmt::format("has more than {} elements; expected at most that", limit));
    element(Place{&place, {}, index});
  }
}

std::string String(JsonCursor& json, const Place& place) {
  ExpectKind(json, Kind::String, place);
  return json.ReadString();
}

// The reader has refused ill-formed UTF-8 already, escaped or not; what is left to refuse is what a label would
// draw wrongly or a log line would carry: control characters, and more text than a layout takes.
std::string Text(JsonCursor& json, const Place& place, bool lineBreaks) {
  std::string text = String(json, place);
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

std::uint64_t Size(JsonCursor& json, const Place& place, std::uint64_t limit) {
  const auto size = json.Peek() == Kind::Number ? json.ReadUnsigned() : std::nullopt;
  if (!size) Refuse(place, "expected a size in bytes, a whole number");
  if (*size == 0 || *size > limit) Refuse(place, fmt::format("is {} bytes; expected 1 to {}", *size, limit));
  return *size;
}

std::string Sha256(JsonCursor& json, const Place& place) {
  std::string digest = String(json, place);
  if (!engine::IsSha256Hex(digest)) Refuse(place, "expected a SHA-256: 64 lowercase hexadecimal digits");
  return digest;
}

std::string Path(JsonCursor& json, const Place& place) {
  std::string path = String(json, place);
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

std::map<std::string, std::string> Texts(JsonCursor& json, const Place& place, bool isName) {
  ExpectKind(json, Kind::Object, place);
  json.BeginObject();
  std::map<std::string, std::string> texts;
  while (const std::string* key = json.NextMember()) {
    std::string locale = *key;
    const Place at{&place, locale};
    if (texts.size() == kPublishedLocaleLimit)
      Refuse(place, fmt::format("has more than {} texts; expected at most that", kPublishedLocaleLimit));
    if (!IsLocaleCode(locale)) Refuse(at, "expected a locale code of letters, digits, '-' and '_' as its key");
    std::string text = Text(json, at, !isName);
    if (isName && text.empty()) Refuse(at, "is empty; expected the add-on's name");
    texts.emplace(std::move(locale), std::move(text));
  }
  return texts;
}

PublishedPicture Picture(JsonCursor& json, const Place& place) {
  ExpectKind(json, Kind::Object, place);
  json.BeginObject();
  PublishedPicture picture;
  bool hasPath = false, hasSize = false, hasDigest = false;
  while (const std::string* key = json.NextMember()) {
    if (*key == "path") {
      const Place at{&place, "path"};
      picture.path = Path(json, at);
      if (!picture.path.ends_with(".png")) Refuse(at, "expected the path of a .png picture");
      hasPath = true;
    } else if (*key == "size") {
      picture.digest.size = Size(json, Place{&place, "size"}, kPublishedPictureLimit);
      hasSize = true;
    } else if (*key == "sha256") {
      picture.digest.sha256 = Sha256(json, Place{&place, "sha256"});
      hasDigest = true;
    } else {
      json.Skip();
    }
  }
  Require(hasPath, place, "path");
  Require(hasSize, place, "size");
  Require(hasDigest, place, "sha256");
  return picture;
}

// `screenshots` is room the entries share, so each entry's own list is made once, at its size.
PublishedAddon Addon(JsonCursor& json, const Place& place, std::vector<PublishedPicture>& screenshots) {
  ExpectKind(json, Kind::Object, place);
  json.BeginObject();
  PublishedAddon addon;
  bool hasKey = false, hasSize = false, hasDigest = false, hasName = false;
  while (const std::string* key = json.NextMember()) {
    if (*key == "FileKey") {
      addon.fileKey = Path(json, Place{&place, "FileKey"});
      hasKey = true;
    } else if (*key == "FileSize") {
      addon.file.size = Size(json, Place{&place, "FileSize"}, kPublishedFileLimit);
      hasSize = true;
    } else if (*key == "FileSha256") {
      addon.file.sha256 = Sha256(json, Place{&place, "FileSha256"});
      hasDigest = true;
    } else if (*key == "Versions") {
      addon.versions = Text(json, Place{&place, "Versions"}, true);
    } else if (*key == "Name") {
      const Place at{&place, "Name"};
      addon.names = Texts(json, at, true);
      if (!addon.names.contains(std::string(kPublishedRequiredLocale)))
        Refuse(at, fmt::format("has no '{}' text; expected at least that one", kPublishedRequiredLocale));
      hasName = true;
    } else if (*key == "Description") {
      addon.descriptions = Texts(json, Place{&place, "Description"}, false);
    } else if (*key == "Icon") {
      addon.icon = Picture(json, Place{&place, "Icon"});
    } else if (*key == "Screenshots") {
      screenshots.clear();
      ForEachElement(json, Place{&place, "Screenshots"}, kPublishedScreenshotLimit,
                     [&](const Place& at) { screenshots.push_back(Picture(json, at)); });
      addon.screenshots.assign(std::make_move_iterator(screenshots.begin()),
                               std::make_move_iterator(screenshots.end()));
    } else {
      json.Skip();
    }
  }
  Require(hasKey, place, "FileKey");
  Require(hasSize, place, "FileSize");
  Require(hasDigest, place, "FileSha256");
  Require(hasName, place, "Name");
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
// a picture), so a tree can hold what the index says. Checked once every entry is read, over views into them,
// each path's place spelled only for a refusal. The paths are counted before the table is made, so it is one
// block of slots probed in place rather than a node for each path.
class PathsNamed {
 public:
  void Check(const std::vector<PublishedAddon>& addons) {
    std::size_t paths = 0;
    for (const PublishedAddon& addon : addons) paths += 1 + (addon.icon ? 1 : 0) + addon.screenshots.size();
    _named.reserve(paths);
    std::size_t slots = 16;
    while (slots < 2 * paths) slots *= 2;
    _slots.assign(slots, kEmpty);
    for (std::size_t entry = 0; entry < addons.size(); ++entry) {
      const PublishedAddon& addon = addons[entry];
      Add(addon.fileKey, addon.file, entry, kFileKey);
      if (addon.icon) Add(addon.icon->path, addon.icon->digest, entry, kIcon);
      for (std::size_t s = 0; s < addon.screenshots.size(); ++s)
        Add(addon.screenshots[s].path, addon.screenshots[s].digest, entry, static_cast<int>(s));
    }
  }

 private:
  static constexpr int kFileKey = -2;
  static constexpr int kIcon = -1;  // screenshots by their index
  static constexpr std::uint32_t kEmpty = UINT32_MAX;

  struct Named {
    std::string_view path;
    const engine::FileDigest* digest;
    std::size_t entry;
    int role;        // of the first place that named it
    bool isFileKey;  // some entry's file key, maybe not the first place's
  };

  static std::string Pointer(std::size_t entry, int role) {
    if (role == kFileKey) return fmt::format("/addons/{}/FileKey", entry);
    if (role == kIcon) return fmt::format("/addons/{}/Icon/path", entry);
    return fmt::format("/addons/{}/Screenshots/{}/path", entry, role);
  }

  [[noreturn]] static void Refuse(const std::string& pointer, const std::string& problem) {
    throw engine::ContentError(kShownAs, pointer, problem);
  }

  void Add(std::string_view path, const engine::FileDigest& digest, std::size_t entry, int role) {
    const std::size_t mask = _slots.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(path)&mask;
    while (_slots[slot] != kEmpty && _named[_slots[slot]].path != path) slot = (slot + 1) & mask;
    if (_slots[slot] == kEmpty) {
      _slots[slot] = static_cast<std::uint32_t>(_named.size());
      _named.push_back(Named{path, &digest, entry, role, role == kFileKey});
      return;
    }
    Named& named = _named[_slots[slot]];
    if (role == kFileKey) {
      if (named.isFileKey)
        Refuse(Pointer(entry, role), fmt::format("the file key '{}' is another entry's too", engine::Printable(path)));
      named.isFileKey = true;
    }
    if (*named.digest != digest)
      Refuse(Pointer(entry, role), fmt::format("names '{}' with another size or digest than {} does",
                                               engine::Printable(path), Pointer(named.entry, named.role)));
  }

  std::vector<Named> _named;
  std::vector<std::uint32_t> _slots;  // indexes into _named, probed from a path's hash
};

PublishedIndex Index(std::string_view payload) {
  JsonCursor json(payload, kShownAs);
  ExpectKind(json, Kind::Object, kTop);
  json.BeginObject();
  PublishedIndex index;
  bool hasFormat = false, hasVersion = false, hasDate = false, hasAddons = false;
  while (const std::string* key = json.NextMember()) {
    if (*key == "format") {
      const auto format = json.Peek() == Kind::Number ? json.ReadUnsigned() : std::nullopt;
      if (format != static_cast<std::uint64_t>(kPublishedIndexFormat))
        Refuse(Place{&kTop, "format"},
               fmt::format("expected {}, the one format this program reads", kPublishedIndexFormat));
      hasFormat = true;
    } else if (*key == "catalogVersion") {
      const Place at{&kTop, "catalogVersion"};
      index.version = String(json, at);
      if (!IsCatalogVersion(index.version)) Refuse(at, "expected a catalog version: decimal numbers joined by dots");
      hasVersion = true;
    } else if (*key == "date") {
      const Place at{&kTop, "date"};
      index.date = String(json, at);
      if (!IsDate(index.date)) Refuse(at, "expected a date as YYYY-MM-DD");
      hasDate = true;
    } else if (*key == "addons") {
      std::vector<PublishedPicture> screenshots;
      ForEachElement(json, Place{&kTop, "addons"}, kPublishedAddonLimit,
                     [&](const Place& at) { index.addons.push_back(Addon(json, at, screenshots)); });
      hasAddons = true;
    } else {
      json.Skip();
    }
  }
  json.End();
  Require(hasFormat, kTop, "format");
  Require(hasVersion, kTop, "catalogVersion");
  Require(hasDate, kTop, "date");
  Require(hasAddons, kTop, "addons");
  PathsNamed().Check(index.addons);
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
    return {Index(payload), {}};
  } catch (const engine::ContentError& error) {
    return {std::nullopt, error.what()};
  }
}
