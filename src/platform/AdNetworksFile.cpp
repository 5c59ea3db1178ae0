/*
 * Reads the ad networks settings and refuses a file that does not fit the tables of allowed keys
 * below. ReadAdNetworksFile walks the parsed JSON from kSections downwards: FileCheck looks up
 * each key in its table, and the kind found there decides how the value is checked, which may lead
 * to a further table. AdNetworksSection then cuts out one SDK's part, and ReadSdkTime and
 * ReadSdkTimeOrNone turn its numbers into times. The tables and the readers must agree on names
 * and ranges, since the check runs before the sections are read.
 */
#include "platform/AdNetworksFile.h"

#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/content/FieldCodec.h"
#include "platform/tessel/TesselTypes.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// What a value of the file may be. The file is checked whole before any SDK reads its section, so each
// section's reader meets only values of the kind it expects.
enum class Kind {
  Flag,
  Duration,       // milliseconds from 0 up to kLongestMs
  OptionalDelay,  // the same, or -1 for none
  // Any whole number an int can hold, negative ones included.
  Code,
  Text,
  TextOrNull,
  Texts,
  InitializationErrorName,
  LoadErrorName,
  ShowErrorName,
  AdUnit,
  AdUnits,
  Placement,
  Placements,
  NativeAd,
  NativeAds,
  FormErrorOrNull,
  Admob,
  Tessel,
  Consent,
};

// One hour, the same upper bound as kSdkMilliseconds. Change both together: if only this one grew,
// a longer time would pass the check here and then be refused by ReadSdkTime.
constexpr long long kLongestMs = 3'600'000;

// One row of a table: a key an object may have and the kind its value must be. A row does not make
// its key required.
struct Key {
  const char* name;
  Kind kind;
};

// A new setting needs a row in its table before a file may use it, because Object refuses keys it
// does not find there.
constexpr Key kAdUnitKeys[] = {{"fill", Kind::Flag},
                               {"latencyMs", Kind::Duration},
                               {"loadErrorCode", Kind::Code},
                               {"loadErrorMessage", Kind::Text},
                               {"showFails", Kind::Flag},
                               {"closesEarly", Kind::Flag},
                               {"rewardAfterCloseMs", Kind::OptionalDelay}};
constexpr Key kAdmobKeys[] = {{"initializationLatencyMs", Kind::Duration},
                              {"showDurationMs", Kind::Duration},
                              {"bannerRefreshMs", Kind::Duration},
                              {"defaultAdUnit", Kind::AdUnit},
                              {"adUnits", Kind::AdUnits},
                              {"nativeAds", Kind::NativeAds}};
// The single texts accept null as well as a string, so a native ad can lack any of its parts.
constexpr Key kNativeAdKeys[] = {{"advertiser", Kind::TextOrNull}, {"body", Kind::TextOrNull},
                                 {"headline", Kind::TextOrNull},   {"callToAction", Kind::TextOrNull},
                                 {"icon", Kind::TextOrNull},       {"images", Kind::Texts}};
constexpr Key kPlacementKeys[] = {{"fill", Kind::Flag},
                                  {"latencyMs", Kind::Duration},
                                  {"loadError", Kind::LoadErrorName},
                                  {"loadErrorMessage", Kind::Text},
                                  {"showFails", Kind::Flag},
                                  {"showError", Kind::ShowErrorName},
                                  {"showErrorMessage", Kind::Text},
                                  {"closesEarly", Kind::Flag}};
constexpr Key kTesselKeys[] = {{"initializationLatencyMs", Kind::Duration},
                               {"initializationFails", Kind::Flag},
                               {"initializationError", Kind::InitializationErrorName},
                               {"initializationErrorMessage", Kind::Text},
                               {"showDurationMs", Kind::Duration},
                               {"defaultPlacement", Kind::Placement},
                               {"placements", Kind::Placements}};
constexpr Key kFormErrorKeys[] = {{"errorCode", Kind::Code}, {"message", Kind::Text}};
constexpr Key kConsentKeys[] = {{"required", Kind::Flag},
                                {"updateLatencyMs", Kind::Duration},
                                {"updateError", Kind::FormErrorOrNull},
                                {"formError", Kind::FormErrorOrNull},
                                {"formAnswerMs", Kind::OptionalDelay},
                                {"consentGiven", Kind::Flag},
                                {"privacyOptionsRequired", Kind::Flag}};
