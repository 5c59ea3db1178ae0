#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the carousel, layout helper and click sound components placeable in content.
void RegisterUiTypes(engine::TypeRegistry& registry);
