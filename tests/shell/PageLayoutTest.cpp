// Every page, panel, toast and SDK view, at phone, tablet and desktop window sizes, with and without a notch,
// in both languages: texts fit their boxes, controls keep apart and clear of the banner and the screen's edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/NameOfRow.h"
#include "support/PageWalk.h"
#include "support/UiTestWorld.h"

namespace {

// Less than this much of a pixel is rounding, not a fault.
constexpr float kSlack = 1;

// Each edge may stand out by up to kSlack: against an outer right edge of 100, an inner one at 101
// passes and one at 101.5 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
         inner.yMax() <= outer.yMax() + kSlack;
}

// Shared area wider and taller than rounding.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
  // Both sides must exceed the slack, so boxes that only touch, or share a strip one pixel wide,
  // do not meet.
  const engine::Rect both = a.Intersection(b);
  return both.width > kSlack && both.height > kSlack;
}

// True for real descendants only. The slash check keeps Canvas/PlayMore from counting as below
// Canvas/Play, and a path is not below itself.
bool Below(const std::string& path, const std::string& ancestor) {
  return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
         path[ancestor.size()] == '/';
}

// A search from the end limited to position 0 is a test for a prefix.
bool IsOverlay(const DrawnElement& element) { return element.path.rfind("AdSdkOverlay/", 0) == 0; }

bool Shows(const DrawnElement& element) { return element.coveredBy.empty() && element.visible.width > 0; }
bool ShowsText(const DrawnElement& element) { return element.label != nullptr && !element.text.empty(); }

// What of a text shows.
engine::Rect ShownText(const DrawnElement& element) { return element.textExtent.Intersection(element.visible); }

// Whether an opaque graphic drawn between `lower` and `upper` hides all of `area` of the lower one.
bool BackedBetween(const std::vector<DrawnElement>& elements, std::size_t lower, std::size_t upper,
                   const engine::Rect& area) {
  // The elements stand in drawing order, so the indices between the two are what is painted over
  // the lower and under the upper.
  for (std::size_t between = lower + 1; between < upper; ++between) {
    const auto* image = dynamic_cast<const engine::Image*>(elements[between].graphic);
    // One image has to hide the whole area by itself; two that cover half each do not add up. A
    // half-transparent one does not count, as the text would show through.
    if (image != nullptr && image->drawColor().a >= 0.99f && Inside(area, elements[between].visible)) return true;
  }
  return false;
}

std::string Describe(const engine::Rect& rect) {
  // Rounds to the nearest pixel, so the expected messages in the fixture rows can be written in
  // whole numbers.
  auto whole = [](float value) { return std::to_string(static_cast<int>(std::lround(value))); };
  return "(" + whole(rect.x) + "," + whole(rect.y) + " " + whole(rect.width) + "x" + whole(rect.height) + ")";
}

// One line a fault: "<element's path>: <what is wrong>".
std::vector<std::string> LayoutFaults(const WalkState& state) {
  std::vector<std::string> faults;
  const auto& elements = state.elements;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const DrawnElement& element = elements[i];
    if (!Shows(element)) {
      // The banner hides it whole: it is under the banner all the same.
      if (state.banner && element.coveredBy.rfind("AdSdkOverlay/", 0) == 0 && !IsOverlay(element) &&
          (element.interactive || ShowsText(element)) && Meet(element.visible, *state.banner))
        faults.push_back(element.path + ": under the banner " + Describe(element.visible));
      // What is covered or has no visible width takes part in no other check, neither as the lower
      // nor as the upper of a pair.
      continue;
    }
    if (ShowsText(element)) {
      // The box comes first, and the mask is looked at only when the text fits its box, so one
      // text gives at most one of these two faults. Text in a scroll view may be cut, since
      // scrolling brings the rest into view.
      if (!Inside(element.textExtent, element.rect))
        faults.push_back(element.path + ": text " + Describe(element.textExtent) + " outside its box " +
                         Describe(element.rect));
      else if (!element.insideScrollView && !Inside(element.textExtent, element.visible))
        faults.push_back(element.path + ": text cut by a mask to " + Describe(element.visible));
    }
    // Uses the visible part, so a control partly hidden by a mask is judged by what can be seen of
    // it. Pictures without text or a click may reach into the notch.
    if ((element.interactive || ShowsText(element)) && !Inside(element.visible, state.safeArea))
      faults.push_back(element.path + ": " + Describe(element.visible) + " outside the safe area " +
                       Describe(state.safeArea));
    if (state.banner && !IsOverlay(element) && (element.interactive || ShowsText(element)) &&
        Meet(element.visible, *state.banner))
      faults.push_back(element.path + ": under the banner " + Describe(element.visible));

    // Starting after i takes each pair once, with element always the one drawn lower, which is the
    // order BackedBetween needs.
    for (std::size_t j = i + 1; j < elements.size(); ++j) {
      const DrawnElement& upper = elements[j];
      // How the SDKs' views lie over the app is the banner's and the covers' matter.
      if (!Shows(upper) || IsOverlay(element) != IsOverlay(upper)) continue;
      // A control inside another control is meant to lie on it, so parent and child are not
      // reported as overlapping.
      const bool related = Below(upper.path, element.path) || Below(element.path, upper.path);
      if (element.interactive && upper.interactive && !related && Meet(element.visible, upper.visible))
        faults.push_back(element.path + ": overlaps the control " + upper.path);
      // Only the shared part of the two texts has to be hidden by a backing; the rest of the lower
      // text may still show.
      if (ShowsText(element) && ShowsText(upper) && Meet(ShownText(element), ShownText(upper)) &&
          !BackedBetween(elements, i, j, ShownText(element).Intersection(ShownText(upper))))
        faults.push_back(element.path + ": its text and the text of " + upper.path + " overlap");
      // A text lying over a control that it is not part of, or a control over a text.
      for (const auto& [text, control] : {std::pair{&element, &upper}, std::pair{&upper, &element}})
        if (ShowsText(*text) && control->interactive && !Below(text->path, control->path) &&
            Meet(ShownText(*text), control->visible))
          faults.push_back(text->path + ": its text lies over the control " + control->path);
    }
  }
  // Faults come in drawing order, and the fixture rows compare the whole list, so changing the
  // order of the checks can break them.
  return faults;
}

