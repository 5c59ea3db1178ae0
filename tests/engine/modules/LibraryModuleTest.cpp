#include <gtest/gtest.h>

#include <string>

#include "engine/modules/LibraryModule.h"
#include "engine/web/HttpTransfer.h"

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
    ::testing::Values(Row{"HttpEntry", engine::detail::kHttpModule, engine::detail::kHttpTransferEntry, ""},
                      Row{"MissingModule", "addon-nowhere", "entry", "addon-nowhere"},
                      Row{"MissingSymbol", engine::detail::kHttpModule, "addon_http_nothing", "addon_http_nothing"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
