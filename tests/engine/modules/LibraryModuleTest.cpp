/*
 * Checks how the program gets at code in separately loaded modules, first by symbol name and then
 * by interface version. Both table tests work alike: a row makes a request, and either the request
 * returns and the row expected success, or it throws ModuleError and the text must name what the
 * row says. The catch block therefore holds half of each test, and a row passes only if the
 * outcome is on the side it expects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/media/MediaBackend.h"
#include "engine/modules/LibraryModule.h"
#include "engine/web/HttpModule.h"

namespace {

struct Row {
  const char* name;
  std::string module;
  const char* symbol;
  // What the error names; empty when the symbol is found.
  std::string named;
};

class LibraryModuleTest : public ::testing::TestWithParam<Row> {};

// A module is found beside the program and loaded once; what cannot be had is one error naming it.
TEST_P(LibraryModuleTest, FindsTheEntryOrNamesWhatIsMissing) {
  const Row& row = GetParam();
  // The second attempt asks again after the first has loaded the module or failed, so a repeated
  // success and a repeated failure must both give the same outcome.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      EXPECT_NE(engine::ModuleSymbol(row.module, row.symbol), nullptr);
      EXPECT_TRUE(row.named.empty()) << "found what should be missing";
    } catch (const engine::ModuleError& error) {
      // Reaching this point in a row with an empty name means that a symbol which should exist was
      // not found. The search below cannot show that, because an empty string is found in any
      // text.
      EXPECT_FALSE(row.named.empty()) << error.what();
      EXPECT_NE(std::string(error.what()).find(row.named), std::string::npos) << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryModuleTest,
    ::testing::Values(Row{"HttpEntry", engine::http_module::kName, engine::http_module::kEntry, ""},
                      Row{"MissingModule", "addon-nowhere", "entry", "addon-nowhere"},
                      Row{"MissingSymbol", engine::http_module::kName, "addon_http_nothing", "addon_http_nothing"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct VersionRow {
  const char* name;
  const char* module;
  std::uint32_t own;
  // Asks the module for its interface of the given version.
  void (*take)(std::uint32_t version);
  // Signed and wider than the version, so that -1 can stand for the version before.
  std::int64_t offset;  // from the module's own version
};

// The interface type is a template argument and cannot be kept in a row, so each module gets a
// plain function of one signature that a row can point to. The result is dropped, as only the
// throw matters.
void TakeHttpClient(std::uint32_t version) {
  engine::ModuleInterface<engine::http_module::Client>(engine::http_module::kName, engine::http_module::kEntry,
                                                       version);
}
void TakeMediaBackend(std::uint32_t version) {
  engine::ModuleInterface<engine::MediaBackend>(engine::kMediaModule, engine::kMediaBackendEntry, version);
}

class ModuleInterfaceVersionTest : public ::testing::TestWithParam<VersionRow> {};

// A program and a module built against different interfaces never meet: the error names the module and
// both versions.
TEST_P(ModuleInterfaceVersionTest, GivesTheInterfaceOnlyForItsOwnVersion) {
  const VersionRow& row = GetParam();
  // The sum is made in 64 bits and then narrowed: an own version of 5 with offset -1 asks for 4.
  // Even an own version of 0 would wrap to the largest value and still differ from it.
  const auto expected = static_cast<std::uint32_t>(row.own + row.offset);
  try {
    row.take(expected);
    EXPECT_EQ(row.offset, 0) << "an interface of another version was given";
  } catch (const engine::ModuleError& error) {
    EXPECT_NE(row.offset, 0) << error.what();
    const std::string text = error.what();
    // Both numbers have to appear in the text, so that a reader can tell which side is out of
    // date.
    for (const std::string& named :
         {std::string(row.module), "version " + std::to_string(row.own), "version " + std::to_string(expected)})
      EXPECT_NE(text.find(named), std::string::npos) << text;
  }
}

constexpr std::uint32_t kHttp = engine::http_module::kInterfaceVersion;
constexpr std::uint32_t kMedia = engine::kMediaBackendVersion;

INSTANTIATE_TEST_SUITE_P(
    Rows, ModuleInterfaceVersionTest,
    ::testing::Values(VersionRow{"HttpSame", engine::http_module::kName, kHttp, TakeHttpClient, 0},
                      VersionRow{"HttpOlder", engine::http_module::kName, kHttp, TakeHttpClient, -1},
                      VersionRow{"HttpNewer", engine::http_module::kName, kHttp, TakeHttpClient, 1},
                      VersionRow{"MediaSame", engine::kMediaModule, kMedia, TakeMediaBackend, 0},
                      VersionRow{"MediaOlder", engine::kMediaModule, kMedia, TakeMediaBackend, -1},
                      VersionRow{"MediaNewer", engine::kMediaModule, kMedia, TakeMediaBackend, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