// A fixture scene of a few boxes, each row one fault the check must name, and nothing else.
struct FaultRow {
  const char* name;
  std::function<void(UiTestWorld&, engine::GameObject& canvas)> build;
  std::vector<std::string> faults;
};

std::shared_ptr<engine::Label> AddText(engine::GameObject& parent, const std::string& name, float x, float y,
                                       float width, float height, const std::string& text) {
  auto label = UiTestWorld::AddBox(parent, name, x, y, width, height)->AddComponent<engine::Label>();
  label->text = text;
  label->fontSize = 40;
  return label;
}

// The image gives the control something to draw; the button makes it interactive.
void AddControl(engine::GameObject& parent, const std::string& name, float x, float y, float width, float height) {
  auto box = UiTestWorld::AddBox(parent, name, x, y, width, height);
  box->AddComponent<engine::Image>();
  box->AddComponent<engine::Button>();
}

class LayoutCheckFaults : public ::testing::TestWithParam<FaultRow> {};

TEST_P(LayoutCheckFaults, NamesEachFaultOfTheFixture) {
  const FaultRow& row = GetParam();
  UiTestWorld world(ADDON_SOURCE_CONTENT_DIR, 1080, 1920, UiTestWorld::Fonts::Approximate,
                    [](ProgramHost::Options& host) {
                      // The second inset is the top: 1920 - 100 leaves a safe area 1820 high,
                      // starting at y 0, as y grows upwards.
                      host.safeInsets = {0, 100, 0, 0};
                    });
  auto canvas = world.AddCanvas("Canvas");
  row.build(world, *canvas);
  // Runs a frame before the elements are collected, so that they are read from a scene that has
  // been laid out.
  world.Step();
  WalkState state;
  state.elements = DrawnElements(world);
  state.screen = {0, 0, 1080, 1920};
  state.safeArea = world.screen().safeArea();
  // Placed by hand along the bottom edge, so the fixture needs no ad view.
  state.banner = engine::Rect{0, 0, 1080, 160};
  EXPECT_EQ(LayoutFaults(state), row.faults);
}

