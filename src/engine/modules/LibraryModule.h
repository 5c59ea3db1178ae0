#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

// Libraries that only some runs use, with the many libraries they bring, live in modules of their own: shared
// libraries installed beside the program (engine/files/ProgramFolders.h) and loaded on first use, so a run that
// never uses one does not pay for mapping and binding it at start.
//
// Each module stands on its own: one versioned extern "C" entry that hands out its interface (ModuleInterface
// below), pure virtual interfaces with plain arguments, no exception across, objects released by the module
// that made them, and nothing resolved back from the program, which reaches the module only through that
// interface and is reached only through the one it hands over in turn. Code that calls SDL is the media
// module (src/backends/sdl/), reached through the engine's media backend (engine/media/MediaBackend.h); code
// that calls libcurl is the HTTP module (engine/web/curl/, engine/web/HttpModule.h).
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

// A module that keeps itself to its interface has one entry of this form, which hands out that interface.
// It is told the interface version the program was built against and answers with its own through
// `moduleVersion`; it returns the interface, or null with `reason` set to a text of its own that outlives
// the call. Nothing the entry or the interface takes or gives is a C++ library type, and no exception leaves
// either, so a module built by another compiler or standard library still fits.
template <typename Interface>
using ModuleInterfaceEntry = Interface*(std::uint32_t expectedVersion, std::uint32_t* moduleVersion,
                                        const char** reason) noexcept;

// Throws ModuleError naming the module and both versions when they differ, or the module's reason when it
// gave no interface.
void CheckModuleInterface(const std::string& name, std::uint32_t expectedVersion, std::uint32_t moduleVersion,
                          bool given, const char* reason);

// The interface of version `version` that the module `name` hands out through `entry`; it stays valid while
// the program runs. Throws ModuleError when the module cannot be loaded, has no such entry, or gives no
// interface of that version.
template <typename Interface>
Interface& ModuleInterface(const std::string& name, const char* entry, std::uint32_t version) {
  std::uint32_t moduleVersion = 0;
  const char* reason = nullptr;
  Interface* given = ModuleFunction<ModuleInterfaceEntry<Interface>>(name, entry)(version, &moduleVersion, &reason);
  CheckModuleInterface(name, version, moduleVersion, given != nullptr, reason);
  return *given;
}

}  // namespace engine
