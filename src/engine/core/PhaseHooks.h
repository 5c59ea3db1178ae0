#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The stages of a frame that belong to the systems rather than the scene (input devices, UI, physics, drawing).
enum class FramePhase { SampleInput, DispatchPointer, Physics, Render, kCount };

class PhaseHook;

// The hooks of each frame phase, run in the order they were added, on the main thread. A hook added while
// its phase runs waits for that phase's next run.
class PhaseHooks {
 public:
  PhaseHooks();
  PhaseHooks(const PhaseHooks&) = delete;
  PhaseHooks& operator=(const PhaseHooks&) = delete;

  PhaseHook Add(FramePhase phase, std::function<void()> hook);
  void Run(FramePhase phase);

 private:
  friend class PhaseHook;

  struct Entry {
    std::function<void()> run;
    std::atomic<bool> removed{false};
  };
  struct State {
    // Entries on the heap: a hook that adds another must not move the one running.
    std::array<std::vector<std::unique_ptr<Entry>>, static_cast<std::size_t>(FramePhase::kCount)> phases;
  };

  std::shared_ptr<State> _state;
};

// Keeps one hook in its frame phase: destroying or resetting the handle takes the hook out at once, from
// inside a running phase too; its function is released on the main thread when the phase next runs. A
// handle may outlive its engine and may be dropped on any thread (an SDK thread holding the last owner).
class [[nodiscard]] PhaseHook {
 public:
  PhaseHook() = default;
  PhaseHook(PhaseHook&& other) noexcept;
  PhaseHook& operator=(PhaseHook&& other) noexcept;
  PhaseHook(const PhaseHook&) = delete;
  PhaseHook& operator=(const PhaseHook&) = delete;
  ~PhaseHook() { Reset(); }

  void Reset();

 private:
  friend class PhaseHooks;
  PhaseHook(std::weak_ptr<PhaseHooks::State> state, PhaseHooks::Entry* entry)
      : _state(std::move(state)), _entry(entry) {}

  std::weak_ptr<PhaseHooks::State> _state;
  PhaseHooks::Entry* _entry = nullptr;
};

}  // namespace engine
