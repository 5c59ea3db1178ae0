#pragma once

#include <gtest/gtest.h>

#include "engine/async/FrameScheduler.h"
#include "engine/time/TimeTypes.h"

namespace engine {

// A scheduler made current for the test, driven as the engine's loop drives it.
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

  FrameScheduler scheduler;
  FrameScheduler::Scope scope{scheduler};
};

}  // namespace engine
