#include <curl/curl.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "engine/modules/LibraryModule.h"
#include "engine/web/HttpModule.h"
#include "engine/web/TransferErrorText.h"

namespace engine::http_module {

namespace {

using detail::TransferErrorText::kAborted;

// A failed start is tried again by the next transfer.
bool InitialiseCurlOnce() {
  static std::mutex mutex;
  static bool initialised = false;
  const std::lock_guard lock(mutex);
  if (!initialised) initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return initialised;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the callbacks of one transfer work on.
struct Receiver {
  Receiver(CURL* transferHandle, TransferSink& transferSink) : handle(transferHandle), sink(transferSink) {}

  CURL* handle;
  TransferSink& sink;
  bool bodyStarted = false;
  long status = 0;
  std::string reason;
  bool storageFailed = false;
  // Of the last response, which the status line starts.
  std::string etag;
  std::string lastModified;
};

// The value of `line` when it is the header `name` (in any case), without its surrounding blanks.
std::optional<std::string_view> HeaderValue(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i])))
      return std::nullopt;
  std::string_view value = line.substr(name.size() + 1);
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
  return value;
}

// Keeps the status line of the last response: after a redirect or a 100 Continue, the final one counts.
size_t OnHeader(char* data, size_t size, size_t count, void* context) {
  auto& receiver = *static_cast<Receiver*>(context);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    const auto codeStart = line.find(' ');
    if (codeStart != std::string_view::npos) {
      const auto reasonStart = line.find(' ', codeStart + 1);
      // A status line that cannot be kept fails the transfer: nothing may be thrown through libcurl.
      try {
        receiver.status = std::strtol(std::string(line.substr(codeStart + 1, 3)).c_str(), nullptr, 10);
        std::string reason(reasonStart == std::string_view::npos ? std::string_view{} : line.substr(reasonStart + 1));
        while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
        receiver.reason = std::move(reason);
        receiver.etag.clear();
        receiver.lastModified.clear();
      } catch (...) {
        return 0;
      }
    }
    return size * count;
  }
  try {
    if (const auto etag = HeaderValue(line, "ETag")) receiver.etag = *etag;
    if (const auto lastModified = HeaderValue(line, "Last-Modified")) receiver.lastModified = *lastModified;
  } catch (...) {
    return 0;
  }
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
  auto& receiver = *static_cast<Receiver*>(context);
  const size_t bytes = size * count;
  if (receiver.status >= 400) return bytes;  // an error page is never stored as the body
  if (!receiver.bodyStarted) {
    receiver.bodyStarted = true;
    curl_off_t length = -1;
    if (curl_easy_getinfo(receiver.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
      receiver.sink.AnnounceBodySize(static_cast<std::uint64_t>(length));
  }
  if (!receiver.sink.WriteBody(data, bytes)) {
    receiver.storageFailed = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return bytes;
}

int OnProgress(void* context, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto& receiver = *static_cast<Receiver*>(context);
  if (total > 0) receiver.sink.SetProgress(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)));
  return receiver.sink.IsAbortRequested() ? 1 : 0;
}

constexpr long kReceiveBufferBytes = 1024 * 1024;

const char* TextOfCurlError(CURLcode code) {
  namespace Text = detail::TransferErrorText;
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return Text::kCannotResolve;
    case CURLE_COULDNT_CONNECT:
      return Text::kCannotConnect;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return Text::kReceiveFailed;
    case CURLE_GOT_NOTHING:
      return Text::kNoData;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
      return Text::kCertificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return Text::kSsl;
    case CURLE_OPERATION_TIMEDOUT:
      return Text::kTimeout;
    case CURLE_ABORTED_BY_CALLBACK:
      return kAborted;
    default:
      return curl_easy_strerror(code);
  }
}

// Sets up one GET of `url` with the callbacks feeding `receiver` and the request's own `headers` (may be
// null); false when libcurl refuses the address.
bool SetUpHandle(CURL* handle, const char* url, std::int64_t timeoutMilliseconds, curl_slist* headers,
                 Receiver& receiver) {
  if (curl_easy_setopt(handle, CURLOPT_URL, url) != CURLE_OK) return false;
  if (headers != nullptr) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &receiver);
  // Large receives: the default 16 KiB takes one system call, and one call of OnBody, per 16 KiB.
  curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &receiver);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &receiver);
  // A connection that goes silent fails as a time-out instead of hanging the install until it is cancelled.
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L);
  if (timeoutMilliseconds > 0) curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMilliseconds));
  return true;
}

// Wakes a transfer's wait for its sockets when an abort is requested.
class MultiWaker final : public Waker {
 public:
  explicit MultiWaker(CURLM* multi) : _multi(multi) {}
  void Wake() noexcept override { curl_multi_wakeup(_multi); }

