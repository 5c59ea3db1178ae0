/*
 * Turns the text of a script into timed input and plays it into a running engine. Reading goes
 * line by line: a time, a verb, then the verb's arguments, and the first line that breaks a rule
 * ends the reading with a ScriptError. Points stay in canvas units until they are played, when
 * each is converted with the screen size of that moment. The player walks the sorted actions with
 * an index and keeps the drags still under way in a list, so it must be advanced with times that
 * do not go back.
 */
#include "Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

#include "HeadlessRunner.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/files/RegularFile.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"

namespace {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// Scripts are written by hand: a megabyte of them is already far more than one.
constexpr std::size_t kScriptFileLimit = 1024 * 1024;
constexpr double kLongestRun = HeadlessRunner::kLongestRunSeconds;
// Quoted in error messages only; a verb added to ParseScript has to be added here by hand.
constexpr const char* kVerbs = "tap, drag, key, text, background, foreground or shot";

// One line however much of the script the problem quotes, control characters escaped.
[[noreturn]] void Fail(const std::string& file, std::size_t line, const std::string& problem) {
  throw ScriptError(engine::PrintableLine(file, 300) + ":" + std::to_string(line) + ": " +
                    engine::PrintableLine(problem, 1400));
}

// A time within the run, or a duration that keeps its end within it.
bool IsWithinTheRun(double seconds) { return seconds >= 0 && seconds <= kLongestRun; }

// Other names people write for some keys, beside the key codes' own.
constexpr std::array<std::pair<const char*, engine::KeyCode>, 16> kKeyAliases{{
    {"Enter", engine::KeyCode::Return},
    {"Esc", engine::KeyCode::Escape},
    {"Left", engine::KeyCode::LeftArrow},
    {"Right", engine::KeyCode::RightArrow},
    {"Up", engine::KeyCode::UpArrow},
    {"Down", engine::KeyCode::DownArrow},
    {"0", engine::KeyCode::Alpha0},
    {"1", engine::KeyCode::Alpha1},
    {"2", engine::KeyCode::Alpha2},
    {"3", engine::KeyCode::Alpha3},
    {"4", engine::KeyCode::Alpha4},
    {"5", engine::KeyCode::Alpha5},
    {"6", engine::KeyCode::Alpha6},
    {"7", engine::KeyCode::Alpha7},
    {"8", engine::KeyCode::Alpha8},
    {"9", engine::KeyCode::Alpha9},
}};

// Names match exactly, case included. The key codes' own names are tried before the aliases, so an
// alias cannot take over a real name.
engine::KeyCode KeyByName(const std::string& name, const std::string& file, std::size_t line) {
  for (const auto& [member, key] : engine::EnumTraits<engine::KeyCode>::members)
    if (name == member) return key;
  for (const auto& [alias, key] : kKeyAliases)
    if (name == alias) return key;
  Fail(file, line,
       "unknown key '" + name + "' (one of " + engine::EnumMemberList<engine::KeyCode>() +
           "; or Enter, Esc, Left, Right, Up, Down, 0 to 9)");
}

// Fails unless `point` is on the reference canvas, edges included: one beyond it would land elsewhere on
// every window size.
void CheckOnTheCanvas(engine::Vector2 point, const std::string& file, std::size_t line) {
  if (point.x >= 0 && point.x <= kReferenceWidth && point.y >= 0 && point.y <= kReferenceHeight) return;
  Fail(file, line,
       fmt::format("the point ({}, {}) is off the 1080 x 1920 canvas: X goes from 0 to 1080, Y from 0 to 1920", point.x,
                   point.y));
}

}  // namespace

// The smaller of the two ratios keeps the canvas's proportions, and any space left over falls at
// the right or the bottom. Y is flipped, as the screen counts from the bottom: in a 540 x 960
// window the scale is 0.5, so (540, 1200) becomes (270, 960 - 600) = (270, 360).
engine::Vector2 ScriptPointToScreen(engine::Vector2 point, const engine::Screen& screen) {
  const auto width = static_cast<float>(screen.width());
  const auto height = static_cast<float>(screen.height());
  const float scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
  return {point.x * scale, height - point.y * scale};
}

