/*
 * Checks that a time is read in its field's own unit and held to a range, on two paths. The first
 * test registers a type with one field in seconds and one in milliseconds, writes a small JSON
 * asset for each row, loads it through a content library and compares either both times or the
 * error text. The second hands JSON values straight to ReadDuration, where no file or place is
 * known, so the message arrives bare in a std::invalid_argument. Both tests use the same ranges,
 * whose limits are repeated in the expected messages and must change with them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/content/ContentError.h"
#include "engine/content/DataAsset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/runtime/ContentLibrary.h"
#include "engine/time/TimeTypes.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

// One time kept in seconds and one kept in whole milliseconds, as content files keep them.
class Timing : public engine::DataAsset {
 public:
  // The row "left out" expects these two defaults, 1 s and 100 ms.
  engine::Seconds pause{1};
  engine::Milliseconds latency{100};
};

// Both ends belong to the range: 0.5 and 10 load, 0.25 is refused.
constexpr engine::DurationRange<engine::Seconds> kPause{engine::Seconds(0.5), engine::Seconds(10)};
constexpr engine::DurationRange<engine::Milliseconds> kLatency{engine::Milliseconds(0), engine::Milliseconds(60'000)};

struct TimingCase {
  const char* name;
  // Members of the JSON object without its braces; when empty, only the type is written and both
  // defaults stay.
  const char* fields;
  // The times read, when it loads.
  std::optional<engine::Seconds> pause;
  std::optional<engine::Milliseconds> latency;
  // Otherwise what the error says.
  const char* error;
};

// A time field is read in its own unit and refused outside its range, with the file and place.
TEST(DurationFieldTest, ATimeIsReadInItsUnitAndRefusedOutsideItsRange) {
  engine::TypeRegistry registry;
  registry.RegisterAsset<Timing>("Timing")
      .Field("pause", &Timing::pause, kPause)
      .Field("latency", &Timing::latency, kLatency);
  // A row's error starts with the field, so the text sought reads "assets/Timing.json: at /pause:
  // expected seconds ...".
  const std::string at = "assets/Timing.json: at /";
  // 4294967296 is 2^32 and also lies above 60000, yet its row expects the whole-number message:
  // that check answers before the range does.
  const TimingCase cases[] = {
      {"at the least", R"("pause": 0.5, "latency": 0)", engine::Seconds(0.5), engine::Milliseconds(0), nullptr},
      {"at the most", R"("pause": 10, "latency": 60000)", engine::Seconds(10), engine::Milliseconds(60'000), nullptr},
      {"left out", "", engine::Seconds(1), engine::Milliseconds(100), nullptr},
      {"below the least", R"("pause": 0.25)", {}, {}, "pause: expected seconds from 0.5 to 10, found 0.25"},
      {"above the most", R"("latency": 60001)", {}, {}, "latency: expected milliseconds from 0 to 60000, found 60001"},
      {"negative", R"("latency": -1)", {}, {}, "latency: expected milliseconds from 0 to 60000, found -1"},
      {"seconds in words", R"("pause": "two")", {}, {}, R"(pause: expected a number of seconds, found "two")"},
      {"a part of a millisecond",
       R"("latency": 2.5)",
       {},
       {},
       "latency: expected a whole number of milliseconds, found 2.5"},
      {"more milliseconds than the count holds",
       R"("latency": 4294967296)",
       {},
       {},
       "latency: expected a whole number of milliseconds, found 4294967296"},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir root;
    std::filesystem::create_directories(root.path() / "assets");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // library reads it.
    std::ofstream(root.path() / "assets" / "Timing.json")
        << R"({"type": "Timing")" << (*c.fields ? ", " : "") << c.fields << "}";
    engine::ContentLibrary content(root.path(), registry);
    try {
      const auto timing = std::static_pointer_cast<Timing>(content.GetAssetObject("Timing", typeid(Timing)));
      ASSERT_TRUE(c.pause && c.latency) << "loaded, though it should fail with: " << c.error;
      EXPECT_EQ(timing->pause, *c.pause);
      EXPECT_EQ(timing->latency, *c.latency);
    } catch (const engine::ContentError& error) {
      // Guards the concatenation below, which needs a non-null text.
      ASSERT_NE(c.error, nullptr) << error.what();
      EXPECT_NE(std::string(error.what()).find(at + c.error), std::string::npos) << error.what();
    }
  }
}

// Settings files read without a content library take their times through the same range.
TEST(DurationFieldTest, ATimeReadOutsideContentIsRefusedWithWhatWasExpected) {
  EXPECT_EQ(engine::ReadDuration(nlohmann::json(250), kLatency), engine::Milliseconds(250));
  EXPECT_EQ(engine::ReadDuration(nlohmann::json(0.5), kPause), engine::Seconds(0.5));
  // Here 1.5 and "fast" get the range message too, unlike the content rows, which say "a whole
  // number" or "a number".
  for (const nlohmann::json& bad :
       {nlohmann::json(-5), nlohmann::json(60001), nlohmann::json(1.5), nlohmann::json("fast")}) {
    SCOPED_TRACE(bad.dump());
    try {
      engine::ReadDuration(bad, kLatency);
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), "expected milliseconds from 0 to 60000, found " + bad.dump());
    }
  }
}

}  // namespace
}  // namespace core_test
