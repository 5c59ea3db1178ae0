#pragma once

namespace engine {
class TypeRegistry;
}

// Every type that the application's content may name: the engine's and each area's.
void RegisterApplicationTypes(engine::TypeRegistry& registry);
