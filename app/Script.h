#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {
class Engine;
class Screen;
}  // namespace engine

// A script that cannot be played; names the file and line, on one printable line of bounded length.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Timed input that reproduces a run, one action a line, times in seconds from the start:
//
//   # comment
//   1.5 tap 540 1200                 a touch at (x, y)
//   3.0 drag 900 800 200 800 0.4     press at (x1, y1), move to (x2, y2) over 0.4 s, release
//   4.0 key Escape                   press and release a key: a KeyCode's name, or Enter, Esc, Left, Right,
//                                    Up, Down, 0 to 9
//   4.5 text Sky islands             type the rest of the line (UTF-8, spaces inside kept) into the
//                                    focused text field; it cannot hold a '#', which begins a comment
//   5.0 background                   the application goes to the background
//   6.0 foreground                   and comes back
//   6.5 shot                         a picture, when the run has --screenshot to say where pictures go
//
// Positions are in canvas units of the 1080 × 1920 reference from the top-left corner, as they are read
// off a screenshot, so a script plays the same on any window size; a point off the canvas is refused. Times and drags
// end within the longest run (HeadlessRunner::kLongestRunSeconds); the file is a regular file of at most 1 MiB.
struct ScriptAction {
  struct Tap {
    engine::Vector2 at;
  };
  struct Drag {
    engine::Vector2 from;
    engine::Vector2 to;
    double duration;
  };
  struct Key {
    engine::KeyCode key;
  };
  struct Text {
    std::string text;
  };
  struct Pause {
    bool paused;
  };
  double time = 0;
  std::variant<Tap, Drag, Key, Text, Pause> what;
};

// A script read: its input, in time order, and its picture times, in the order written. Pictures are no
// input: they join the run's --at times.
struct Script {
  std::vector<ScriptAction> actions;
  std::vector<double> shotTimes;
};

Script ParseScript(const std::string& text, const std::string& fileName);
Script LoadScript(const std::filesystem::path& file);

// Plays a script into the engine's input queue and pause notification as the clock passes.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptAction> actions) : _actions(std::move(actions)) {}

  // Queues whatever is due by `now` (seconds of unscaled time); call before each frame's input phase.
  void Advance(double now, engine::Engine& engine);
  bool Finished() const { return _next >= _actions.size() && _drags.empty(); }
  double EndTime() const;

 private:
  struct RunningDrag {
    ScriptAction::Drag drag;
    double start;
  };

  std::vector<ScriptAction> _actions;
  std::size_t _next = 0;
  std::vector<RunningDrag> _drags;
};

// Screen pixels (from the bottom-left) of a point in reference canvas units from the top-left.
engine::Vector2 ScriptPointToScreen(engine::Vector2 point, const engine::Screen& screen);
