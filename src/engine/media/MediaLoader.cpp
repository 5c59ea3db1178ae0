#include "engine/media/MediaLoader.h"

#include <string_view>

#include "engine/diagnostics/Log.h"
#include "engine/modules/LibraryModule.h"

namespace engine {

namespace {

// The libraries' own lines are details of the log file: the console carries the program's.
class LibraryMessageLog final : public TextSink {
 public:
  void Write(const char* text, std::size_t length) override { Log::Detail(std::string_view(text, length)); }
};

}  // namespace

MediaBackend& Media() {
  static MediaBackend& backend = []() -> MediaBackend& {
    MediaBackend& loaded = ModuleInterface<MediaBackend>(kMediaModule, kMediaBackendEntry, kMediaBackendVersion);
    static LibraryMessageLog log;
    loaded.SendLibraryMessagesTo(log);
    return loaded;
  }();
  return backend;
}

}  // namespace engine
