/*
 * Reads the opener's settings from a JSON object, checking each value before it is stored. Keys
 * that are absent keep the defaults of the struct, except the program, which the file has to name.
 * The first problem ends the read with a ContentError that carries the place as a path, such as
 * "/arguments/1", so no half-read settings reach the caller.
 */
#include "platform/java/ContentOpenerSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/content/DurationRange.h"
#include "engine/content/FieldCodec.h"

namespace platform::java {

namespace {

using Json = nlohmann::json;

constexpr engine::DurationRange<engine::Milliseconds> kWaits{engine::Milliseconds(0), engine::Milliseconds(60'000)};

// An argument goes to the program as a C string, so it cannot hold a NUL.
bool IsArgument(const Json& value) {
  return value.is_string() && value.get_ref<const std::string&>().find('\0') == std::string::npos;
}

}  // namespace

ContentOpenerSettings ContentOpenerSettings::Read(const std::filesystem::path& file) {
  const std::string shownAs = file.string();
  const Json settings = engine::ReadContentJson(file, shownAs);
  // Throws on every call, and the code after each check relies on that: the value is then known to
  // have the right kind.
  const auto fail = [&](const std::string& place, const std::string& expected) {
    throw engine::ContentError(shownAs, place, "expected " + expected);
  };
  if (!settings.is_object())
    fail("", "an object with program and any of arguments, noHandlerExitStatuses, longestWaitMs");
  ContentOpenerSettings read;
  // The struct has a default program, so read.program cannot show whether the file named one.
  bool hasProgram = false;
  for (const auto& [key, value] : settings.items()) {
    const std::string place = "/" + key;
    if (key == "program") {
      if (!IsArgument(value) || value.get_ref<const std::string&>().empty()) fail(place, "a program name or path");
      read.program = value.get<std::string>();
      hasProgram = true;
    } else if (key == "arguments") {
      if (!value.is_array()) fail(place, "an array of strings");
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (!IsArgument(value[i])) fail(place + "/" + std::to_string(i), "a string without NUL characters");
        read.arguments.push_back(value[i].get<std::string>());
      }
    } else if (key == "noHandlerExitStatuses") {
      if (!value.is_array()) fail(place, "an array of exit statuses");
      // A list in the file replaces the defaults 3 and 4 instead of adding to them. With an empty
      // list, every exit status but 0 is a general failure.
      read.noHandlerExitStatuses.clear();
      for (std::size_t i = 0; i < value.size(); ++i) {
        // Status 0 means success and 255 is the highest a process can exit with. The range is
        // checked as long long, since 4294967299 narrowed to int first would pass as 3.
        if (!value[i].is_number_integer() || value[i].get<long long>() < 1 || value[i].get<long long>() > 255)
          fail(place + "/" + std::to_string(i), "an exit status from 1 to 255");
        read.noHandlerExitStatuses.push_back(value[i].get<int>());
      }
    } else if (key == "longestWaitMs") {
      try {
        // ReadDuration's std::invalid_argument does not name the file or the place, so it is
        // rethrown below as a ContentError that does.
        read.longestWait = engine::ReadDuration(value, kWaits);
      } catch (const std::invalid_argument& error) {
        throw engine::ContentError(shownAs, place, error.what());
      }
    } else {
      fail(place, "one of program, arguments, noHandlerExitStatuses, longestWaitMs, not '" + key + "'");
    }
  }
  if (!hasProgram) fail("/program", "the opener program");
  return read;
}

}  // namespace platform::java
