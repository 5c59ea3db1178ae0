/*
 * Writes key files into a scratch folder and checks which are read as a public key and which are
 * refused. A good file must give the key spelled out in KeyOfHex, and so must its digits parsed
 * without a file. A bad or missing one must raise a ContentError that names the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "catalog/published/CatalogPublicKey.h"
#include "engine/content/ContentError.h"
#include "support/NameOfRow.h"
#include "support/TestFiles.h"

namespace {

const std::string kHex = "00ff10a0b1c2d3e4f5061728394a5b6c7d8e9fa0b1c2d3e4f5061728394a5bfe";

// Written out as bytes, not parsed from kHex, so the reader is not checked against itself.
CatalogPublicKey KeyOfHex() {
  CatalogPublicKey key;
  const unsigned char bytes[] = {0x00, 0xff, 0x10, 0xa0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5, 0x06, 0x17,
                                 0x28, 0x39, 0x4a, 0x5b, 0x6c, 0x7d, 0x8e, 0x9f, 0xa0, 0xb1, 0xc2,
                                 0xd3, 0xe4, 0xf5, 0x06, 0x17, 0x28, 0x39, 0x4a, 0x5b, 0xfe};
  std::copy(std::begin(bytes), std::end(bytes), key.bytes.begin());
  return key;
}

struct FileRow {
  const char* name;
  std::string text;
  bool isKey;
};

void PrintTo(const FileRow& row, std::ostream* stream) { *stream << row.name; }

class PublicKeyFile : public ::testing::TestWithParam<FileRow> {};

TEST_P(PublicKeyFile, HoldsSixtyFourDigitsAndALineBreak) {
  const FileRow& row = GetParam();
  engine::test::ScratchDirectory folder;
  const auto file = folder / "catalog.pub";
  engine::test::WriteFile(file, row.text);
  if (row.isKey) {
    EXPECT_EQ(ReadCatalogPublicKeyFile(file), KeyOfHex());
    // Cuts off the line break, as the digits are parsed alone here: 64 digits for 32 bytes.
    EXPECT_EQ(CatalogPublicKeyFromHex(row.text.substr(0, 64)), KeyOfHex());
    return;
  }
  try {
    ReadCatalogPublicKeyFile(file);
    ADD_FAILURE() << "read a key from " << row.text;
  } catch (const engine::ContentError& error) {
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the file's path.
    EXPECT_EQ(std::string(error.what()).rfind(file.string() + ": at /: ", 0), 0) << error.what();
  }
}

std::string Upper(std::string text) {
  // toupper is undefined for most negative values, which a plain char can hold, hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// NotHex swaps the first digit, so its length stays 64 and only the letter is wrong; OneDigitShort
// keeps 63 good digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, PublicKeyFile,
    ::testing::Values(
        FileRow{"WithLineFeed", kHex + "\n", true}, FileRow{"WithCarriageReturn", kHex + "\r\n", true},
        FileRow{"WithoutLineBreak", kHex, true}, FileRow{"UpperCase", Upper(kHex) + "\n", true},
        FileRow{"OneDigitShort", kHex.substr(1) + "\n", false}, FileRow{"OneDigitMore", kHex + "0\n", false},
        FileRow{"NotHex", "g" + kHex.substr(1) + "\n", false}, FileRow{"TwoLineBreaks", kHex + "\n\n", false},
        FileRow{"TrailingSpace", kHex + " \n", false}, FileRow{"PrivateKeysLength", kHex + kHex + "\n", false},
        FileRow{"LongerThanAnyKeyFile", kHex + std::string(200, '\n'), false}, FileRow{"Empty", "", false}),
    NameOfRow{});

TEST(PublicKeyFile, MissingFileIsToldByItsName) {
  engine::test::ScratchDirectory folder;
  EXPECT_THROW(
      {
        try {
          ReadCatalogPublicKeyFile(folder / "none.pub");
        } catch (const engine::ContentError& error) {
          EXPECT_NE(std::string(error.what()).find("none.pub"), std::string::npos) << error.what();
          // Thrown on, so that EXPECT_THROW still sees the error after its message was checked.
          throw;
        }
      },
      engine::ContentError);
}

}  // namespace
