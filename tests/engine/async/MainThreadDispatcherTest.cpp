/*
 * Covers a queue that takes actions from any thread and runs them on the main thread when
 * RunPending is called, here the thread that builds the dispatcher. The tests post actions that
 * append numbers to a vector and then compare the vector with the expected order after one or more
 * calls. They cover posting from several threads, posting from within an action, and an action
 * that throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/diagnostics/Log.h"

namespace engine {
namespace {

TEST(MainThreadDispatcherTest, PostsFromSeveralThreadsRunOnTheMainThreadInPostingOrder) {
  constexpr int kThreads = 4;
  constexpr int kPostsEach = 300;
  MainThreadDispatcher dispatcher;
  // Needs no lock although several threads post: the actions that write to it run inside
  // RunPending on the test's thread.
  std::vector<std::vector<int>> ranPerThread(kThreads);
  int ranOffMainThread = 0;
  std::atomic<int> postersOnMainThread{0};
  std::atomic<int> postersDone{0};

  std::vector<std::thread> posters;
  for (int thread = 0; thread < kThreads; ++thread) {
    posters.emplace_back([&, thread] {
      if (dispatcher.IsMainThread()) ++postersOnMainThread;
      for (int post = 0; post < kPostsEach; ++post) {
        dispatcher.Post([&, thread, post] {
          ranPerThread[thread].push_back(post);
          if (!dispatcher.IsMainThread()) ++ranOffMainThread;
        });
      }
      ++postersDone;
    });
  }
  // Running while the others post: each batch takes what was posted so far.
  while (postersDone < kThreads) dispatcher.RunPending();
  for (std::thread& poster : posters) poster.join();
  // Posts may have arrived after the last batch in the loop took its share, and this call runs
  // that remainder.
  dispatcher.RunPending();

  EXPECT_TRUE(dispatcher.IsMainThread());
  EXPECT_EQ(postersOnMainThread, 0);
  EXPECT_EQ(ranOffMainThread, 0);
  std::vector<int> inOrder(kPostsEach);
  for (int post = 0; post < kPostsEach; ++post) inOrder[post] = post;
  // Order is compared per posting thread, 0 to 299 for each, because how the threads' posts
  // interleave differs from run to run.
  for (int thread = 0; thread < kThreads; ++thread) EXPECT_EQ(ranPerThread[thread], inOrder) << "thread " << thread;
}

TEST(MainThreadDispatcherTest, ActionsPostedWhileRunningWaitForTheNextCall) {
  MainThreadDispatcher dispatcher;
  std::vector<int> ran;
  dispatcher.Post([&] {
    ran.push_back(1);
    // Posted during the first call, so 3 comes after 2 and only in the second call.
    dispatcher.Post([&] { ran.push_back(3); });
  });
  dispatcher.Post([&] { ran.push_back(2); });

  dispatcher.RunPending();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  dispatcher.RunPending();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcherTest, ThrowingActionIsLoggedAndTheRestStillRun) {
  LogCapture capture;
  MainThreadDispatcher dispatcher;
  std::vector<int> ran;
  dispatcher.Post([&] { ran.push_back(1); });
  // Sits between two working actions, so the 2 in the result shows the batch went on after the
  // throw.
  dispatcher.Post([] { throw std::runtime_error("action broke"); });
  dispatcher.Post([&] { ran.push_back(2); });

  dispatcher.RunPending();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "action broke"));
}

}  // namespace
}  // namespace engine