constexpr Key kSections[] = {{"admob", Kind::Admob}, {"tessel", Kind::Tessel}, {"consent", Kind::Consent}};

// Checks values against the tables by recursion: Value hands objects to Object or Entries, which
// call Value again for each member. No kind leads back to itself, so the tables limit the depth.
// The first misfit throws, and nothing is collected or changed on the way.
class FileCheck {
 public:
  explicit FileCheck(std::string file) : _file(std::move(file)) {}

  // `place` grows by one step at each level, so a bad latency of the ad unit "x" is reported at
  // "/admob/adUnits/x/latencyMs".
  void Value(const Json& value, Kind kind, const std::string& place) const {
    switch (kind) {
      case Kind::Flag:
        if (!value.is_boolean()) Fail(place, "true or false");
        break;
      case Kind::Duration:
        if (!IsWholeNumber(value, 0, kLongestMs)) Fail(place, "milliseconds from 0 to " + std::to_string(kLongestMs));
        break;
      case Kind::OptionalDelay:
        // Only -1 is let through as "none"; -2 is refused here, although ReadSdkTimeOrNone would
        // read any negative number that way.
        if (!IsWholeNumber(value, -1, kLongestMs))
          Fail(place, "milliseconds from 0 to " + std::to_string(kLongestMs) + ", or -1 for none");
        break;
      case Kind::Code:
        if (!IsWholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
          Fail(place, "a whole number that fits an int");
        break;
      case Kind::Text:
        if (!value.is_string()) Fail(place, "a string");
        break;
      case Kind::TextOrNull:
        if (!value.is_string() && !value.is_null()) Fail(place, "a string or null");
        break;
      case Kind::Texts:
        // Null leaves before the array test. Otherwise each element must be a string and is
        // reported by its index, as in "/admob/nativeAds/0/images/2".
        if (value.is_null()) break;
        if (!value.is_array()) Fail(place, "a list of strings, or null");
        for (std::size_t i = 0; i < value.size(); ++i) Value(value[i], Kind::Text, place + "/" + std::to_string(i));
        break;
      case Kind::InitializationErrorName:
        // The SDK's own name lookup decides which names exist, so an error added there needs no
        // change here.
        Name(value, &tessel::InitializationErrorNamed, "an initialization error", place);
        break;
      case Kind::LoadErrorName:
        Name(value, &tessel::LoadErrorNamed, "a load error", place);
        break;
      case Kind::ShowErrorName:
        Name(value, &tessel::ShowErrorNamed, "a show error", place);
        break;
      case Kind::AdUnit:
        Object(value, kAdUnitKeys, place);
        break;
      case Kind::AdUnits:
        Entries(value, Kind::AdUnit, "ad unit", place);
        break;
      case Kind::Placement:
        Object(value, kPlacementKeys, place);
        break;
      case Kind::Placements:
        Entries(value, Kind::Placement, "placement", place);
        break;
      case Kind::NativeAd:
        Object(value, kNativeAdKeys, place);
        break;
      case Kind::NativeAds:
        // Unlike a list of texts, this one may not be null; an empty list passes.
        if (!value.is_array()) Fail(place, "a list of native ads");
        for (std::size_t i = 0; i < value.size(); ++i) Value(value[i], Kind::NativeAd, place + "/" + std::to_string(i));
        break;
      case Kind::FormErrorOrNull:
        // Null means no error; an object is held to the form error's keys.
        if (!value.is_null()) Object(value, kFormErrorKeys, place);
        break;
      case Kind::Admob:
        Object(value, kAdmobKeys, place);
        break;
      case Kind::Tessel:
        Object(value, kTesselKeys, place);
        break;
      case Kind::Consent:
        Object(value, kConsentKeys, place);
        break;
    }
  }

  // Checks an object whose keys are fixed by a table. Absent keys are not reported, so an empty
  // object passes and the readers' defaults apply. The names are joined first because both
  // failures below list them.
  void Object(const Json& value, std::span<const Key> keys, const std::string& place) const {
    std::string names;
    for (const Key& key : keys) names += (names.empty() ? "" : ", ") + std::string(key.name);
    if (!value.is_object()) Fail(place, "an object with any of " + names);
    for (const auto& [name, member] : value.items()) {
      const Key* known = nullptr;
      for (const Key& key : keys)
        if (name == key.name) known = &key;
      // A misspelt key is refused instead of being skipped, as its setting would otherwise
      // silently keep the default.
      if (known == nullptr) Fail(place + "/" + name, "one of " + names + ", not '" + name + "'");
      Value(member, known->kind, place + "/" + name);
    }
  }

 private:
  // Must throw: the checks above carry on after a call to it as if the value fitted, and Object
  // dereferences `known` right after one.
  [[noreturn]] void Fail(const std::string& place, const std::string& expected) const {
    throw engine::ContentError(_file, place, "expected " + expected);
  }

  // The parser stores whole numbers without a minus sign as unsigned. These are compared as
  // unsigned, since 18446744073709551615 read as a signed number would turn into -1 and pass for
  // an optional delay. That branch skips `lowest`, so `lowest` must not be above 0 and `highest`
  // must not be negative. A number written with a fraction, such as 250.0, is not whole and fails
  // both tests.
  static bool IsWholeNumber(const Json& value, long long lowest, long long highest) {
    if (value.is_number_unsigned()) return value.get<unsigned long long>() <= static_cast<unsigned long long>(highest);
    return value.is_number_integer() && value.get<long long>() >= lowest && value.get<long long>() <= highest;
  }

  // `named` looks a name up, and its result only needs to test as true when the name is known. The
  // type check comes first because reading a string out of another kind of value would throw the
  // JSON library's own error, without file or place.
  template <class Named>
  void Name(const Json& value, Named named, const std::string& what, const std::string& place) const {
    if (!value.is_string() || !named(value.get<std::string>()))
      Fail(place, what + " as the TesselAds SDK names it (such as InternalError or NoFill)");
  }

  // For objects whose keys are ids chosen by the file: any id is accepted, and only the entries
  // are checked, each against the same kind.
  void Entries(const Json& value, Kind kind, const std::string& what, const std::string& place) const {
    if (!value.is_object()) Fail(place, "an object of " + what + " entries by id");
    for (const auto& [id, entry] : value.items()) Value(entry, kind, place + "/" + id);
  }

  std::string _file;
};

}  // namespace

