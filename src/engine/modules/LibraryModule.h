#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Libraries that only some runs use, with the many libraries they bring, live in modules of their own: shared
// libraries built beside the program (<build>/modules/lib<name>.so) and loaded on first use, so a run that
// never uses one does not pay for mapping and binding it at start.
//
// Code that calls SDL is the media module (src/backends/sdl/), reached only through the engine's media backend
// (engine/media/MediaBackend.h): one versioned extern "C" entry, pure virtual interfaces with plain arguments,
// no exception across, objects released by the module that made them, and nothing resolved back from the
// program. Code that calls libcurl goes in engine/web/curl/, the HTTP module, whose code calls back into the
// engine's own, which the program exports.
class ModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The address of `symbol` in the module `name`, loading the module the first time any thread asks; it stays
// loaded. Throws ModuleError naming the module and what went wrong.
void* ModuleSymbol(const std::string& name, const char* symbol);

template <typename Function>
Function* ModuleFunction(const std::string& name, const char* symbol) {
  return reinterpret_cast<Function*>(ModuleSymbol(name, symbol));
}

}  // namespace engine
