/*
 * Runs one GET by lending the HTTP module a Sink that lives on the stack for the length of the
 * call. The module calls back into it: body bytes go on to the FileBodyHandler, progress and abort
 * requests to the TransferShared, and the ending is kept as an outcome that is taken once Transfer
 * has returned. No exception may cross into the module, so body calls turn one into false and keep
 * it, while the other calls that can throw make it the outcome's error.
 */
#include "engine/web/HttpTransfer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "engine/modules/LibraryModule.h"
#include "engine/web/HttpModule.h"
#include "engine/web/HttpStatusText.h"
#include "engine/web/WebErrors.h"

namespace engine::detail {

namespace {

// One transfer's body and shared state as the module sees them; it collects the outcome.
class Sink final : public http_module::TransferSink {
 public:
  Sink(const std::string& url, FileBodyHandler& body, TransferShared& shared)
      : _url(url), _body(body), _shared(shared) {}
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // Moves the result out, so it is called once, after the transfer's end. Validators go along with
  // any HTTP status, but not with an outcome that carries an exception.
  TransferOutcome TakeOutcome() {
    if (!_outcome.storageError) _outcome.validators = std::move(_validators);
    return std::move(_outcome);
  }

  bool IsAbortRequested() const noexcept override { return _shared.IsAbortRequested(); }
  void SetProgress(float progress) noexcept override { _shared.SetProgress(progress); }
  void SetWaker(http_module::Waker* waker) noexcept override {
    // The lambda holds the bare pointer, so the module has to unset the waker with null before
    // destroying it.
    if (waker != nullptr)
      _shared.SetWake([waker] { waker->Wake(); });
    else
      _shared.SetWake({});
  }

  void KeepValidator(http_module::ResponseValidator kind, const char* value) noexcept override {
    // A repeated header replaces the value kept before, so the last one counts. Copying the text
    // may throw, hence Settle.
    Settle(
        [&] { (kind == http_module::ResponseValidator::ETag ? _validators.etag : _validators.lastModified) = value; });
  }
  void AnnounceBodySize(std::uint64_t size) noexcept override { _announcedSize = size; }
  bool WriteBody(const char* data, std::size_t size) noexcept override {
    return Store([&] {
      // The file is created by the first piece, not at the start, so a transfer that fails before
      // any body byte leaves none behind. Without an announced size, Open gets an empty optional.
      if (!_body.IsOpen()) _body.Open(_announcedSize);
      _body.Write(data, size);
    });
  }
  bool FlushBody() noexcept override {
    return Store([&] { _body.Flush(); });
  }
  bool CompleteBody() noexcept override {
    return Store([&] {
      // With an empty body WriteBody was never called, so the file is created here.
      if (!_body.IsOpen()) _body.Open(_announcedSize);
      _body.Finish();
    });
  }
  void AbortBody() noexcept override { _body.Abort(); }

  void End(std::int64_t responseCode, const char* error) noexcept override {
    Settle([&] { _outcome = {responseCode, error, nullptr}; });
  }
  void EndWithErrorStatus(std::int64_t status, const char* reason) noexcept override {
    Settle([&] { _outcome = {status, HttpErrorText(status, reason), nullptr}; });
  }
  // Needs no Settle: copying an exception_ptr does not throw.
  void EndWithStorageFailure() noexcept override { _outcome = {0, {}, _storageError}; }
  void EndWithClientFailure(http_module::ClientFailure failure, const char* detail) noexcept override {
    // The throws below never leave this method: Settle catches them and stores them as the
    // outcome's error.
    Settle([&] {
      switch (failure) {
        case http_module::ClientFailure::CannotStart:
          throw WebAccessError("The HTTP client cannot start");
        case http_module::ClientFailure::InvalidAddress:
          throw HttpRequestError("Not a valid address: " + _url);
        case http_module::ClientFailure::Internal:
          throw WebAccessError(std::string("The HTTP client failed: ") + detail);
      }
    });
  }

 private:
  // Runs a body operation, keeping what it throws for EndWithStorageFailure.
  template <typename Operation>
  bool Store(Operation operation) noexcept {
    try {
      operation();
      return true;
    } catch (...) {
      _storageError = std::current_exception();
      return false;
    }
  }

  // Sets the outcome; what `settle` throws, a failure of the client or of the text's allocation, is the
  // outcome's error for the request's owner.
  template <typename Settlement>
  void Settle(Settlement settle) noexcept {
    try {
      settle();
    } catch (...) {
      _outcome = {0, {}, std::current_exception()};
    }
  }

  // The references are borrowed from RunHttpTransfer's caller, so a Sink must not outlive that
  // call.
  const std::string& _url;
  FileBodyHandler& _body;
  TransferShared& _shared;
  std::optional<std::uint64_t> _announcedSize;
  std::exception_ptr _storageError;
  HttpValidators _validators;
  TransferOutcome _outcome;
};

std::int64_t TimeoutMilliseconds(Seconds timeout) {
  if (timeout <= Seconds(0)) return 0;
  // A positive limit below one millisecond would be cut to 0, which the module takes as no limit
  // at all; the minimum of 1 keeps it a limit.
  return std::max<std::int64_t>(1, std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count());
}

}  // namespace

TransferOutcome RunHttpTransfer(const std::string& url, FileBodyHandler& body, Seconds timeout,
                                const HttpValidators& conditions, TransferShared& shared) {
  http_module::Client* client = nullptr;
  try {
    client =
        &ModuleInterface<http_module::Client>(http_module::kName, http_module::kEntry, http_module::kInterfaceVersion);
  } catch (const ModuleError& error) {
    return {
        0, {}, std::make_exception_ptr(WebAccessError(std::string("The HTTP client cannot start: ") + error.what()))};
  }
  Sink sink(url, body, shared);
  client->Transfer(url.c_str(), TimeoutMilliseconds(timeout), conditions.etag.c_str(), conditions.lastModified.c_str(),
                   sink);
  return sink.TakeOutcome();
}

}  // namespace engine::detail
