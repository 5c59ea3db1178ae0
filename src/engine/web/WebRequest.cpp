/*
 * Runs one download on its own thread while the owner polls for the result. Send chooses the HTTP
 * or the local file transfer by the location's scheme, and the worker publishes its outcome
 * through the shared TransferShared, which the polling methods read once it is done. The body
 * handler must be set before Send, and Release joins the worker before it closes the handler.
 */
#include "engine/web/WebRequest.h"

#include <fmt/format.h>

#include <regex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/web/HttpTransfer.h"
#include "engine/web/LocalFileTransfer.h"
#include "engine/web/TransferShared.h"
#include "engine/web/WebErrors.h"

namespace engine {

namespace {

bool HasOtherScheme(const std::string& location) {
  static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
  return std::regex_search(location, scheme) && !location.starts_with("file://");
}

}  // namespace

bool IsHttpLocation(const std::string& location) {
  static const std::regex http("^https?://", std::regex::icase);
  return std::regex_search(location, http);
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string location) {
  return std::make_unique<WebRequest>(std::move(location));
}

WebRequest::WebRequest(std::string location)
    : _location(std::move(location)), _shared(std::make_shared<detail::TransferShared>()) {}

WebRequest::~WebRequest() { Release(); }

void WebRequest::SetFileBodyHandler(FileBodyHandler handler) {
  if (_sentState != WebRequestState::Created)
    throw std::logic_error("A request keeps its file body handler once it is sent: " + _location);
  _handler.emplace(std::move(handler));
}

void WebRequest::Send() {
  if (_sentState != WebRequestState::Created) throw HttpRequestError("A request is sent only once: " + _location);
  const bool http = IsHttpLocation(_location);
  if (!http && HasOtherScheme(_location)) throw HttpRequestError("Unsupported location: " + _location);
  if (!_handler) throw std::logic_error("A request needs a file body handler before it is sent: " + _location);
  try {
    // The handler stays here, so its file stays locked until the release, after the worker has ended.
    _worker = std::thread([shared = _shared, location = _location, timeout = _timeout, http, body = &*_handler,
                           conditions = _conditions, onFinished = _onFinished] {
      detail::TransferOutcome outcome =
          http ? detail::RunHttpTransfer(location, *body, timeout, conditions, *shared)
               : detail::RunLocalFileTransfer(detail::LocalPathOfLocation(location), *body, *shared);
      // A body that is not the file it should be was not received, however whole it came.
      if (outcome.error.empty() && !outcome.storageError)
        if (const auto mismatch = body->Mismatch())
          outcome = {0,
                     fmt::format("{}: {} {}: {}", detail::TransferErrorText::kReceiveFailed, location,
                                 detail::TransferErrorText::kNotTheExpectedFile, *mismatch),
                     nullptr};
      // The outcome is published before the callback runs, so a loop woken by it can already read
      // the result.
      shared->Finish(std::move(outcome));
      if (onFinished) onFinished();
    });
  } catch (const std::system_error& error) {
    throw WebAccessError(std::string("Cannot start a transfer worker: ") + error.what());
  }
  // Reached only when the thread has started: a refused or failed Send leaves the state at
  // Created, so the handler can still be set and Send called again.
  _sentState = WebRequestState::InProgress;
}

WebRequestState WebRequest::State() const {
  // The stored state never becomes Done; that is derived from the shared flag at each call.
  if (_sentState != WebRequestState::InProgress || !_shared->IsDone()) return _sentState;
  const auto outcome = _shared->Outcome();
  if (outcome.storageError) std::rethrow_exception(outcome.storageError);
  return WebRequestState::Done;
}

float WebRequest::DownloadProgress() const { return _shared->Progress(); }

std::string WebRequest::Error() const { return _shared->IsDone() ? _shared->Outcome().error : std::string(); }

std::int64_t WebRequest::ResponseCode() const { return _shared->IsDone() ? _shared->Outcome().responseCode : 0; }

HttpValidators WebRequest::ResponseValidators() const {
  return _shared->IsDone() ? _shared->Outcome().validators : HttpValidators{};
}

void WebRequest::Abort() { _shared->RequestAbort(); }

// Before Send and after an earlier join the worker is not joinable, so the call does nothing. It
// must not run on the worker itself, for example from the finish callback, because a thread cannot
// join itself.
void WebRequest::Release() {
  if (!_worker.joinable()) return;
  if (!_shared->IsDone()) _shared->RequestAbort();
  _worker.join();
  // Closed only after the join, because the worker writes through a plain pointer to this handler.
  // Send refuses to start without one, so it is present here.
  _handler->Close();
}

}  // namespace engine
