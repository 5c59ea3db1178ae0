/*
 * Translates the three error enums to their names and back, with one constexpr table per enum
 * serving both directions. ToString scans a table by value through NameIn, and the Named functions
 * scan the same table by text through KindIn. An enumerator without a row would print as "Unknown"
 * and could not be chosen by name in the settings.
 */
#include "platform/tessel/TesselTypes.h"

#include <array>
#include <utility>

namespace platform::tessel {

namespace {

// The views point at string literals, which live as long as the program, so callers may keep what
// ToString returns. The array's length is deduced from its rows.
constexpr std::array kInitializationErrors{
    std::pair{InitializationError::Unknown, std::string_view("Unknown")},
    std::pair{InitializationError::InternalError, std::string_view("InternalError")},
    std::pair{InitializationError::InvalidArgument, std::string_view("InvalidArgument")},
    std::pair{InitializationError::AdBlockerDetected, std::string_view("AdBlockerDetected")},
};

constexpr std::array kLoadErrors{
    std::pair{LoadError::Unknown, std::string_view("Unknown")},
    std::pair{LoadError::InitializeFailed, std::string_view("InitializeFailed")},
    std::pair{LoadError::Internal, std::string_view("Internal")},
    std::pair{LoadError::InvalidArgument, std::string_view("InvalidArgument")},
    std::pair{LoadError::NoFill, std::string_view("NoFill")},
    std::pair{LoadError::Timeout, std::string_view("Timeout")},
};

// ShowError has no Unknown enumerator, so the fallback text of NameIn does not convert back:
// ShowErrorNamed("Unknown") gives std::nullopt, unlike the other two lookups.
constexpr std::array kShowErrors{
    std::pair{ShowError::NotInitialized, std::string_view("NotInitialized")},
    std::pair{ShowError::NotReady, std::string_view("NotReady")},
    std::pair{ShowError::VideoPlayerError, std::string_view("VideoPlayerError")},
    std::pair{ShowError::InvalidArgument, std::string_view("InvalidArgument")},
    std::pair{ShowError::NoConnection, std::string_view("NoConnection")},
    std::pair{ShowError::AlreadyShowing, std::string_view("AlreadyShowing")},
    std::pair{ShowError::InternalError, std::string_view("InternalError")},
    std::pair{ShowError::Timeout, std::string_view("Timeout")},
};

template <class Table, class Kind>
std::string_view NameIn(const Table& table, Kind kind) {
  for (const auto& [entry, name] : table)
    if (entry == kind) return name;
  return "Unknown";
}

// Kind comes first because it appears only in the return type and cannot be deduced; callers name
// it and let Table follow from the argument. The match is exact, so "nofill" does not find NoFill.
template <class Kind, class Table>
std::optional<Kind> KindIn(const Table& table, std::string_view name) {
  for (const auto& [entry, entryName] : table)
    if (entryName == name) return entry;
  return std::nullopt;
}

}  // namespace

std::string_view ToString(InitializationError error) { return NameIn(kInitializationErrors, error); }
std::string_view ToString(LoadError error) { return NameIn(kLoadErrors, error); }
std::string_view ToString(ShowError error) { return NameIn(kShowErrors, error); }

std::optional<InitializationError> InitializationErrorNamed(std::string_view name) {
  return KindIn<InitializationError>(kInitializationErrors, name);
}
std::optional<LoadError> LoadErrorNamed(std::string_view name) { return KindIn<LoadError>(kLoadErrors, name); }
std::optional<ShowError> ShowErrorNamed(std::string_view name) { return KindIn<ShowError>(kShowErrors, name); }

}  // namespace platform::tessel
