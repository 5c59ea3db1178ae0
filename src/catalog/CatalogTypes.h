#pragma once

namespace engine {
class TypeRegistry;
}

// The catalog's data assets and components, by their content names.
void RegisterCatalogTypes(engine::TypeRegistry& registry);