nlohmann::json ReadAdNetworksFile(const std::filesystem::path& networksFile) {
  nlohmann::json networks = engine::ReadContentJson(networksFile, networksFile.string());
  FileCheck(networksFile.string()).Object(networks, kSections, "");
  return networks;
}

// Returns a copy, so the section may outlive `networks`. The lookup needs `networks` to be an
// object, which ReadAdNetworksFile has made sure of.
nlohmann::json AdNetworksSection(const nlohmann::json& networks, std::string_view sdk) {
  return networks.value(std::string(sdk), nlohmann::json::object());
}

// The fallback is returned as given, without a range check.
engine::Milliseconds ReadSdkTime(const nlohmann::json& entry, const char* key, engine::Milliseconds fallback) {
  if (!entry.contains(key)) return fallback;
  try {
    return engine::ReadDuration(entry.at(key), kSdkMilliseconds);
  } catch (const std::invalid_argument& error) {
    // The reader's message does not know which setting it was reading, so the key is put in front
    // of it.
    throw std::invalid_argument(std::string(key) + ": " + error.what());
  }
}

// Three outcomes: a missing key gives the fallback, which may itself be none; a negative number
// gives none; the rest goes through ReadSdkTime with its range check and errors.
std::optional<engine::Milliseconds> ReadSdkTimeOrNone(const nlohmann::json& entry, const char* key,
                                                      std::optional<engine::Milliseconds> fallback) {
  if (!entry.contains(key)) return fallback;
  const auto& value = entry.at(key);
  if (value.is_number_integer() && value.get<std::int64_t>() < 0) return std::nullopt;
  // The key is known to be present here, so the zero fallback is not used.
  return ReadSdkTime(entry, key, engine::Milliseconds(0));
}

}  // namespace platform
