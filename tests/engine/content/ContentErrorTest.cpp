/*
 * Loads deliberately broken scenes and checks that each error tells the file, the place in it and
 * what was expected. A small set of component and asset types is registered for the purpose, with
 * Gauge offering fields of many kinds to get wrong. LoadError turns a failed load into its
 * message, and the test looks for the expected parts in that text. The expected messages quote the
 * names registered here, so types, fields and enum members must change together with them.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/names/EnumTraits.h"
#include "support/CoreTestSupport.h"

namespace core_test {
enum class GaugeMode { Idle, Walk, Run };
}  // namespace core_test

// Gives the names by which content writes the enum's members. Their order is the order the error
// lists them in, \"expected one of Idle, Walk, Run\". The specialization must come before the code
// that registers the `mode` field, since that uses it.
template <>
struct engine::EnumTraits<core_test::GaugeMode> {
  static constexpr std::array members = {
      std::pair{"Idle", core_test::GaugeMode::Idle},
      std::pair{"Walk", core_test::GaugeMode::Walk},
      std::pair{"Run", core_test::GaugeMode::Run},
  };
};

namespace core_test {
namespace {

class Needle : public engine::Component {};

class GaugeSettings : public engine::DataAsset {
 public:
  int limit = 0;
};

// A second asset type, needed to ask for one asset file under the wrong type. It has no fields
// because the type alone is at fault there.
class Badge : public engine::DataAsset {};

// A field of every kind that content can get wrong.
class Gauge : public engine::Component {
 public:
  float speed = 0;
  int count = 0;
  GaugeMode mode = GaugeMode::Idle;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Needle> needle;
  std::shared_ptr<engine::Template> prefab;
  std::shared_ptr<GaugeSettings> settings;
  std::shared_ptr<Badge> badge;
};

// The order of Gauge's fields is part of what is tested: the unknown-field error lists them as
// registered, from speed to badge. A new field here has to be added to that case too. The check on
// `speed` carries its own wording, which the error repeats along with the refused value, such as
// -2.5.
void RegisterGaugeTypes(engine::TypeRegistry& registry) {
  registry.RegisterComponent<Needle>("Needle");
  registry.RegisterAsset<GaugeSettings>("GaugeSettings").Field("limit", &GaugeSettings::limit);
  registry.RegisterAsset<Badge>("Badge");
  registry.RegisterComponent<Gauge>("Gauge")
      .Field(
          "speed", &Gauge::speed, [](const float& speed) { return speed >= 0; }, "expected a speed of 0 or more")
      .Field("count", &Gauge::count)
      .Field("mode", &Gauge::mode)
      .Field("target", &Gauge::target)
      .Field("needle", &Gauge::needle)
      .Field("prefab", &Gauge::prefab)
      .Field("settings", &Gauge::settings)
      .Field("badge", &Gauge::badge);
}

std::string LoadError(const std::string& file) {
  // A new library for each file, so nothing an earlier case loaded can change how this one fails.
  FixtureContent content("broken", RegisterGaugeTypes);
  try {
    content.library.LoadScene(file);
  } catch (const engine::ContentError& error) {
    // A second attempt must fail the same way: a failed load leaves nothing half-registered behind.
    try {
      content.library.LoadScene(file);
    } catch (const engine::ContentError& again) {
      // The whole text must match, including the places reported inside files that the scene
      // refers to.
      EXPECT_EQ(std::string(again.what()), error.what()) << "the second attempt";
    }
    return error.what();
  }
  // Contains none of the expected parts, so a scene that loads by mistake fails its case and shows
  // this text as the message.
  return "(loaded without an error)";
}

// Each broken file names itself, the JSON-pointer place of the fault and what was expected there; faults in
// files it refers to are reported inside, with their own file and place.
TEST(ContentErrorTest, BrokenFileIsReportedWithItsPlaceAndWhatWasExpected) {
  // The place shared by most cases, the first component of the first object; a case appends the
  // field at fault.
  const std::string gauge = ": at /objects/0/components/0";
  struct Case {
    std::string file;
    std::vector<std::string> parts;
  };
  // A fault in a referred file needs several parts, one for each file on the way. In
  // template_cycle.json the scene uses Ping, Ping leads to Pong and Pong back to Ping, and the
  // last part must report the return to Ping rather than load it forever. The two cases that ask
  // for 'Calm' as a Badge expect different words: one where the scene asks for it just as a Badge,
  // one where it is used under two types.
  const Case cases[] = {
      {"malformed.json", {"malformed.json: at line 3, column 18: malformed JSON"}},
      {"unknown_type.json", {"unknown_type.json" + gauge + "/type: unknown component type 'Gaug'"}},
      {"unknown_field.json",
       {"unknown_field.json" + gauge + "/sped: unknown field 'sped' of Gauge",
        "expected one of: speed, count, mode, target, needle, prefab, settings, badge"}},
      {"wrong_value_type.json", {"wrong_value_type.json" + gauge + "/speed: expected a number"}},
      {"value_not_accepted.json",
       {"value_not_accepted.json" + gauge + "/speed: expected a speed of 0 or more, found -2.5"}},
      {"wrong_whole_number.json",
       {"wrong_whole_number.json: at /objects/1/children/0/components/1/count: expected a whole number"}},
      {"whole_number_out_of_range.json",
       {"whole_number_out_of_range.json" + gauge + "/count: expected a whole number", "2147483647"}},
      {"unknown_enum_member.json", {"unknown_enum_member.json" + gauge + "/mode: expected one of Idle, Walk, Run"}},
      {"dangling_object.json", {"dangling_object.json" + gauge + "/target: dangling reference", "'A/Nowhere'"}},
      {"missing_named_component.json",
       {"missing_named_component.json" + gauge + "/target: dangling reference", "'B' has no Needle"}},
      {"missing_typed_component.json",
       {"missing_typed_component.json" + gauge + "/needle: dangling reference", "'B' holds no Needle"}},
      {"missing_template.json",
       {"missing_template.json" + gauge + "/prefab: the template 'Nowhere' cannot be used", "templates/Nowhere.json",
        "cannot be opened"}},
      {"missing_sprite.json", {"missing_sprite.json" + gauge + "/sprite: missing sprite", "sprites/ui/nowhere.png"}},
      {"missing_clip.json",
       {"missing_clip.json" + gauge + "/clip: the clip 'nowhere' cannot be used", "audio/nowhere.wav"}},
      {"broken_clip.json",
       {"broken_clip.json" + gauge + "/clip: the clip 'broken' cannot be used", "audio/broken.wav",
        "expected a WAV file"}},
      {"clip_key_climbing_out.json",
       {"clip_key_climbing_out.json" + gauge + "/clip: the clip key '../broken' must stay inside content/audio"}},
      {"missing_asset.json",
       {"missing_asset.json" + gauge + "/settings: the GaugeSettings asset 'Nowhere' cannot be used",
        "assets/Nowhere.json", "cannot be opened"}},
      {"wrong_asset_type.json",
       {"wrong_asset_type.json" + gauge + "/badge: the Badge asset 'Calm' cannot be used",
        "assets/Calm.json: at /type: expected \"type\": \"Badge\""}},
      {"asset_used_as_two_types.json",
       {"asset_used_as_two_types.json: at /objects/0/components/1/badge: the Badge asset 'Calm' cannot be used",
        "assets/Calm.json: at /type: expected a Badge asset"}},
      {"self_referring_template.json",
       {"self_referring_template.json" + gauge + "/prefab: the template 'Loop' cannot be used",
        "templates/Loop.json: at /components/0/prefab", "templates/Loop.json: at /: the file refers back to itself"}},
      {"template_cycle.json",
       {"template_cycle.json" + gauge + "/prefab: the template 'Ping' cannot be used",
        "templates/Pong.json: at /children/0/components/0/prefab",
        "templates/Ping.json: at /: the file refers back to itself"}},
      {"key_climbing_out.json",
       {"key_climbing_out.json" + gauge + "/prefab: the template '../broken/templates/Loop' cannot be used",
        "must be a relative path inside the content folder"}},
      {"absolute_key.json",
       {"absolute_key.json" + gauge + "/settings: the GaugeSettings asset '/etc/Calm' cannot be used",
        "must be a relative path inside the content folder"}},
  };
  for (const Case& c : cases) {
    // Names the scene file in a failure, as all cases share one test.
    SCOPED_TRACE(c.file);
    const std::string message = LoadError(c.file);
    // Each part is searched from the start of the message, so the order of the parts is not
    // checked. A missing part does not stop the others from being checked.
    for (const std::string& part : c.parts)
      EXPECT_NE(message.find(part), std::string::npos) << "expected «" << part << "» in\n" << message;
  }
}

}  // namespace
}  // namespace core_test
