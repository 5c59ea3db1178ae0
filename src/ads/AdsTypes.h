#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the advertising settings placeable in content.
void RegisterAdsTypes(engine::TypeRegistry& registry);
