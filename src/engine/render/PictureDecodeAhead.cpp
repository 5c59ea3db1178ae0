/*
 * Passes picture decodes between the main thread and one worker through a list guarded by a single
 * mutex. Request appends a job, Work marks the first unstarted one and decodes it with the mutex
 * released, and Take removes it with its pixels or its exception. A job being decoded is not
 * erased until it is done, so the worker's iterator stays valid while unlocked.
 */
#include "engine/render/PictureDecodeAhead.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

PictureDecodeAhead::~PictureDecodeAhead() {
  {
    const std::lock_guard lock(_mutex);
    // Set under the mutex so the worker cannot test its condition, miss the change and then sleep
    // through the notify. A decode in progress still runs to its end before the join returns.
    _stopping = true;
  }
  _changed.notify_all();
  if (_thread.joinable()) _thread.join();
}

void PictureDecodeAhead::Request(const std::shared_ptr<const Texture>& texture, const Object& requester) {
  {
    const std::lock_guard lock(_mutex);
    const auto asked = std::find_if(_jobs.begin(), _jobs.end(), [&](const Job& job) { return job.texture == texture; });
    // A page made anew in place of a gone one asks again for what the gone one asked for.
    if (asked != _jobs.end() && !Exists(asked->requester.lock())) asked->requester = requester.weak_from_this();
    if (asked != _jobs.end() || _jobs.size() >= kPending) return;
    Job& job = _jobs.emplace_back();
    job.texture = texture;
    job.requester = requester.weak_from_this();
  }
  if (!_thread.joinable()) _thread = std::thread([this] { Work(); });
  _changed.notify_all();
}

ModulePtr<DecodedPicture> PictureDecodeAhead::Take(const Texture& texture) {
  std::unique_lock lock(_mutex);
  const auto job = std::find_if(_jobs.begin(), _jobs.end(),
                                [&](const Job& candidate) { return candidate.texture.get() == &texture; });
  if (job == _jobs.end()) return nullptr;
  if (!job->started) {
    _jobs.erase(job);
    return nullptr;
  }
  _changed.wait(lock, [&] { return job->done; });
  auto pixels = std::move(job->pixels);
  const auto error = job->error;
  _jobs.erase(job);
  lock.unlock();
  if (error) std::rethrow_exception(error);
  return pixels;
}

void PictureDecodeAhead::DropOrphans() {
  // Declared outside the locked scope, so the dropped jobs are destroyed after the mutex is
  // released.
  std::list<Job> dropped;
  {
    const std::lock_guard lock(_mutex);
    for (auto job = _jobs.begin(); job != _jobs.end();) {
      // Taken before the splice, which moves the node into the other list; advancing from it
      // afterwards would walk that list.
      const auto next = std::next(job);
      if (!(job->started && !job->done) && !Exists(job->requester.lock())) dropped.splice(dropped.end(), _jobs, job);
      job = next;
    }
  }
}

std::size_t PictureDecodeAhead::pending() const {
  const std::lock_guard lock(_mutex);
  return _jobs.size();
}

void PictureDecodeAhead::Work() {
  std::unique_lock lock(_mutex);
  while (true) {
    auto job = _jobs.end();
    _changed.wait(lock, [&] {
      job = std::find_if(_jobs.begin(), _jobs.end(), [](const Job& candidate) { return !candidate.started; });
      return _stopping || job != _jobs.end();
    });
    if (_stopping) return;
    job->started = true;
    const Texture* texture = job->texture.get();
    lock.unlock();
    ModulePtr<DecodedPicture> pixels;
    std::exception_ptr error;
    try {
      pixels = texture->Decode();
    } catch (...) {
      // An exception leaving the thread's function would end the program, so it is kept for Take
      // to rethrow to its caller.
      error = std::current_exception();
    }
    lock.lock();
    job->pixels = std::move(pixels);
    job->error = error;
    job->done = true;
    _changed.notify_all();
  }
}

}  // namespace engine
