#pragma once

#include <gtest/gtest.h>

#include "engine/async/FrameScheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/time/TimeTypes.h"
#include "support/TestWorld.h"

namespace engine {

// A bare engine of its own, whose data folder nothing is written to: what awaitables need to find a
// scheduler, and nothing that logs or captures.
inline ApplicationPaths SchedulerTestPaths(const TempDir& folder) {
  ApplicationPaths paths;
  paths.identifier = "test.addon.catalog";
  paths.persistentDataPath = folder.path() / "data";
  return paths;
}

// The scheduler of a running engine, driven by the test as the engine's loop drives it.
class SchedulerTest : public ::testing::Test {
 protected:
  // One whole frame at the given clock readings.
  void Frame(Seconds scaledNow, Seconds unscaledNow) {
    scheduler.BeginFrame(scaledNow, unscaledNow);
    scheduler.RunContinuations();
    scheduler.RunTimed();
  }
  // A frame in which neither clock moves.
  void Frame() { Frame(scheduler.ScaledNow(), scheduler.UnscaledNow()); }

  TempDir folder;
  Engine engine{SchedulerTestPaths(folder), 1};
  FrameScheduler& scheduler = engine.scheduler();
};

}  // namespace engine
