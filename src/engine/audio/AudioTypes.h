#pragma once

namespace engine {

class TypeRegistry;

// Makes the sound components (listener, source) placeable in content.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
