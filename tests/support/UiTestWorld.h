#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

// A screen to draw at, as a named row of a drawing test's table.
struct ScreenCase {
  std::string name;
  int width;
  int height;
};

inline void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

// A test world with the UI system in its frame, on a screen of the reference size (one canvas unit is
// one pixel, so expected positions can be worked out by hand). Builds UI objects in code and taps and
// drags through the real input queue. Labels are measured approximately unless the bundled fonts are asked
// for, which also has the sprites of a scene it loads prepared, as drawing needs.
class UiTestWorld : public TestWorld {
 public:
  enum class Fonts { Approximate, Bundled };

  explicit UiTestWorld(std::filesystem::path contentRoot = ADDON_SOURCE_CONTENT_DIR, int width = 1080,
                       int height = 1920, Fonts fonts = Fonts::Approximate, const HostSetup& setup = {})
      : TestWorld(std::move(contentRoot), 1, [&](ProgramHost::Options& host) {
          host.ui = true;
          host.drawable = fonts == Fonts::Bundled;
          host.fontsFolder = std::filesystem::path(ADDON_SOURCE_CONTENT_DIR) / "fonts";
          host.width = width;
          host.height = height;
          if (setup) setup(host);
        }) {}

  engine::UiSystem& ui() { return *host().ui(); }
  // With Fonts::Bundled only: the application's fonts, whatever the content.
  engine::FontLibrary& fonts() { return *host().fonts(); }

  // A root canvas in the scene.
  std::shared_ptr<engine::GameObject> AddCanvas(const std::string& name, int sortingOrder = 0) {
    auto canvas = engine::GameObject::Create<engine::RectTransform>(name);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    engine().scene().Adopt(canvas, nullptr);
    return canvas;
  }

  // A rectangle under `parent`, anchored at the parent's bottom-left corner by its bottom-left corner.
  static std::shared_ptr<engine::GameObject> AddBox(engine::GameObject& parent, const std::string& name, float x,
                                                    float y, float width, float height) {
    auto box = engine::GameObject::Create<engine::RectTransform>(name);
    auto& rect = static_cast<engine::RectTransform&>(box->transform());
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {width, height};
    box->SetParent(&parent);
    rect.SetAnchoredPosition({x, y});
    return box;
  }

  // A box as AddBox makes it with an image and a button that adds its name to `clicks` when clicked.
  static std::shared_ptr<engine::GameObject> AddButton(engine::GameObject& parent, const std::string& name, float x,
                                                       float y, float width, float height,
                                                       std::vector<std::string>& clicks) {
    auto object = AddBox(parent, name, x, y, width, height);
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>()->onClick.AddListener([&clicks, name] { clicks.push_back(name); });
    return object;
  }

  static engine::RectTransform& RectOf(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
  }

  // Press and release at one point, a frame each, then one more frame.
  void Tap(float x, float y) {
    input().QueuePointerMove({x, y});
    input().QueuePointerButton(0, true);
    input().QueuePointerButton(0, false);
    StepFrames(3);
  }

  // A key down in one frame and up in the next, with Shift held around it when asked.
  void PressKey(engine::KeyCode key, bool shift = false) {
    if (shift) input().QueueKey(engine::KeyCode::Shift, true);
    input().QueueKey(key, true);
    input().QueueKey(key, false);
    if (shift) input().QueueKey(engine::KeyCode::Shift, false);
    StepFrames(2);
  }

  // Press at `from`, move to `to` in `steps` frames, release.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5) {
    input().QueuePointerMove(from);
    input().QueuePointerButton(0, true);
    Step();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      input().QueuePointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Step();
    }
    input().QueuePointerButton(0, false);
    StepFrames(2);
  }
};