 private:
  CURLM* _multi;
};

// How the transfer loop ended: `finished` false when it stopped for an abort before libcurl was done.
struct LoopEnd {
  bool finished = false;
  CURLcode result = CURLE_OK;
};

// Runs the transfer of `handle` on `multi` until libcurl is done with it or an abort is requested.
LoopEnd Perform(CURLM* multi, CURL* handle, TransferSink& sink) {
  curl_multi_add_handle(multi, handle);
  MultiWaker waker(multi);
  sink.SetWaker(&waker);
  LoopEnd end;
  while (!end.finished && !sink.IsAbortRequested()) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      end.result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        end.result = message->data.result;
        end.finished = true;
      }
    }
    if (!end.finished) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  sink.SetWaker(nullptr);
  curl_multi_remove_handle(multi, handle);
  return end;
}

// Tells the sink how the transfer ended, and settles the body accordingly.
void Report(const LoopEnd& end, CURL* handle, const Receiver& receiver, TransferSink& sink) {
  if (!end.finished || end.result == CURLE_ABORTED_BY_CALLBACK) {
    sink.AbortBody();
    return sink.End(0, kAborted);
  }
  // On the other ways out the body's file stays for its owner to remove, with all that arrived in it.
  if (receiver.storageFailed) return sink.EndWithStorageFailure();
  if (end.result != CURLE_OK) {
    if (!sink.FlushBody()) return sink.EndWithStorageFailure();
    return sink.End(0, TextOfCurlError(end.result));
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (!receiver.etag.empty()) sink.KeepValidator(ResponseValidator::ETag, receiver.etag.c_str());
  if (!receiver.lastModified.empty())
    sink.KeepValidator(ResponseValidator::LastModified, receiver.lastModified.c_str());
  if (status >= 400) return sink.EndWithErrorStatus(status, receiver.reason.c_str());
  if (!sink.CompleteBody()) return sink.EndWithStorageFailure();
  sink.SetProgress(1);
  sink.End(status, "");
}

// The conditional headers of a request, or null for none; throws when libcurl cannot hold them.
std::unique_ptr<curl_slist, HeaderListDeleter> ConditionalHeaders(const char* ifNoneMatch,
                                                                  const char* ifModifiedSince) {
  std::unique_ptr<curl_slist, HeaderListDeleter> list;
  const auto add = [&](const char* name, const char* value) {
    if (value == nullptr || *value == '\0') return;
    curl_slist* longer = curl_slist_append(list.get(), (std::string(name) + ": " + value).c_str());
    if (longer == nullptr) throw std::bad_alloc();
    (void)list.release();
    list.reset(longer);
  };
  add("If-None-Match", ifNoneMatch);
  add("If-Modified-Since", ifModifiedSince);
  return list;
}

void RunCurlTransfer(const char* url, std::int64_t timeoutMilliseconds, const char* ifNoneMatch,
                     const char* ifModifiedSince, TransferSink& sink) {
  if (!InitialiseCurlOnce()) return sink.EndWithClientFailure(ClientFailure::CannotStart, "");
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) return sink.EndWithClientFailure(ClientFailure::CannotStart, "");
  Receiver receiver(easy.get(), sink);
  const auto headers = ConditionalHeaders(ifNoneMatch, ifModifiedSince);
  if (!SetUpHandle(easy.get(), url, timeoutMilliseconds, headers.get(), receiver))
    return sink.EndWithClientFailure(ClientFailure::InvalidAddress, url);
  Report(Perform(multi.get(), easy.get(), sink), easy.get(), receiver, sink);
}

class CurlClient final : public Client {
 public:
  void Transfer(const char* url, std::int64_t timeoutMilliseconds, const char* ifNoneMatch, const char* ifModifiedSince,
                TransferSink& sink) noexcept override {
    try {
      RunCurlTransfer(url, timeoutMilliseconds, ifNoneMatch, ifModifiedSince, sink);
    } catch (const std::exception& error) {
      sink.EndWithClientFailure(ClientFailure::Internal, error.what());
    } catch (...) {
      sink.EndWithClientFailure(ClientFailure::Internal, "an unknown failure");
    }
  }
};

}  // namespace

}  // namespace engine::http_module

// The one symbol the module shows.
extern "C" __attribute__((visibility("default"))) engine::ModuleInterfaceEntry<engine::http_module::Client>
    addon_http_client;
extern "C" engine::http_module::Client* addon_http_client(std::uint32_t expectedVersion, std::uint32_t* moduleVersion,
                                                          const char** reason) noexcept {
  *moduleVersion = engine::http_module::kInterfaceVersion;
  if (expectedVersion != engine::http_module::kInterfaceVersion) {
    *reason = "the program expects another interface version";
    return nullptr;
  }
  static engine::http_module::CurlClient client;
  return &client;
}
