#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Libraries that only some runs use, with the many libraries they bring, live in modules of their own: shared
// libraries built beside the program (<build>/modules/lib<name>.so) and loaded on first use, so a run that
// never uses one does not pay for mapping and binding it at start. A module's code calls back into the
// engine's own, which the program exports.
//
// To move code that calls such a library into a module: put its sources in a folder of the module's own
// (libcurl's: engine/web/curl/, built into addon-http), keep the library's types out of the headers the
// rest includes, give the module one extern "C" entry function, and reach that entry from the engine's side
// with ModuleFunction; src/engine/CMakeLists.txt builds each module folder and keeps it out of the engine.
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
