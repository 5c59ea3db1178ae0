#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the shell's components, records and assets placeable in content.
void RegisterShellTypes(engine::TypeRegistry& registry);
