#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the carousel and layout helper components placeable in content.
void RegisterUiTypes(engine::TypeRegistry& registry);
