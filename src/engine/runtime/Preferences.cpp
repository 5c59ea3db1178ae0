/*
 * Keeps typed settings in a JSON object in memory and mirrors them to one file. Construction loads
 * the file and checks every entry before accepting any, so the getters can convert values without
 * checking them again. A setter refuses what could not be written or read back, then replaces the
 * entry and saves under one lock. Getters take the same lock and copy the value out before letting
 * it go. A failed save leaves the change in memory, and the next save writes it along with
 * everything else.
 */
#include "engine/runtime/Preferences.h"

#include <fcntl.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/files/DurableReplace.h"
#include "engine/files/RegularFile.h"

namespace engine {

namespace {

using nlohmann::json;

// A few settings take a few hundred bytes; a file far past that is not ours.
constexpr std::size_t kFileLimit = 1024 * 1024;
// Unreadable files set aside before one is no longer kept.
constexpr int kBrokenCopiesKept = 100;

// Each entry is stored as {"type": "<kind>", "value": <value>} so a value keeps its type across saves.
constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

std::string ErrnoText(int error) { return std::strerror(error); }

// What is wrong with a parsed file and where, or an empty problem when every entry is well-formed.
struct StructureProblem {
  // A path into the document, such as "/volume/value"; empty when the root itself is wrong.
  std::string place;
  std::string problem;
};

// Stops at the first bad entry, and a single one is enough for Load to turn down the whole file.
// Keys beyond "type" and "value" inside an entry are tolerated.
StructureProblem FindStructureProblem(const json& root) {
  if (!root.is_object()) return {"", R"(expected an object of entries {"<key>": {"type": ..., "value": ...}})"};
  for (const auto& [key, entry] : root.items()) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry.at("type").is_string())
      return {"/" + key, R"(expected an entry {"type": "int", "float" or "string", "value": ...})"};
    const json* value = &entry.at("value");
    const auto& kind = entry.at("type").get_ref<const std::string&>();
    bool fits = false;
    if (kind == kIntType) {
      // The parser keeps non-negative integers as unsigned and negative ones as signed, so each
      // form has its own range check. 3000000000 arrives unsigned, exceeds 2147483647 and is
      // refused, where a plain conversion to int would change its value.
      fits = (value->is_number_integer() && !value->is_number_unsigned() &&
              value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
              value->get<std::int64_t>() <= std::numeric_limits<int>::max()) ||
             (value->is_number_unsigned() &&
              value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()));
    } else if (kind == kFloatType) {
      // A whole number such as 2 passes as a float too. 1e39 is finite as a double but beyond the
      // largest float, about 3.4e38, so it is refused before GetFloat would have to narrow it.
      fits = value->is_number() && std::isfinite(value->get<double>()) &&
             std::abs(value->get<double>()) <= std::numeric_limits<float>::max();
    } else if (kind == kStringType) {
      fits = value->is_string();
    } else {
      return {"/" + key + "/type", "expected int, float or string, not '" + kind + "'"};
    }
    if (!fits) return {"/" + key + "/value", "expected a valid " + kind};
  }
  return {};
}

