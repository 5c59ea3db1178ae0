/*
 * Passes what SDL and ALSA report to one log held in a process-wide pointer. The two handlers turn
 * a message into a prefixed line, and Send hands it to the log, or drops it while none is set.
 */
#include "backends/sdl/LibraryMessages.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace sdl_backend {

namespace {

std::atomic<engine::TextSink*> g_log{nullptr};

void Send(const std::string& line) {
  if (engine::TextSink* log = g_log.load()) log->Write(line.data(), line.size());
}

void OnSdlMessage(void*, int, SDL_LogPriority, const char* message) { Send(std::string("SDL: ") + message); }

// ALSA's handler is variadic, a printf format and its arguments.
void OnAlsaError(const char*, int, const char* function, int error, const char* format, ...) {
  // Longer messages are cut to 511 characters, the last byte being the terminator.
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  std::string line = std::string("ALSA: ") + (function != nullptr ? function : "?") + ": " + text;
  if (error != 0) line += std::string(" (") + snd_strerror(error) + ")";
  Send(line);
}

}  // namespace

void SendLibraryMessagesTo(engine::TextSink& log) {
  // Stored before the handlers are installed, so that their first message finds it.
  g_log.store(&log);
  SDL_LogSetOutputFunction(OnSdlMessage, nullptr);
  snd_lib_error_set_handler(OnAlsaError);
}

}  // namespace sdl_backend
