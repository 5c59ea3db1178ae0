/*
 * Turns an asynchronous web request into a blocking call: the finish callback sets a flag under a
 * mutex, and the calling thread sleeps on a condition variable until it sees that flag.
 */
#include "catalog/remote/BlockingFetch.h"

#include <condition_variable>
#include <mutex>

#include "engine/web/FileBodyHandler.h"
#include "engine/web/WebRequest.h"

FileRemovedAtEnd::~FileRemovedAtEnd() {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

FetchOutcome FetchToFile(const std::string& url, const std::filesystem::path& body,
                         const engine::HttpValidators& conditions, engine::Seconds timeout) {
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
  engine::WebRequest request(url);
  request.SetFileBodyHandler(engine::FileBodyHandler(body, true));
  request.SetConditions(conditions);
  request.SetTimeout(timeout);
  request.SetOnFinished([&] {
    const std::lock_guard lock(mutex);
    finished = true;
    // Notified while the lock is held, so the waiter cannot wake, return and destroy `ended` on
    // its stack during this call.
    ended.notify_all();
  });
  request.Send();
  {
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return finished; });
  }
  request.Release();
  (void)request.State();  // raises what storing the body raised
  return {request.ResponseCode(), request.Error(), request.ResponseValidators()};
}
