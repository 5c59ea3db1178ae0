#include "engine/core/PhaseHooks.h"

#include <utility>

namespace engine {

namespace {
std::size_t IndexOf(FramePhase phase) { return static_cast<std::size_t>(phase); }
}  // namespace

PhaseHooks::PhaseHooks() : _state(std::make_shared<State>()) {}

PhaseHook PhaseHooks::Add(FramePhase phase, std::function<void()> hook) {
  auto& entries = _state->phases[IndexOf(phase)];
  auto entry = std::make_unique<Entry>();
  entry->run = std::move(hook);
  entries.push_back(std::move(entry));
  return PhaseHook(_state, entries.back().get());
}

void PhaseHooks::Run(FramePhase phase) {
  auto& entries = _state->phases[IndexOf(phase)];
  // Removed entries go once the phase is over, also when a hook throws: one of them may be running.
  struct EndOfRun {
    std::vector<std::unique_ptr<Entry>>& entries;
    ~EndOfRun() {
      std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed.load(); });
    }
  } endOfRun{entries};
  for (std::size_t i = 0, count = entries.size(); i < count; ++i) {
    Entry& entry = *entries[i];
    if (!entry.removed.load()) entry.run();
  }
}

PhaseHook::PhaseHook(PhaseHook&& other) noexcept
    : _state(std::move(other._state)), _entry(std::exchange(other._entry, nullptr)) {}

PhaseHook& PhaseHook::operator=(PhaseHook&& other) noexcept {
  if (this != &other) {
    Reset();
    _state = std::move(other._state);
    _entry = std::exchange(other._entry, nullptr);
  }
  return *this;
}

void PhaseHook::Reset() {
  // Held while marking: the entry lives as long as the table, which erases it only once it is marked.
  const auto state = std::exchange(_state, {}).lock();
  PhaseHooks::Entry* entry = std::exchange(_entry, nullptr);
  if (state && entry != nullptr) entry->removed.store(true);
}

}  // namespace engine
