#pragma once

namespace engine {

// A component that steers by the arrow keys itself (a game's player): while one on an active object wants
// them, the arrows are its and not the keyboard focus's (FocusNavigator).
class IArrowKeysReader {
 public:
  virtual bool WantsArrowKeys() const = 0;

 protected:
  ~IArrowKeysReader() = default;
};

}  // namespace engine
