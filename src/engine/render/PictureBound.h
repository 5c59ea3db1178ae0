#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The widest and tallest picture the program decodes. A decoder takes width × height × 4 bytes whatever the
// file's size, so a few bytes declaring 60000 × 60000 would ask for 14 GB; every picture the program reads
// (sprites, native-ad pictures, the window's icon) is content and far smaller.
inline constexpr int kPictureSideLimit = 4096;

struct PictureSize {
  int width = 0;
  int height = 0;
};

// Reads only the header of the PNG `file`, giving the size it declares, and throws a ContentError naming it as
// `shownAs` when it is no PNG or declares a size beyond kPictureSideLimit either way (the message gives the size
// and the bound). Layout learns a picture's size here without decoding it.
PictureSize CheckPictureBound(const std::filesystem::path& file, const std::string& shownAs);

}  // namespace engine
