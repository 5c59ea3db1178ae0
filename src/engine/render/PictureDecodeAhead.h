#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/modules/ModuleObject.h"
#include "engine/render/PictureDecoder.h"

namespace engine {

class Object;
class Texture;

// Decodes files' pictures on a thread of its own, in the order asked, so that a picture about to be shown (the
// next page of a carousel) is ready when it is first drawn. A request is kept while the object that asked for it
// lives; at most kPending requests, decoded or not, are kept at once and further ones are left out. The thread
// starts with the first request and is joined when this goes. Main thread, but for its own thread.
class PictureDecodeAhead {
 public:
  static constexpr std::size_t kPending = 4;

  PictureDecodeAhead() = default;
  ~PictureDecodeAhead();
  PictureDecodeAhead(const PictureDecodeAhead&) = delete;
  PictureDecodeAhead& operator=(const PictureDecodeAhead&) = delete;

  // Queues the decoding of the file's picture `texture` for `requester`, unless it is asked for already (by a
  // requester now gone, the request passes to this one).
  void Request(const std::shared_ptr<const Texture>& texture, const Object& requester);
  // The pixels decoded for `texture`, waiting while they are being decoded, and the request done with; null when
  // there is no request for it or its decoding has not begun (which it then never does): the caller decodes.
  // Rethrows what the decoding threw.
  ModulePtr<DecodedPicture> Take(const Texture& texture);
  // Lets go of the requests whose requesters are gone or destroyed, except one being decoded.
  void DropOrphans();
  // Requests kept, decoded or not.
  std::size_t pending() const;

 private:
  struct Job {
    std::shared_ptr<const Texture> texture;
    std::weak_ptr<const Object> requester;
    bool started = false;
    bool done = false;
    ModulePtr<DecodedPicture> pixels;
    std::exception_ptr error;
  };

  void Work();

  mutable std::mutex _mutex;
  std::condition_variable _changed;
  std::list<Job> _jobs;  // the order asked; a job's place never moves while its decoding runs
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace engine
