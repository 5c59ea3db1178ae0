#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/modules/ModuleObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Clipboard.h"

// The engine's objects that the media backend (engine/media/MediaLoader.h) makes; each call loads it the first
// time. Each throws std::runtime_error with the backend's reason where it makes nothing.
namespace engine {

// Texture::Load with the backend's decoder.
std::shared_ptr<Texture> LoadPicture(const std::filesystem::path& file);
// Texture::OfFile with the backend's decoder: the picture's size now, its pixels when it is first drawn.
std::shared_ptr<Texture> PictureDecodedWhenDrawn(const std::filesystem::path& file);
// The bundled fonts from `folder`.
std::unique_ptr<FontLibrary> OpenFonts(const std::filesystem::path& folder);
// An offscreen picture held in `format` (Native: ARGB8888, the software renderer's own).
ModulePtr<OffscreenTarget> NewOffscreenTarget(int width, int height, PictureFormat format = PictureFormat::Native);
// The system's default output pulling stereo floats at the mix rate from `mixer` (the backend converts to
// whatever the hardware takes).
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer);
// The desktop's clipboard, which needs an open window; a failure to set its text is written to the log.
std::unique_ptr<Clipboard> OpenDesktopClipboard();

}  // namespace engine
