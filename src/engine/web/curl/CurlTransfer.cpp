/*
 * Runs one HTTP download on libcurl and streams its body into a FileBodyHandler. RunCurlTransfer
 * blocks in a loop over a multi handle that holds a single easy handle; libcurl calls OnHeader,
 * OnBody and OnProgress from inside that loop, and the three work on one Receiver. TransferShared
 * carries progress out and the abort request in, and its wake function cuts the loop's wait short.
 * Transport and HTTP failures come back in the outcome as texts, start-up and storage failures as
 * exception pointers.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/web/HttpStatusText.h"
#include "engine/web/HttpTransfer.h"
#include "engine/web/WebErrors.h"

namespace engine::detail {

namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  // If the lambda throws, call_once leaves the flag unset, so the next transfer tries the start
  // again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw WebAccessError("The HTTP client cannot start");
  });
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// What the callbacks of one transfer work on.
struct Receiver {
  Receiver(FileBodyHandler& bodyHandler, TransferShared& transfer) : body(bodyHandler), shared(transfer) {}

  FileBodyHandler& body;
  TransferShared& shared;
  // Zero until the first status line arrives, which OnBody treats as no error.
  long status = 0;
  std::string reason;
  // Carries an exception of the body past libcurl's C frames, which it must not unwind through.
  std::exception_ptr storageError;
};

// Keeps the status line of the last response: after a redirect or a 100 Continue, the final one counts.
size_t OnHeader(char* data, size_t size, size_t count, void* context) {
  auto& receiver = *static_cast<Receiver*>(context);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // "HTTP/1.1 404 Not Found" has its first space at 8, so the code is the three characters from
    // 9 and the reason starts after the space at 12. A line without a second space gives an empty
    // reason, and the loop below strips the line break.
    const auto codeStart = line.find(' ');
    if (codeStart != std::string_view::npos) {
      const auto reasonStart = line.find(' ', codeStart + 1);
      receiver.status = std::strtol(std::string(line.substr(codeStart + 1, 3)).c_str(), nullptr, 10);
      std::string reason(reasonStart == std::string_view::npos ? std::string_view{} : line.substr(reasonStart + 1));
      while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
      receiver.reason = std::move(reason);
    }
  }
  // Any other count would make libcurl fail the transfer.
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
  auto& receiver = *static_cast<Receiver*>(context);
  const size_t bytes = size * count;
  // Claiming the bytes as taken lets the transfer run to its end, so the status can be reported
  // instead of a write error.
  if (receiver.status >= 400) return bytes;  // an error page is never stored as the body
  try {
    // Opened by the first stored bytes, so a transfer that fails earlier or answers with an error
    // status does not open the body here.
    if (!receiver.body.IsOpen()) receiver.body.Open();
    receiver.body.Write(data, bytes);
  } catch (...) {
    receiver.storageError = std::current_exception();
    return CURL_WRITEFUNC_ERROR;
  }
  return bytes;
}

int OnProgress(void* context, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto& receiver = *static_cast<Receiver*>(context);
  // The total is 0 while the length is unknown, and progress then stays as it was. 512 of 2048
  // bytes gives 0.25.
  if (total > 0) receiver.shared.SetProgress(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)));
  // A nonzero return ends the transfer with CURLE_ABORTED_BY_CALLBACK.
  return receiver.shared.IsAbortRequested() ? 1 : 0;
}

constexpr long kReceiveBufferBytes = 1024 * 1024;

// Groups libcurl's codes under the engine's own texts; a code not listed, such as too many
// redirects, keeps libcurl's wording.
std::string TextOfCurlError(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return TransferErrorText::kCannotResolve;
    case CURLE_COULDNT_CONNECT:
      return TransferErrorText::kCannotConnect;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return TransferErrorText::kReceiveFailed;
    case CURLE_GOT_NOTHING:
      return TransferErrorText::kNoData;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
      return TransferErrorText::kCertificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return TransferErrorText::kSsl;
    case CURLE_OPERATION_TIMEDOUT:
      return TransferErrorText::kTimeout;
    case CURLE_ABORTED_BY_CALLBACK:
      return TransferErrorText::kAborted;
    default:
      return curl_easy_strerror(code);
  }
}

}  // namespace

TransferOutcome RunCurlTransfer(const std::string& url, FileBodyHandler& body, Seconds timeout,
                                TransferShared& shared) {
  try {
    InitialiseCurlOnce();
  } catch (...) {
    return {0, {}, std::current_exception()};
  }
  // Neither handle is attached to the other until the add below, so the early returns can leave
  // both to their deleters.
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) return {0, {}, std::make_exception_ptr(WebAccessError("The HTTP client cannot start"))};

  Receiver receiver(body, shared);
  CURL* handle = easy.get();
  if (curl_easy_setopt(handle, CURLOPT_URL, url.c_str()) != CURLE_OK)
    return {0, {}, std::make_exception_ptr(HttpRequestError("Not a valid address: " + url))};
  // Both lists are needed: this one limits the first address, the next one what a redirect may
  // lead to.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  // Keeps libcurl from using signals for time-outs, which are unfit for a program with several
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &receiver);
  // Large receives: the default 16 KiB takes one system call, and one call of OnBody, per 16 KiB.
  curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &receiver);
  // Without this libcurl does not call OnProgress at all.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &receiver);
  // A connection that goes silent fails as a time-out instead of hanging the install until it is cancelled.
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
  // Less than 1 byte per second for 60 seconds ends the transfer as a time-out, however long the
  // whole download may take.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L);
  // A timeout of zero or less sets no overall limit. A positive one below a millisecond is raised
  // to 1, because 0 means unlimited to libcurl.
  if (timeout > Seconds(0))
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max<std::int64_t>(
                         1, std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count())));
  curl_multi_add_handle(multi.get(), handle);
  // The function holds the bare multi handle, so it must be cleared before that handle is
  // destroyed.
  shared.SetWake([wakeable = multi.get()] { curl_multi_wakeup(wakeable); });

  CURLcode result = CURLE_OK;
  bool finished = false;
  while (!finished && !shared.IsAbortRequested()) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    // The result of the transfer arrives only as a message; with one easy handle there is one DONE
    // to find.
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
      if (message->msg == CURLMSG_DONE) {
        result = message->data.result;
        finished = true;
      }
    }
    // Sleeps until a socket is ready, the wake function is called or a second has passed, after
    // which the abort request is looked at again.
    if (!finished) curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
  }
  shared.SetWake({});
  curl_multi_remove_handle(multi.get(), handle);

  // Settled first, so an abort wins over a storage error noted in the same transfer.
  if (!finished || result == CURLE_ABORTED_BY_CALLBACK) {
    body.Abort();
    return {0, TransferErrorText::kAborted, nullptr};
  }
  // On the other ways out the body's file stays for its owner to remove, with all that arrived in it.
  if (receiver.storageError) return {0, {}, receiver.storageError};
  // Flushed first, so that what arrived is in the file; a failure to flush replaces the transport
  // error in the outcome.
  if (result != CURLE_OK) {
    try {
      body.Flush();
    } catch (...) {
      return {0, {}, std::current_exception()};
    }
    return {0, TextOfCurlError(result), nullptr};
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // The transfer itself succeeded here, so unlike the failures above this outcome keeps the real
  // status.
  if (status >= 400) return {status, HttpErrorText(status, receiver.reason), nullptr};
  try {
    if (!body.IsOpen()) body.Open();  // an empty body is still a file
    body.Finish();
  } catch (...) {
    return {0, {}, std::current_exception()};
  }
  // Also brings a transfer of unknown length, which reported no progress on the way, to its end.
  shared.SetProgress(1);
  return {status, {}, nullptr};
}

}  // namespace engine::detail

// The module's entry, found by the engine as kHttpTransferEntry.
extern "C" engine::detail::HttpTransferEntry addon_http_transfer;
// The declaration above uses the engine's function type, so a definition with other parameters
// would not compile: extern "C" functions cannot be overloaded.
extern "C" void addon_http_transfer(const std::string& url, engine::FileBodyHandler& body, engine::Seconds timeout,
                                    engine::detail::TransferShared& shared, engine::detail::TransferOutcome& outcome) {
  outcome = engine::detail::RunCurlTransfer(url, body, timeout, shared);
}
