#include "ApplicationTypes.h"

#include "engine/content/EngineTypes.h"
#include "shell/ShellTypes.h"

void RegisterApplicationTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  RegisterShellTypes(registry);
}
