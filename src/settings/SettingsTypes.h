#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the settings controls placeable in content.
void RegisterSettingsTypes(engine::TypeRegistry& registry);
