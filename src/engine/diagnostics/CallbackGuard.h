#pragma once

#include <exception>

#include "engine/diagnostics/Log.h"

namespace engine {

// Runs one callback at an engine boundary: whatever it throws is logged at exception level and goes no
// further, so one failing component cannot stop the frame. The context is only built when needed.
template <class Callback, class Context>
void RunGuarded(Callback&& callback, Context&& context) {
  try {
    callback();
  } catch (...) {
    Log::Exception(std::current_exception(), context());
  }
}

}  // namespace engine
