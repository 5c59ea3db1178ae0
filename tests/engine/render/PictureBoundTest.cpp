// Every picture the program decodes goes through Texture::Load; one whose header declares more pixels than
// the bound is refused from its header, before a decoder asks for memory of its declared size.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/media/MediaObjects.h"
#include "engine/render/Texture.h"
#include "support/PngHeader.h"
#include "support/TestWorld.h"

namespace {

struct BoundRow {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
  std::vector<std::string> parts;  // of the ContentError, in order; none: the picture reaches the decoder
};

void PrintTo(const BoundRow& row, std::ostream* stream) { *stream << row.name; }

class PictureBoundTable : public ::testing::TestWithParam<BoundRow> {};

TEST_P(PictureBoundTable, APictureBeyondTheBoundIsRefusedFromItsHeader) {
  const BoundRow& row = GetParam();
  TempDir dir;
  const auto file = dir.path() / "picture.png";
  WritePngHeader(file, row.width, row.height);

  std::string message = "(no content error)";
  try {
    engine::LoadPicture(file);
  } catch (const engine::ContentError& error) {
    message = error.what();
  } catch (const std::runtime_error&) {
    // The decoder's own refusal of a picture without pixel data: the bound let it through.
  }

  if (row.parts.empty()) {
    EXPECT_EQ(message, "(no content error)");
  }
  std::size_t from = 0;
  for (const auto& part : row.parts) {
    const auto at = message.find(part, from);
    EXPECT_NE(at, std::string::npos) << "expected «" << part << "» in\n" << message;
    if (at != std::string::npos) from = at + part.size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PictureBoundTable,
    ::testing::Values(
        BoundRow{
            "Bomb", 60000, 60000, {"picture.png: at /: the picture is 60000 × 60000 pixels", "at most 4096 × 4096"}},
        BoundRow{"OneColumnTooWide", 4097, 1, {"the picture is 4097 × 1 pixels; expected at most 4096 × 4096"}},
        BoundRow{"WidestDeclaredSide", 4294967295u, 1, {"the picture is 4294967295 × 1 pixels"}},
        BoundRow{"AtTheBound", 4096, 4096, {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
