#pragma once

#include "engine/async/Task.h"
#include "support/TestWorld.h"

namespace ads_test {

// Unscaled seconds stepped, a frame at a time, until `task` completed; gives up after `limit`.
inline double UnscaledSecondsUntilDone(TestWorld& world, const engine::Task<>& task, double limit = 60) {
  const engine::Seconds start = world.engine().clock().unscaledTime();
  while (!task.IsCompleted() && world.engine().clock().unscaledTime() - start < engine::Seconds(limit)) world.Step();
  return (world.engine().clock().unscaledTime() - start).count();
}

}  // namespace ads_test