// Each row is built to set off one check and keep clear of the others. Play at y 100 with a height
// of 120 reaches 220, so it shares 60 pixels with a banner 160 high; Back at y 1780 reaches 1900,
// which is 80 past the safe area's top at 1820.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LayoutCheckFaults,
    ::testing::Values(
        FaultRow{"AllClear",
                 [](UiTestWorld&, engine::GameObject& canvas) {
                   // Its text lies over it without a fault because it is a child of the control.
                   // Play ends at x 500 and Quit begins at 600.
                   AddControl(canvas, "Play", 100, 400, 400, 120);
                   AddText(*canvas.Find("Play"), "Text", 0, 0, 400, 120, "Play");
                   AddControl(canvas, "Quit", 600, 400, 400, 120);
                 },
                 {}},
        FaultRow{"TextRunsPastItsBox",
                 [](UiTestWorld&, engine::GameObject& canvas) {
                   // The text hangs from the top of its box: 263 + 187 = 450 is also 400 + 50. It
                   // runs out at the bottom, 137 pixels below y 400.
                   AddText(canvas, "Note", 100, 400, 300, 50, "A sentence far too long for a box this small");
                 },
                 {"Canvas/Note: text (100,263 264x187) outside its box (100,400 300x50)"}},
        FaultRow{"ControlsOverlap",
                 [](UiTestWorld&, engine::GameObject& canvas) {
                   // Play spans x 100 to 500 and Quit starts at 450, so they share a strip 50
                   // wide.
                   AddControl(canvas, "Play", 100, 400, 400, 120);
                   AddControl(canvas, "Quit", 450, 400, 400, 120);
                 },
                 {"Canvas/Play: overlaps the control Canvas/Quit"}},
        FaultRow{"TextOverText",
                 [](UiTestWorld&, engine::GameObject& canvas) {
                   AddText(canvas, "First", 100, 400, 400, 100, "First");
                   AddText(canvas, "Second", 100, 420, 400, 100, "Second");
                 },
                 {"Canvas/First: its text and the text of Canvas/Second overlap"}},
        FaultRow{"TextOverAControl",
                 [](UiTestWorld&, engine::GameObject& canvas) {
                   AddControl(canvas, "Play", 100, 400, 400, 120);
                   AddText(canvas, "Note", 100, 460, 400, 100, "Note");
                 },
                 {"Canvas/Note: its text lies over the control Canvas/Play"}},
        FaultRow{"ControlUnderTheBanner",
                 [](UiTestWorld&, engine::GameObject& canvas) { AddControl(canvas, "Play", 100, 100, 400, 120); },
                 {"Canvas/Play: under the banner (100,100 400x120)"}},
        FaultRow{"ControlInTheNotch",
                 [](UiTestWorld&, engine::GameObject& canvas) { AddControl(canvas, "Back", 20, 1780, 120, 120); },
                 {"Canvas/Back: (20,1780 120x120) outside the safe area (0,0 1080x1820)"}},
        FaultRow{"AToastBackingHidesTheTextUnderIt",
                 [](UiTestWorld&, engine::GameObject& canvas) {
                   AddText(canvas, "Description", 100, 400, 800, 300, "Words under the toast");
                   auto toast = UiTestWorld::AddBox(canvas, "Toast", 100, 400, 800, 100);
                   // Alpha 1 passes the 0.99 that BackedBetween asks for, and the box is added
                   // between the two texts.
                   toast->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
                   AddText(*toast, "Text", 0, 0, 800, 100, "Link copied");
                 },
                 {}}),
    NameOfRow{});

// The sizes of phones, a tablet and desktop windows, and windows resized from a phone's size; the notched rows
// have a camera cut-out at the top and a gesture bar at the bottom.
const std::vector<WalkSetting> kSettings = [] {
  // A notched row loses height at both ends: 84 and 40 off 915 leave 791. The last two numbers of
  // a resized row are the size it starts from.
  const std::vector<WalkSetting> screens{
      {"Phone540x960", 540, 960, {}, ""},
      {"Phone412x915", 412, 915, {}, ""},
      {"Phone720x1600", 720, 1600, {}, ""},
      {"Window800x600", 800, 600, {}, ""},
      {"Window1200x1000", 1200, 1000, {}, ""},
      {"Notched412x915", 412, 915, {0, 84, 0, 40}, ""},
      {"Notched720x1600", 720, 1600, {0, 110, 0, 60}, ""},
      {"Resized540x960To800x600", 800, 600, {}, "", 540, 960},
      {"Resized540x960To400x900", 400, 900, {}, "", 540, 960},
      {"Resized540x960To1200x1000", 1200, 1000, {}, "", 540, 960},
  };
  std::vector<WalkSetting> settings;
  for (const char* language : {"English", "Russian"})
    for (WalkSetting setting : screens) {
      // The loop variable is a copy. By reference, the second round would append to a name that
      // already ends in _English.
      setting.name += std::string("_") + language;
      setting.language = language;
      settings.push_back(setting);
    }
  return settings;
}();

class PageLayout : public ::testing::TestWithParam<WalkSetting> {};

TEST_P(PageLayout, EveryStateKeepsItsTextsInTheirBoxesAndItsControlsApartAndInReach) {
  const WalkSetting& setting = GetParam();
  int states = 0;
  WalkEveryState(setting, [&](const WalkState& state) {
    ++states;
    // Not fatal, so one run lists every fault of every state and not just the first.
    for (const auto& fault : LayoutFaults(state))
      ADD_FAILURE() << setting.name << " | " << state.name << " | " << fault;
  });
  // A walk that stopped early would find no faults and pass; at least 41 states must have been
  // seen.
  EXPECT_GT(states, 40) << "the walk ended early";
}

// Ten screens in two languages make 20 tests, each walking through all its states.
INSTANTIATE_TEST_SUITE_P(Screens, PageLayout, ::testing::ValuesIn(kSettings), NameOfRow{});

}  // namespace
