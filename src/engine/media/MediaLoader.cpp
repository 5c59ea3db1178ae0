#include "engine/media/MediaLoader.h"

#include <string>
#include <string_view>

#include "engine/diagnostics/Log.h"
#include "engine/modules/LibraryModule.h"

namespace engine {

namespace {

class LoggingHost final : public MediaHost {
 public:
  void LogError(const char* text, std::size_t length) override { Log::Error("{}", std::string_view(text, length)); }
};

MediaBackend& LoadMediaBackend() {
  static LoggingHost host;  // the backend keeps it as long as the process lives
  auto* entry = ModuleFunction<MediaBackendEntry>(kMediaModule, kMediaBackendEntry);
  return AcceptMediaBackend(entry(kMediaBackendVersion, &host), kMediaBackendVersion);
}

}  // namespace

MediaBackend& AcceptMediaBackend(const MediaBackendOffer& offer, int expectedVersion) {
  if (offer.backend != nullptr && offer.version == expectedVersion) return *offer.backend;
  std::string message = std::string("The module ") + kMediaModule + " offers the media backend in version " +
                        std::to_string(offer.version) + ", where this program expects version " +
                        std::to_string(expectedVersion);
  if (offer.reason != nullptr && *offer.reason != '\0') message += std::string(": ") + offer.reason;
  throw ModuleError(message);
}

MediaBackend& Media() {
  static MediaBackend& backend = LoadMediaBackend();
  return backend;
}

}  // namespace engine
