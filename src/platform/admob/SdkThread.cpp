/*
 * Runs posted work on one thread from a queue sorted by due time and a sequence number. Post adds
 * an entry and wakes Run, which sleeps until the first entry is due. One mutex guards the queue
 * and the flags, and it is released while work runs so that the work can post more.
 */
#include "platform/admob/SdkThread.h"

#include <algorithm>
#include <exception>

#include "engine/diagnostics/Log.h"

namespace platform::admob {

SdkThread::SdkThread() : _thread([this] { Run(); }) {}

SdkThread::~SdkThread() {
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
}

void SdkThread::Post(std::chrono::milliseconds delay, std::function<void()> work) {
  {
    const std::lock_guard lock(_mutex);
    _queue.emplace(Key{Clock::now() + delay, _nextSequence++}, std::move(work));
  }
  _wake.notify_all();
}

bool SdkThread::WaitUntilIdle(std::chrono::milliseconds timeout) {
  const auto giveUp = Clock::now() + timeout;
  std::unique_lock lock(_mutex);
  while (_running || (!_queue.empty() && _queue.begin()->first.first <= Clock::now())) {
    // Nothing signals _idle when queued work falls due, so the wait is cut into slices of 1 ms and
    // the condition is read again.
    const auto nextCheck = std::min(giveUp, Clock::now() + std::chrono::milliseconds(1));
    _idle.wait_until(lock, nextCheck);
    if (Clock::now() >= giveUp) return false;
  }
  return true;
}

void SdkThread::Run() {
  std::unique_lock lock(_mutex);
  while (!_stopping) {
    if (_queue.empty()) {
      _wake.wait(lock);
      continue;
    }
    const auto first = _queue.begin();
    if (first->first.first > Clock::now()) {
      // An earlier entry posted meanwhile wakes this wait, and the loop then picks the first entry
      // anew.
      _wake.wait_until(lock, first->first.first);
      continue;
    }
    std::function<void()> work = std::move(first->second);
    _queue.erase(first);
    _running = true;
    lock.unlock();
    try {
      work();
    } catch (...) {
      engine::Log::Exception(std::current_exception(), "AdMob SDK callback");
    }
    work = nullptr;  // captured state is released outside the lock as well
    lock.lock();
    _running = false;
    _idle.notify_all();
  }
  // Dropped work may own ads whose handlers log; release it without the lock held.
  auto dropped = std::move(_queue);
  lock.unlock();
}

}  // namespace platform::admob
