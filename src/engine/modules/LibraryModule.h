#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Libraries that only some runs use, with the many libraries they bring, live in modules of their own: shared
// libraries installed beside the program (engine/app/ProgramFolders.h) and loaded on first use, so a run that
// never uses one does not pay for mapping and binding it at start. A module's code calls back into the
// engine's own, which the program exports.
//
// Code that calls SDL joins the media module (engine/render/MediaModule.h):
// its source goes in a folder named sdl/ of its own area (engine/audio/sdl/, platform/share/sdl/), which
// the media module builds and the area's own library leaves out; the headers the rest includes keep SDL's
// types out (an interface of pure virtual functions with an inline destructor, whose type information
// the program then has without the module); one extern "C" entry in that folder makes the object; and the
// rest reaches the entry with ModuleFunction(kMediaModule, "<entry>"), as engine/render/MediaModule.cpp
// does. Code that calls libcurl goes in engine/web/curl/, the HTTP module, the same way.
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
