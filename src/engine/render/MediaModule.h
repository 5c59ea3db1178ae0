#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Engine;
class FontLibrary;
class RenderSystem;
class RenderTarget;
class Texture;

// The window, drawing, font and picture libraries (the SDL family, and the many libraries they bring) are in
// the media module, built from every folder named sdl/ (engine/render/sdl/, engine/audio/sdl/, platform/share/sdl/,
// app/sdl/) and loaded by the first call below, so a run that calls none of them, such as an install, never maps them.
// Code that calls SDL goes in such a folder, and the rest reaches it through one of the module's extern "C" entries, as
// these functions do (engine/modules/LibraryModule.h).
inline constexpr const char* kMediaModule = "addon-media";

// The bundled fonts from `folder`, added to the engine's services.
FontLibrary& AddFonts(Engine& engine, const std::filesystem::path& folder);
// An offscreen picture of the size given, added to the engine's services as its render target.
RenderTarget& AddOffscreenTarget(Engine& engine, int width, int height);
// The render system drawing onto `target`, added to the engine's services.
RenderSystem& AddRenderSystem(Engine& engine, RenderTarget& target, FontLibrary& fonts, Color background);
void TakePictures(RenderSystem& render, const std::vector<std::filesystem::path>& files);
// Texture::Load's work.
std::shared_ptr<Texture> DecodePicture(const std::filesystem::path& file);

// The module's entries, by the names kMediaEntries gives.
namespace media_entry {
// A C function returns no C++ object or reference: what an entry adds comes back as a pointer, what it
// makes through its last argument.
using AddFonts = FontLibrary*(Engine& engine, const std::filesystem::path& folder);
using AddOffscreenTarget = RenderTarget*(Engine& engine, int width, int height);
using AddRenderSystem = RenderSystem*(Engine& engine, RenderTarget& target, FontLibrary& fonts, Color background);
using TakePictures = void(RenderSystem& render, const std::vector<std::filesystem::path>& files);
using DecodePicture = void(const std::filesystem::path& file, std::shared_ptr<Texture>& picture);
}  // namespace media_entry

}  // namespace engine