Script ParseScript(const std::string& text, const std::string& fileName) {
  Script script;
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so the number in an error is the line's place in the
  // file.
  for (std::size_t number = 1; std::getline(lines, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    ScriptAction action;
    std::string verb;
    if (!(words >> action.time)) {
      // Nothing but blanks is a line to skip; the '\r' lets empty lines with Windows line endings
      // through.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      Fail(fileName, number, "expected a time in seconds first");
    }
    if (!IsWithinTheRun(action.time))
      Fail(fileName, number,
           "expected a time from 0 to " + std::to_string(static_cast<long long>(kLongestRun)) + " seconds");
    if (!(words >> verb)) Fail(fileName, number, "expected an action after the time: " + std::string(kVerbs));
    if (verb == "tap") {
      ScriptAction::Tap tap;
      if (!(words >> tap.at.x >> tap.at.y)) Fail(fileName, number, "tap expects X Y");
      CheckOnTheCanvas(tap.at, fileName, number);
      action.what = tap;
    } else if (verb == "drag") {
      ScriptAction::Drag drag{};
      // Both checks are needed: a drag at 3 s lasting -1 s would end at 2 s, within the run, and
      // only the check of the duration itself refuses it.
      if (!(words >> drag.from.x >> drag.from.y >> drag.to.x >> drag.to.y >> drag.duration) ||
          !IsWithinTheRun(action.time + drag.duration) || !IsWithinTheRun(drag.duration))
        Fail(fileName, number, "drag expects X1 Y1 X2 Y2 SECONDS, ending within the longest run");
      CheckOnTheCanvas(drag.from, fileName, number);
      CheckOnTheCanvas(drag.to, fileName, number);
      action.what = drag;
    } else if (verb == "key") {
      std::string name;
      if (!(words >> name)) Fail(fileName, number, "key expects a key name");
      action.what = ScriptAction::Key{KeyByName(name, fileName, number)};
    } else if (verb == "text") {
      std::string typed;
      std::getline(words >> std::ws, typed);
      // Also drops the '\r' of a Windows line ending. With no text, npos + 1 wraps to 0 and the
      // erase does nothing, leaving the next line to refuse it.
      typed.erase(typed.find_last_not_of(" \t\r") + 1);
      if (typed.empty()) Fail(fileName, number, "text expects the text to type");
      action.what = ScriptAction::Text{typed};
    } else if (verb == "background" || verb == "foreground") {
      action.what = ScriptAction::Pause{verb == "background"};
    } else if (verb != "shot") {
      Fail(fileName, number, "unknown action '" + verb + "': " + kVerbs);
    }
    std::string rest;
    // Catches a word too many, as in "4.0 key Escape now". Text has already taken its whole line,
    // so nothing is left here for it.
    if (words >> rest) Fail(fileName, number, "unexpected '" + rest + "' at the end of the line");
    // A picture is no input: the run takes it, and the player never sees it.
    if (verb == "shot")
      script.shotTimes.push_back(action.time);
    else
      script.actions.push_back(action);
  }
  // Lines may be written in any order, but the player stops at the first action not yet due and so
  // needs them sorted. A stable sort keeps actions of the same time in the order written.
  std::stable_sort(script.actions.begin(), script.actions.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  return script;
}

Script LoadScript(const std::filesystem::path& file) {
  std::string text;
  try {
    // A file that cannot be read becomes a ScriptError as well, the same type a bad line gives.
    text = engine::ReadWholeFile(file, kScriptFileLimit);
  } catch (const engine::FileAccessError& error) {
    throw ScriptError(engine::PrintableLine("The script " + file.string() + " " + error.what(), 2000));
  }
  return ParseScript(text, file.string());
}

// The last action need not end last: a drag at 3.0 lasting 0.4 s outlives a key at 3.1, giving
// 3.4. Without actions the result is 0.
double ScriptPlayer::EndTime() const {
  double end = 0;
  for (const auto& action : _actions) {
    end = std::max(end, action.time);
    if (const auto* drag = std::get_if<ScriptAction::Drag>(&action.what))
      end = std::max(end, action.time + drag->duration);
  }
  return end;
}

void ScriptPlayer::Advance(double now, engine::Engine& engine) {
  engine::Input& input = engine.input();
  const auto onScreen = [&](engine::Vector2 point) { return ScriptPointToScreen(point, engine.screen()); };
  // Running drags move on first, so a drag and a new action in one frame keep their order.
  for (auto drag = _drags.begin(); drag != _drags.end();) {
    // Capped at 1 so a late frame does not overshoot the end; a drag of no duration counts as
    // done, which avoids dividing by zero. From x 900 to 200 in 0.4 s, 0.1 s after the start,
    // progress is 0.25 and x is 725.
    const double t = drag->drag.duration > 0 ? std::min(1.0, (now - drag->start) / drag->drag.duration) : 1.0;
    const auto progress = static_cast<float>(t);
    const engine::Vector2 at{drag->drag.from.x + (drag->drag.to.x - drag->drag.from.x) * progress,
                             drag->drag.from.y + (drag->drag.to.y - drag->drag.from.y) * progress};
    input.QueuePointerMove(onScreen(at));
    if (t >= 1.0) {
      input.QueuePointerButton(0, false);
      drag = _drags.erase(drag);
    } else {
      ++drag;
    }
  }
  // A long frame can make several actions due at once; all are queued now, in order, each only
  // once.
  while (_next < _actions.size() && _actions[_next].time <= now) {
    const ScriptAction& action = _actions[_next++];
    if (const auto* tap = std::get_if<ScriptAction::Tap>(&action.what)) {
      // The move goes first so that the press happens at the tap's point, not where the pointer
      // was before.
      input.QueuePointerMove(onScreen(tap->at));
      input.QueuePointerButton(0, true);
      input.QueuePointerButton(0, false);
    } else if (const auto* drag = std::get_if<ScriptAction::Drag>(&action.what)) {
      input.QueuePointerMove(onScreen(drag->from));
      input.QueuePointerButton(0, true);
      // Starts from the scripted time, not from `now`, so a drag picked up late still ends on
      // schedule. The loop above has already run, so its first move, and its release at the
      // earliest, come with the next call.
      _drags.push_back({*drag, action.time});
    } else if (const auto* key = std::get_if<ScriptAction::Key>(&action.what)) {
      input.QueueKey(key->key, true);
      input.QueueKey(key->key, false);
    } else if (const auto* typed = std::get_if<ScriptAction::Text>(&action.what)) {
      input.QueueText(typed->text);
    } else if (const auto* pause = std::get_if<ScriptAction::Pause>(&action.what)) {
      engine.SetApplicationPaused(pause->paused);
    }
  }
}
