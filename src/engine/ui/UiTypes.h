#pragma once

namespace engine {

class TypeRegistry;

// Makes the UI's components (rectangles, canvases, graphics, layout, buttons, scroll views, toasts, the 2D
// camera) placeable in content.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
