#pragma once

#include <atomic>
#include <optional>

#include "engine/runtime/Engine.h"

// Steps an engine on the virtual clock at a fixed frame rate: a bounded number of frames as fast as the
// machine allows unless paced, or, without a bound, paced in real time until `stop` is raised. Frames that
// wait on off-thread work (a copy) are paced in real time either way, so the work takes its real time.
class HeadlessRunner {
 public:
  static constexpr double kFramesPerSecond = 60;
  // The longest run, in seconds of the clock, that keeps every millisecond count of it within the
  // engine's 32-bit milliseconds (about 24 days): a bound for the run's length, its pictures and its script.
  static constexpr double kLongestRunSeconds = 1'000'000;

  HeadlessRunner(engine::Engine& engine, const std::atomic<bool>& stop) : _engine(engine), _stop(stop) {}

  void Run(std::optional<long long> frames, bool paced);

 private:
  engine::Engine& _engine;
  const std::atomic<bool>& _stop;
};
