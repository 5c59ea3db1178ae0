#pragma once

#include <cstddef>
#include <cstdint>

// The boundary between the program and the HTTP module (web/curl/), which holds libcurl. The module is
// linked so that it resolves no symbol from the program: everything crossing is a plain type, each side
// reaches the other only through the pure virtual functions below, and no exception crosses (each side
// catches its own). An interface is never deleted through, so none has a public destructor.
namespace engine::http_module {

inline constexpr const char* kName = "addon-http";
// The module's one entry, an engine::ModuleInterfaceEntry<Client> (engine/modules/LibraryModule.h).
inline constexpr const char* kEntry = "addon_http_client";
// Raised with any change to the declarations below.
inline constexpr std::uint32_t kInterfaceVersion = 3;

// Why a transfer could not be run at all.
enum class ClientFailure : std::int32_t {
  CannotStart,     // the HTTP library could not be started
  InvalidAddress,  // the library refused the address
  Internal,        // the module failed on its own; the detail says how
};

// The headers of a response that name its body, for a conditional request later.
enum class ResponseValidator : std::int32_t { ETag, LastModified };

// Called from another thread than the transfer's own, to wake it from a blocking wait.
class Waker {
 public:
  virtual void Wake() noexcept = 0;

 protected:
  ~Waker() = default;
};

// The program's side of one transfer: where the body goes, the progress and abort flag it shares with the
// request's owner, and how it ended. The module reports exactly one end. The body calls return false when
// the body could not be stored; the sink keeps that failure for EndWithStorageFailure. Texts are never null.
class TransferSink {
 public:
  virtual bool IsAbortRequested() const noexcept = 0;
  // `progress` is the share of the body received, from 0 to 1.
  virtual void SetProgress(float progress) noexcept = 0;
  // Until it is unset with null, `waker` is woken when an abort is requested.
  virtual void SetWaker(Waker* waker) noexcept = 0;

  // For each ETag or Last-Modified header of the final response, before its end.
  virtual void KeepValidator(ResponseValidator kind, const char* value) noexcept = 0;

  // Before the first body bytes, when the response says how many follow (Content-Length).
  virtual void AnnounceBodySize(std::uint64_t size) noexcept = 0;
  // Appends body bytes, creating the body's file with the first.
  virtual bool WriteBody(const char* data, std::size_t size) noexcept = 0;
  // Writes out what the body still holds, keeping all that arrived for the body's owner.
  virtual bool FlushBody() noexcept = 0;
  // Makes the body a complete file on the disk; an empty body is still a file.
  virtual bool CompleteBody() noexcept = 0;
  // Gives up the body, removing its file when its owner asked for that.
  virtual void AbortBody() noexcept = 0;

  // Ends with `responseCode` (0 for a transport failure) and `error`, one of engine::detail::TransferErrorText
  // or the library's own text, empty for success.
  virtual void End(std::int64_t responseCode, const char* error) noexcept = 0;
  // Ends with a response of status 400 or above and the reason phrase of its status line, maybe empty.
  virtual void EndWithErrorStatus(std::int64_t status, const char* reason) noexcept = 0;
  // Ends with the failure of a body call that returned false.
  virtual void EndWithStorageFailure() noexcept = 0;
  virtual void EndWithClientFailure(ClientFailure failure, const char* detail) noexcept = 0;

 protected:
  ~TransferSink() = default;
};

// What the module offers.
class Client {
 public:
  // Runs one GET of `url` on the calling (worker) thread, through libcurl's multi interface, storing the body
  // of a response below 400. `timeoutMilliseconds` bounds the whole transfer; 0 means none. A non-empty
  // `ifNoneMatch` or `ifModifiedSince` is sent as that header.
  virtual void Transfer(const char* url, std::int64_t timeoutMilliseconds, const char* ifNoneMatch,
                        const char* ifModifiedSince, TransferSink& sink) noexcept = 0;

 protected:
  ~Client() = default;
};

}  // namespace engine::http_module
