#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      EXPECT_NE(engine::ModuleSymbol(row.module, row.symbol), nullptr);
      EXPECT_TRUE(row.named.empty()) << "found what should be missing";
    } catch (const engine::ModuleError& error) {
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
  std::uint32_t expected;
};

class ModuleInterfaceVersionTest : public ::testing::TestWithParam<VersionRow> {};

// A program and a module built against different interfaces never meet: the error names the module and
// both versions.
TEST_P(ModuleInterfaceVersionTest, GivesTheInterfaceOnlyForItsOwnVersion) {
  const VersionRow& row = GetParam();
  const std::uint32_t own = engine::http_module::kInterfaceVersion;
  try {
    engine::ModuleInterface<engine::http_module::Client>(engine::http_module::kName, engine::http_module::kEntry,
                                                         row.expected);
    EXPECT_EQ(row.expected, own) << "an interface of another version was given";
  } catch (const engine::ModuleError& error) {
    EXPECT_NE(row.expected, own) << error.what();
    const std::string text = error.what();
    for (const std::string& named : {std::string(engine::http_module::kName), "version " + std::to_string(own),
                                     "version " + std::to_string(row.expected)})
      EXPECT_NE(text.find(named), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ModuleInterfaceVersionTest,
                         ::testing::Values(VersionRow{"Same", engine::http_module::kInterfaceVersion},
                                           VersionRow{"Older", engine::http_module::kInterfaceVersion - 1},
                                           VersionRow{"Newer", engine::http_module::kInterfaceVersion + 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