// The JSON writer rejects invalid UTF-8; refusing such text up front keeps every later save possible.
bool IsStorableText(std::string_view text) {
  // A trial dump applies exactly the check that a save will apply; the text it produces is
  // dropped.
  try {
    static_cast<void>(json(text).dump());
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// Moves an unreadable file aside to the first free name of <file>.broken, <file>.broken.2, ..., so that
// one set aside earlier is kept, and answers where it went; none (with errno) when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, int& error) {
  for (int number = 1; number <= kBrokenCopiesKept; ++number) {
    std::filesystem::path aside = file;
    aside += number == 1 ? std::string(".broken") : ".broken." + std::to_string(number);
    // Refusing to replace makes the test for a free name and the move one step. A taken name gives
    // EEXIST, and the loop goes on to the next number.
    int moved = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
    // A file system that cannot refuse to replace leaves the check to us, between two runs at most.
    if (moved != 0 && errno == EINVAL && !std::filesystem::exists(std::filesystem::symlink_status(aside)))
      moved = ::rename(file.c_str(), aside.c_str());
    if (moved == 0) return aside;
    // EEXIST and EINVAL lead on to the next name; other errors, such as a missing permission,
    // would meet every name alike, so the search ends there.
    if (errno != EEXIST && errno != EINVAL) {
      error = errno;
      return std::nullopt;
    }
  }
  error = EEXIST;
  return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) { Load(); }

// Runs from the constructor, before another thread can hold the object, and so takes no lock. It
// leaves _values as the empty object unless the whole file passed.
void Preferences::Load() {
  std::string problem;  // a whole line naming the file
  try {
    json parsed = ParseContentJson(ReadWholeFile(_file, kFileLimit), _file.string());
    const auto [place, structureProblem] = FindStructureProblem(parsed);
    if (structureProblem.empty()) {
      _values = std::move(parsed);
      return;
    }
    problem = FileProblemLine(_file.string(), place, structureProblem);
  } catch (const FileAccessError& error) {
    // No file yet is the normal first start: nothing is logged or moved.
    if (error.reason() == FileAccessError::Reason::Missing) return;
    problem = FileProblemLine(_file.string(), "", std::string("the file ") + error.what());
  } catch (const ContentError& error) {
    problem = error.what();
  }

  int error = 0;
  if (const auto aside = MoveAside(_file, error)) {
    Log::Error("Preferences: {}; starting empty, the unreadable file was kept as '{}'", problem,
               Printable(aside->string()));
  } else {
    Log::Error("Preferences: {}; starting empty, and it could not be moved aside: {}", problem, ErrnoText(error));
  }
}

// Takes the lock itself, so the setters must not hold it: the mutex is not recursive. The entry is
// replaced as a whole, so storing a string under a key that held an int changes its type as well.
void Preferences::Store(std::string_view key, const char* type, json value) {
  std::lock_guard lock(_mutex);
  _values[std::string(key)] = json{{"type", type}, {"value", std::move(value)}};
  SaveLocked();
}

// The caller must hold _mutex and finish with the result before releasing it, since the pointer
// leads into _values and a later change can invalidate it. Reading "type" and "value" unchecked
// relies on Load and Store letting in only complete entries.
const json* Preferences::Find(std::string_view key, const char* type) const {
  const auto entry = _values.find(key);
  if (entry == _values.end() || entry->at("type") != type) {
    return nullptr;
  }
  return &entry->at("value");
}

void Preferences::SetInt(std::string_view key, int value) {
  if (!IsStorableText(key)) {
    Log::Error("Preferences: refused a key that is not valid UTF-8");
    return;
  }
  Store(key, kIntType, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  if (!IsStorableText(key)) {
    Log::Error("Preferences: refused a key that is not valid UTF-8");
    return;
  }
  // JSON has no NaN or infinity: the writer would put null in their place, and the next load would
  // then reject the whole file for that entry.
  if (!std::isfinite(value)) {
    Log::Error("Preferences: refused to store the non-finite value {} for '{}'", value, key);
    return;
  }
  // Every float fits a double exactly, so GetFloat gets the same float back.
  Store(key, kFloatType, static_cast<double>(value));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  if (!IsStorableText(key)) {
    Log::Error("Preferences: refused a key that is not valid UTF-8");
    return;
  }
  if (!IsStorableText(value)) {
    Log::Error("Preferences: refused a value for '{}' that is not valid UTF-8", key);
    return;
  }
  Store(key, kStringType, value);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  std::lock_guard lock(_mutex);
  const json* value = Find(key, kIntType);
  return value != nullptr ? value->get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  std::lock_guard lock(_mutex);
  const json* value = Find(key, kFloatType);
  return value != nullptr ? static_cast<float>(value->get<double>()) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(_mutex);
  const json* value = Find(key, kStringType);
  return value != nullptr ? value->get<std::string>() : std::string(fallback);
}

// Looks at the key alone, whatever the type: for a key stored as a string this is true while
// GetInt still yields its fallback.
bool Preferences::HasKey(std::string_view key) const {
  std::lock_guard lock(_mutex);
  return _values.contains(key);
}

// Saves even when the key was not there.
void Preferences::DeleteKey(std::string_view key) {
  std::lock_guard lock(_mutex);
  _values.erase(std::string(key));
  SaveLocked();
}

void Preferences::DeleteAll() {
  std::lock_guard lock(_mutex);
  _values = json::object();
  SaveLocked();
}

bool Preferences::Save() const {
  std::lock_guard lock(_mutex);
  return SaveLocked();
}

// The caller must hold _mutex, so that the values cannot change while they are being written out.
// The dump throws on invalid UTF-8, which the setters' checks keep out of _values.
bool Preferences::SaveLocked() const {
  const auto problem = ReplaceFileDurably(_file, _values.dump(2) + "\n");
  if (problem) Log::Error("Preferences: cannot save '{}': {}", _file.string(), *problem);
  return !problem;
}

}  // namespace engine
