/*
 * Forwards drawing, font and picture work to the media module's extern "C" entries, found by name,
 * so this code needs no SDL header. Pointers that come back are turned into references again.
 */
#include "engine/render/MediaModule.h"

#include "engine/modules/LibraryModule.h"

namespace engine {

FontLibrary& AddFonts(Engine& engine, const std::filesystem::path& folder) {
  // The type in media_entry and the entry's name must describe the same function: the string alone
  // picks what is called.
  return *ModuleFunction<media_entry::AddFonts>(kMediaModule, "addon_media_add_fonts")(engine, folder);
}

RenderTarget& AddOffscreenTarget(Engine& engine, int width, int height) {
  return *ModuleFunction<media_entry::AddOffscreenTarget>(kMediaModule, "addon_media_add_offscreen_target")(
      engine, width, height);
}

RenderSystem& AddRenderSystem(Engine& engine, RenderTarget& target, FontLibrary& fonts, Color background) {
  return *ModuleFunction<media_entry::AddRenderSystem>(kMediaModule, "addon_media_add_render_system")(
      engine, target, fonts, background);
}

void TakePictures(RenderSystem& render, const std::vector<std::filesystem::path>& files) {
  ModuleFunction<media_entry::TakePictures>(kMediaModule, "addon_media_take_pictures")(render, files);
}

std::shared_ptr<Texture> DecodePicture(const std::filesystem::path& file) {
  // Starts empty and is filled by the entry through its last argument; a failed decode leaves by
  // exception, before the return.
  std::shared_ptr<Texture> picture;
  ModuleFunction<media_entry::DecodePicture>(kMediaModule, "addon_media_decode_picture")(file, picture);
  return picture;
}

}  // namespace engine
