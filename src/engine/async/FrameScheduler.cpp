#include "engine/async/FrameScheduler.h"

#include "engine/async/CancellationToken.h"
#include "engine/async/WaitingCoroutine.h"
#include "engine/diagnostics/CallbackGuard.h"
#include "engine/diagnostics/Log.h"

namespace engine {

namespace {

// Enough for coroutines that wait once or twice more while unwinding; one that keeps waiting is given up.
constexpr int kShutdownRounds = 8;

// The keys due by `now`, taken before anything runs so that entries added while running wait their turn.
template <class Map>
std::vector<typename Map::key_type> KeysDueBy(const Map& entries, Seconds now) {
  std::vector<typename Map::key_type> due;
  for (auto it = entries.begin(); it != entries.end() && it->first.first <= now; ++it) due.push_back(it->first);
  return due;
}

}  // namespace

FrameScheduler::FrameScheduler() = default;

FrameScheduler::~FrameScheduler() { Shutdown(); }

void FrameScheduler::BeginFrame(Seconds scaledNow, Seconds unscaledNow) {
  _scaledNow = scaledNow;
  _unscaledNow = unscaledNow;
  // Waits begun later in this frame, by the start and update callbacks before the continuations, belong to
  // the next frame.
  for (Waiting& waiting : std::exchange(_nextFrame, {})) _nextFrameDue.push_back(std::move(waiting));
  _frameBegun = true;
}

void FrameScheduler::RunContinuations() {
  // Driven without BeginFrame, each call counts as a frame of its own.
  if (!std::exchange(_frameBegun, false))
    for (Waiting& waiting : std::exchange(_nextFrame, {})) _nextFrameDue.push_back(std::move(waiting));
  for (const Waiting& waiting : std::exchange(_nextFrameDue, {})) Wake(waiting);
  for (const DueKey& key : KeysDueBy(_unscaledWaits, _unscaledNow)) {
    if (auto entry = _unscaledWaits.extract(key)) Wake(entry.mapped());
  }
  _dispatcher.RunPending();
  std::erase_if(_handedToDispatcher, [](const Waiting& waiting) { return !waiting->IsPending(); });
}

void FrameScheduler::RunTimed() {
  for (const DueKey& key : KeysDueBy(_scaledTimers, _scaledNow)) {
    auto entry = _scaledTimers.extract(key);
    if (!entry) continue;  // cancelled by a timer that ran before it
    ScaledTimer& timer = entry.mapped();
    if (timer.waiting) {
      Wake(timer.waiting);
    } else {
      RunGuarded(timer.action, [] { return "Unhandled exception in a timed callback"; });
    }
  }
}

TimerHandle FrameScheduler::ScheduleScaled(Seconds delay, std::function<void()> action) {
  const DueKey key = NextKey(_scaledNow + delay);
  _scaledTimers.emplace(key, ScaledTimer{std::move(action), nullptr});
  return TimerHandle(key);
}

void FrameScheduler::Cancel(TimerHandle timer) { _scaledTimers.erase(timer._key); }

void FrameScheduler::Shutdown() {
  for (int round = 0; round < kShutdownRounds; ++round) {
    std::vector<Waiting> waiting = TakeAllWaiting();
    if (waiting.empty()) return;
    for (const Waiting& coroutine : waiting) coroutine->ResumeCanceled();
  }
  std::vector<Waiting> stuck = TakeAllWaiting();
  if (stuck.empty()) return;
  Log::Error("FrameScheduler: {} coroutines still wait after {} rounds of shutdown; they are abandoned", stuck.size(),
             kShutdownRounds);
  for (const Waiting& coroutine : stuck) coroutine->Abandon();
}

void FrameScheduler::WaitNextFrame(const Waiting& waiting, const CancellationToken& token) {
  _nextFrame.push_back(waiting);
  // The entry goes with the next frame's batch anyway.
  WakeOnCancel(waiting, token, [] {});
}

void FrameScheduler::WaitUnscaled(Seconds delay, const Waiting& waiting, const CancellationToken& token) {
  const DueKey key = NextKey(_unscaledNow + delay);
  _unscaledWaits.emplace(key, waiting);
  WakeOnCancel(waiting, token, [this, key] { _unscaledWaits.erase(key); });
}

void FrameScheduler::WaitScaled(Seconds delay, const Waiting& waiting, const CancellationToken& token) {
  const DueKey key = NextKey(_scaledNow + delay);
  _scaledTimers.emplace(key, ScaledTimer{nullptr, waiting});
  WakeOnCancel(waiting, token, [this, key] { _scaledTimers.erase(key); });
}

void FrameScheduler::WakeOnCancel(const Waiting& waiting, const CancellationToken& token,
                                  std::function<void()> dropEntry) {
  if (!token.CanBeCanceled()) return;
  // Weak: the queue entry owns the waiting coroutine; a registration owning it too would form a cycle.
  std::weak_ptr<detail::WaitingCoroutine> weak = waiting;
  waiting->WatchCancellation(token.Register([this, weak, dropEntry = std::move(dropEntry)] {
    Waiting strong = weak.lock();
    if (!strong) return;
    strong->MarkCancelRequested();
    _dispatcher.Post([strong, dropEntry] {
      if (!strong->IsPending()) return;
      dropEntry();
      strong->ResumeCanceled();
    });
  }));
}

void FrameScheduler::Wake(const Waiting& waiting) {
  if (!waiting->ResumeUnlessCancelRequested()) _handedToDispatcher.push_back(waiting);
}

std::vector<FrameScheduler::Waiting> FrameScheduler::TakeAllWaiting() {
  std::vector<Waiting> waiting;
  for (std::vector<Waiting>* list : {&_nextFrameDue, &_nextFrame, &_handedToDispatcher}) {
    for (Waiting& coroutine : std::exchange(*list, {})) {
      if (coroutine->IsPending()) waiting.push_back(std::move(coroutine));
    }
  }
  for (auto& [key, coroutine] : std::exchange(_unscaledWaits, {})) waiting.push_back(std::move(coroutine));
  for (auto& [key, timer] : std::exchange(_scaledTimers, {})) {
    if (timer.waiting) waiting.push_back(std::move(timer.waiting));
  }
  return waiting;
}

}  // namespace engine
