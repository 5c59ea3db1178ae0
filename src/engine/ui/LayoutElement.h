#pragma once

namespace engine {

class Component;
class UiSystem;

// A UI component that the frame's layout pass brings up to date: a root canvas fitting itself to the
// screen, a layout group arranging its children, a label refitting its text. It joins the engine's UI
// system when its component awakes and leaves it when destroyed; the pass visits the elements in hierarchy
// order, parents before children. Without a UI system nothing lays it out.
class LayoutElement {
 public:
  virtual ~LayoutElement() = default;

  // The layout pass; only called while the component is enabled and active.
  virtual void UpdateLayout() = 0;

 protected:
  // From the component's Awake and OnDestroy.
  void JoinLayout(Component& self);
  void LeaveLayout();
  // The UI system the element joined, or null.
  UiSystem* layoutSystem() const { return _ui; }

 private:
  UiSystem* _ui = nullptr;
};

}  // namespace engine
