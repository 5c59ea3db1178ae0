#pragma once

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class GameObject;
class Graphic;
class Label;
}  // namespace engine

class UiTestWorld;

// The screen, insets and language a walk runs at, as a named row of a table.
struct WalkSetting {
  std::string name;
  int width = 540;
  int height = 960;
  std::array<int, 4> safeInsets{};  // left, top, right, bottom, in pixels
  std::string language = "English";
  // A window opened at this size and resized to the setting's once an add-on's page is up; zero: opened at
  // the setting's size.
  int openedWidth = 0;
  int openedHeight = 0;
};

inline void PrintTo(const WalkSetting& setting, std::ostream* out) { *out << setting.name; }

// One graphic as it is drawn: rectangles are in screen pixels from the bottom-left.
struct DrawnElement {
  std::string path;  // from the scene's root, "Canvas/Pages/SettingsPage/SafeArea/Title"
  const engine::Graphic* graphic = nullptr;
  engine::Rect rect;
  // What of it shows: its rectangle within the masks above it (empty when they hide it).
  engine::Rect visible;
  bool insideScrollView = false;  // moved by a scroll view, whose mask cuts it as it scrolls
  // A button or text field that takes touches now.
  bool interactive = false;
  // The top-most graphic drawn later over all of it on screen that hides it (opaque) or takes its touches (a
  // modal's backdrop, an SDK's view), or empty: what is covered is not part of what the state shows.
  std::string coveredBy;

  // A label's text; empty otherwise.
  const engine::Label* label = nullptr;
  std::string text;
  // The laid-out text's block, placed in the rectangle as the label's alignment places it.
  engine::Rect textExtent;
};

// One visible state of the application: a page standing, a panel or toast over it, an SDK view, a scene.
struct WalkState {
  std::string name;                    // "Settings", "AddonInfo Castle", "Toast Share/LinkCopied over Settings", ...
  std::vector<DrawnElement> elements;  // in drawing order, bottom first
  engine::Rect screen;
  engine::Rect safeArea;
  std::optional<engine::Rect> banner;  // the banner strip while one is on screen
  // The world the state is in, for a visitor that wants more than the elements (its tables, its content).
  UiTestWorld* world = nullptr;
};

// Plays the real content at a setting's size, insets and language, as a new user meets it, and hands every
// visible state to `visit`: the consent form, the start page, (for a resized window, an add-on's page open
// across the resize,) each page (the add-on pages for every catalog entry, the list at
// its end, an installed add-on's page and its remove question), the toasts over the pages they come up on,
// the no-connection panel, the full-screen ad views of both networks, the native ad cards and the banner on
// the pages that carry them, and the mini-game's scene at its start and after a round. The SDK stand-ins keep
// the engine's virtual time, so each state is the same on every run.
void WalkEveryState(const WalkSetting& setting, const std::function<void(const WalkState&)>& visit);

// The drawn elements of `world`'s scene as they are now.
std::vector<DrawnElement> DrawnElements(UiTestWorld& world);
