// Every picture the program decodes goes through Texture::Load, or Texture::OfFile for one decoded when first
// drawn; one whose header declares more pixels than the bound is refused from its header, before a decoder asks
// for memory of its declared size.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/media/MediaLoader.h"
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

// The message holds the parts in order; without parts, there is no message.
void ExpectParts(const std::string& message, const std::vector<std::string>& parts) {
  if (parts.empty()) {
    EXPECT_EQ(message, "(no content error)");
  }
  std::size_t from = 0;
  for (const auto& part : parts) {
    const auto at = message.find(part, from);
    EXPECT_NE(at, std::string::npos) << "expected «" << part << "» in\n" << message;
    if (at != std::string::npos) from = at + part.size();
  }
}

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

  ExpectParts(message, row.parts);
}

// Held to the same bound; within it, the size comes from the header alone, as the file has no pixels to decode.
TEST_P(PictureBoundTable, APictureDecodedWhenFirstDrawnTakesItsSizeFromItsHeader) {
  const BoundRow& row = GetParam();
  TempDir dir;
  const auto file = dir.path() / "picture.png";
  WritePngHeader(file, row.width, row.height);

  std::string message = "(no content error)";
  std::shared_ptr<engine::Texture> texture;
  try {
    texture = engine::Texture::OfFile(file, engine::Media().Pictures());
  } catch (const engine::ContentError& error) {
    message = error.what();
  }

  ExpectParts(message, row.parts);
  if (!row.parts.empty()) return;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), static_cast<int>(row.width));
  EXPECT_EQ(texture->height(), static_cast<int>(row.height));
  EXPECT_FALSE(texture->InMemory());
  EXPECT_THROW(texture->Decode(), std::runtime_error) << "the file holds a header and no pixels";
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
