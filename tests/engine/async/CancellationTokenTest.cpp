/*
 * Exercises cancellation without an engine: a source hands out tokens, callbacks are registered
 * through a token, and cancelling the source runs them on the cancelling thread. A registration
 * object controls its callback's life, so the tests keep registrations in variables or vectors for
 * as long as the callback should stay registered. The later tests bring in threads to cover
 * disposal during a running callback and several cancels at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/diagnostics/Log.h"

namespace engine {
namespace {

TEST(CancellationTokenTest, StateFollowsTheSource) {
  // The two flags are separate: a live source can be cancelled but has not been, while a token
  // without a source is neither.
  struct Case {
    const char* name;
    std::function<CancellationToken()> makeToken;
    bool canceled;
    bool canBeCanceled;
  };
  const Case cases[] = {
      {"no source", [] { return CancellationToken(); }, false, false},
      {"live source", [] { return CancellationSource().Token(); }, false, true},
      {"cancelled source",
       [] {
         CancellationSource source;
         source.Cancel();
         return source.Token();
       },
       true, true},
      {"released source",
       [] {
         // Releasing first cuts the source off, so the Cancel that follows has no effect and the
         // token reports that it can't be cancelled.
         CancellationSource source;
         source.Release();
         source.Cancel();
         return source.Token();
       },
       false, false},
      {"source cancelled, then released",
       [] {
         CancellationSource source;
         // In this order the cancellation came first and outlives the release, so both flags stay
         // true.
         source.Cancel();
         source.Release();
         return source.Token();
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CancellationToken token = c.makeToken();
    EXPECT_EQ(token.IsCancellationRequested(), c.canceled);
    EXPECT_EQ(token.CanBeCanceled(), c.canBeCanceled);
    if (c.canceled) {
      try {
        token.ThrowIfCancellationRequested();
        ADD_FAILURE() << "no OperationCanceledError thrown";
      } catch (const OperationCanceledError& error) {
        EXPECT_STREQ(error.what(), "The operation was canceled.");
      }
    } else {
      EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    }
  }
}

TEST(CancellationTokenTest, CallbacksRunOnceInRegistrationOrderOnTheCancellingThread) {
  CancellationSource source;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  // Keeps the registrations alive until the cancel; dropping one at the end of its loop pass would
  // remove its callback.
  std::vector<CancellationRegistration> registrations;
  for (int id = 1; id <= 3; ++id) {
    // The id is captured by value because the loop variable changes and is gone by the time the
    // callback runs.
    registrations.push_back(source.Token().Register([&, id] {
      order.push_back(id);
      threads.push_back(std::this_thread::get_id());
    }));
  }

  std::thread::id canceller;
  std::thread worker([&] {
    canceller = std::this_thread::get_id();
    source.Cancel();
  });
  worker.join();
  // A second cancel must not run the callbacks again, which would make the order 1, 2, 3, 1, 2, 3.
  source.Cancel();

  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(threads, (std::vector<std::thread::id>(3, canceller)));
  EXPECT_TRUE(source.IsCancellationRequested());
}

TEST(CancellationTokenTest, RegistrationAfterCancellationRunsAtOnceOnTheRegisteringThread) {
  CancellationSource source;
  std::thread([&] { source.Cancel(); }).join();

  std::optional<std::thread::id> ranOn;
  CancellationRegistration registration = source.Token().Register([&] { ranOn = std::this_thread::get_id(); });
  // An empty optional compares unequal to a thread id, so this also fails if the callback did not
  // run during Register.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(CancellationTokenTest, DisposedOrReleasedCallbacksNeverRun) {
  CancellationSource source;
  std::vector<const char*> ran;
  CancellationRegistration disposed = source.Token().Register([&] { ran.push_back("disposed"); });
  {
    CancellationRegistration destroyed = source.Token().Register([&] { ran.push_back("destroyed"); });
  }
  CancellationRegistration overwritten = source.Token().Register([&] { ran.push_back("overwritten"); });
  CancellationRegistration moved = source.Token().Register([&] { ran.push_back("moved"); });
  disposed.Dispose();
  // The assignment drops the callback that the target held and takes over the other one, which
  // stays registered under its new owner. That leaves one of the four callbacks to run.
  overwritten = std::move(moved);
  source.Cancel();
  EXPECT_EQ(ran, (std::vector<const char*>{"moved"}));

  CancellationSource released;
  bool ranAfterRelease = false;
  CancellationRegistration before = released.Token().Register([&] { ranAfterRelease = true; });
  released.Release();
  // Registers on a source already released, so neither the callback from before the release nor
  // this one may run.
  CancellationRegistration after = released.Token().Register([&] { ranAfterRelease = true; });
  released.Cancel();
  EXPECT_FALSE(ranAfterRelease);
}

TEST(CancellationTokenTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
  LogCapture capture;
  CancellationSource source;
  int ran = 0;
  CancellationRegistration first = source.Token().Register([&] { ++ran; });
  // Registered between two counting callbacks, so a count of 2 shows that the one after the throw
  // was reached as well.
  CancellationRegistration failing = source.Token().Register([] { throw std::runtime_error("callback broke"); });
  CancellationRegistration last = source.Token().Register([&] { ++ran; });
  source.Cancel();

  EXPECT_EQ(ran, 2);
  EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "callback broke"));
}

TEST(CancellationTokenTest, DisposeWaitsForItsCallbackRunningOnAnotherThread) {
  CancellationSource source;
  // Atomic because one thread writes these flags while the other reads them with no join in
  // between.
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  CancellationRegistration registration = source.Token().Register([&] {
    started = true;
    // Long enough that a Dispose which does not wait returns well before this ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished = true;
  });
  std::thread canceller([&] { source.Cancel(); });
  while (!started) std::this_thread::yield();

  registration.Dispose();
  // Checked before the join, since joining would wait for the callback anyway and hide a Dispose
  // that returned early.
  EXPECT_TRUE(finished);
  canceller.join();
}

TEST(CancellationTokenTest, DisposeFromInsideItsOwnCallbackReturnsAtOnce) {
  for (const bool onAnotherThread : {false, true}) {
    SCOPED_TRACE(onAnotherThread ? "cancelled on another thread" : "cancelled here");
    CancellationSource source;
    // The callback refers to its own registration, so the variable has to exist before Register
    // returns the value to put in it.
    std::optional<CancellationRegistration> registration;
    bool disposed = false;
    registration = source.Token().Register([&] {
      // Waiting here for the running callback to end would mean waiting for itself, a deadlock.
      // The wait applies only to a Dispose from another thread.
      registration->Dispose();
      disposed = true;
    });
    if (onAnotherThread) {
      std::thread([&] { source.Cancel(); }).join();
    } else {
      source.Cancel();
    }
    EXPECT_TRUE(disposed);
  }
}

TEST(CancellationTokenTest, ConcurrentCancelsWhileRegisteringRunEachCallbackAtMostOnce) {
  constexpr int kCallbacks = 200;
  CancellationSource source;
  // The braces start every counter at zero. The counters are atomic because a callback may run on
  // a cancelling thread or, once cancellation has happened, on the registering one.
  std::array<std::atomic<int>, kCallbacks> runs{};
  std::vector<CancellationRegistration> kept;
  std::atomic<bool> go{false};
  std::vector<std::thread> cancellers;
  for (int i = 0; i < 4; ++i) {
    cancellers.emplace_back([&] {
      while (!go) std::this_thread::yield();
      source.Cancel();
    });
  }
  for (int i = 0; i < kCallbacks; ++i) {
    // With 200 callbacks the cancellers are let go at i = 50, so callbacks 0 to 49 are registered
    // before any cancel and the remaining 150 compete with the four threads.
    if (i == kCallbacks / 4) go = true;
    // For an odd i the registration is destroyed at the end of this pass, which is what disposes
    // it.
    CancellationRegistration registration = source.Token().Register([&runs, i] { ++runs[i]; });
    // Every other one is disposed at once; it may have run already, but never twice.
    if (i % 2 == 0) kept.push_back(std::move(registration));
  }
  // Joining all four first matters: until then a cancel may still be running callbacks, and the
  // counts would not be final.
  for (std::thread& canceller : cancellers) canceller.join();

  for (int i = 0; i < kCallbacks; ++i) {
    if (i % 2 == 0) {
      // A kept callback runs exactly once whichever side wins: through the cancel if it was
      // registered in time, otherwise at once inside Register.
      EXPECT_EQ(runs[i], 1) << "kept callback " << i;
    } else {
      EXPECT_LE(runs[i], 1) << "disposed callback " << i;
    }
  }
}

}  // namespace
}  // namespace engine
