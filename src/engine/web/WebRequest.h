#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/time/TimeTypes.h"
#include "engine/web/FileBodyHandler.h"
#include "engine/web/HttpValidators.h"

namespace engine {

namespace detail {
class TransferShared;
}

enum class WebRequestState { Created, InProgress, Done };

// Whether a location is an http:// or https:// address (scheme in any case).
bool IsHttpLocation(const std::string& location);

// A GET of one location whose body goes to a file. Locations: http:// and https:// addresses (libcurl), and
// file:// addresses or plain paths, copied with the fastest means the OS offers. The transfer runs on a
// worker thread of its own; the owner — the main thread — only polls it.
//
// Error texts: the fixed phrases of detail::TransferErrorText for transport failures (response code 0);
// "HTTP/1.1 <code> <reason>" for a response of 400 or above, whose body is not stored; a missing local file
// answers 404 the same way. A body whose handler expected another digest ends with the receive phrase,
// followed by the location and both digests. A failure to store the body is not an error text but an error
// raised by State().
class WebRequest {
 public:
  static std::unique_ptr<WebRequest> Get(std::string location);

  explicit WebRequest(std::string location);
  // Releases.
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Required before Send; throws std::logic_error after it.
  void SetFileBodyHandler(FileBodyHandler handler);
  // Bounds a whole http(s) transfer; 0 (the default) means no bound. Independently, connecting may take
  // 30 s and a connection that receives nothing for 60 s fails with "Request timeout".
  void SetTimeout(Seconds timeout) { _timeout = timeout; }
  // Asks an http(s) server for the body only when it differs from the one these validators name; an
  // unchanged body then answers 304 with an empty body file. Before Send; other locations ignore them.
  void SetConditions(HttpValidators conditions) { _conditions = std::move(conditions); }
  // Called on the worker once the transfer has ended, whichever way (to wake a loop waiting for it). Before Send.
  void SetOnFinished(std::function<void()> onFinished) { _onFinished = std::move(onFinished); }

  // Starts the transfer. Throws HttpRequestError for a location of another scheme or a second Send,
  // WebAccessError when no worker can be started, std::logic_error without a file body handler.
  void Send();

  // Done once the transfer ended, whichever way. When it ended because the body could not be stored, throws
  // that storage error (engine/web/WebErrors.h), at each call.
  WebRequestState State() const;
  // 0 to 1.
  float DownloadProgress() const;
  // Empty while in progress and after a good transfer.
  std::string Error() const;
  // 0 while in progress and when no complete response arrived.
  std::int64_t ResponseCode() const;
  // What the response named its body by, once Done; empty for other locations.
  HttpValidators ResponseValidators() const;

  // Asks the worker to stop; it ends with "Request aborted" and, if asked to, removes the body's file.
  // Returns at once.
  void Abort();
  // Aborts a running transfer, waits for its worker to end and closes the body's file. Until then the file
  // stays locked, so its owner can move it into place or remove it before anyone takes it for abandoned.
  // Idempotent.
  void Release();

 private:
  std::string _location;
  std::optional<FileBodyHandler> _handler;
  Seconds _timeout{0};
  HttpValidators _conditions;
  std::function<void()> _onFinished;
  WebRequestState _sentState = WebRequestState::Created;
  std::shared_ptr<detail::TransferShared> _shared;
  std::thread _worker;
};

}  // namespace engine
