#pragma once

#include <exception>
#include <string>

#include "engine/diagnostics/Log.h"

namespace engine {

class Component;

// "Update of PageOpener on 'Canvas/Pages'": where an exception escaped, for the log.
std::string DescribeCallback(const Component& component, const char* callback);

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
