#include "engine/modules/LibraryModule.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "engine/files/ProgramFolders.h"

namespace engine {

namespace {

std::mutex g_mutex;
std::map<std::string, void*>& LoadedModules() {
  static std::map<std::string, void*> modules;
  return modules;
}

}  // namespace

void* ModuleSymbol(const std::string& name, const char* symbol) {
  const std::lock_guard lock(g_mutex);
  auto& modules = LoadedModules();
  auto found = modules.find(name);
  if (found == modules.end()) {
    const std::string file = (ProgramFolders::OfThisProgram().modules / ("lib" + name + ".so")).string();
    // The libraries a module brings bind their calls when first made, as they would for a program linked to
    // them; binding every call of each at once is most of the cost of loading the media module. A module's own
    // calls are still all bound now (modules are linked to bind them at load), so one it cannot make fails here.
    void* handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) throw ModuleError("The module " + name + " cannot be loaded: " + dlerror());
    found = modules.emplace(name, handle).first;
  }
  void* address = dlsym(found->second, symbol);
  if (address == nullptr) throw ModuleError("The module " + name + " has no " + symbol);
  return address;
}

void CheckModuleInterface(const std::string& name, std::uint32_t expectedVersion, std::uint32_t moduleVersion,
                          bool given, const char* reason) {
  if (moduleVersion != expectedVersion)
    throw ModuleError("The module " + name + " offers interface version " + std::to_string(moduleVersion) +
                      ", the program expects version " + std::to_string(expectedVersion));
  if (!given)
    throw ModuleError("The module " + name +
                      " gives no interface: " + (reason != nullptr ? reason : "no reason given"));
}

}  // namespace engine
