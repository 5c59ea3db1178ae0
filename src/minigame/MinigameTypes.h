#pragma once

namespace engine {
class TypeRegistry;
}

// The mini-game's components, by the names content uses.
void RegisterMinigameTypes(engine::TypeRegistry& registry);
