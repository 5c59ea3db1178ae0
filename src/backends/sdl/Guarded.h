#pragma once

#include <exception>
#include <string_view>

#include "engine/modules/TextSink.h"

namespace sdl_backend {

inline void WriteError(engine::TextSink& error, std::string_view text) { error.Write(text.data(), text.size()); }

// Runs `work` at the module's edge, where no exception may cross: what it throws is written to `error`, and
// `failed` comes back instead.
template <class Result, class Work>
Result Guarded(engine::TextSink& error, Result failed, Work&& work) noexcept {
  try {
    return work();
  } catch (const std::exception& exception) {
    WriteError(error, exception.what());
  } catch (...) {
    WriteError(error, "An unknown failure in the media module");
  }
  return failed;
}

}  // namespace sdl_backend
