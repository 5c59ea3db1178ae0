#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Typed key-value settings kept in one JSON file. Every change is saved at once.
//
// Saving never throws: a setting that cannot be written must not bring the application down, so a
// failed save is reported with Log::Error, leaves the previous file as it was, and Save() returns false.
// Safe to use from several threads.
class Preferences {
 public:
  // Loads `file` if it exists. A file that cannot be read or parsed (or is no regular file, or is larger
  // than 1 MiB) is moved aside to `<file>.broken` (`<file>.broken.2`, `.3`, ... when earlier ones are
  // kept), reported with Log::Error on one line naming the file and the place, and the preferences start
  // empty.
  explicit Preferences(std::filesystem::path file);

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);              // non-finite values cannot be stored and are refused
  void SetString(std::string_view key, std::string_view value);  // key and value must be valid UTF-8

  // A missing key, or one stored with another type, yields `fallback`.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Atomically replaces the file with the current values; false (and logged) when that failed.
  bool Save() const;

 private:
  void Store(std::string_view key, const char* type, nlohmann::json value);
  const nlohmann::json* Find(std::string_view key, const char* type) const;
  void Load();
  bool SaveLocked() const;

  std::filesystem::path _file;
  mutable std::mutex _mutex;
  nlohmann::json _values = nlohmann::json::object();
};

}  // namespace engine
