// The store page's address: its host a setting that keeps to a host name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/runtime/ContentLibrary.h"
#include "settings/StorePage.h"
#include "support/TestWorld.h"

namespace {

struct HostCase {
  const char* name;
  // Written to the file as it stands, so a row can also hold JSON of the wrong shape.
  const char* file;     // settings/store.json
  const char* address;  // for the identifier "com.example.app"; null: the file is refused
};

void PrintTo(const HostCase& c, std::ostream* stream) { *stream << c.name; }

// Puts the host between the quotes without escaping it, so it must hold no quote or backslash.
std::string StoreFile(const std::string& host) { return R"({"host": ")" + host + "\"}"; }
std::string AddressOn(const std::string& host) { return "https://" + host + "/store/apps/details?id=com.example.app"; }

// 253 characters: three labels of 63, one of 61, and the dots between them.
const std::string kLongestHostName =
    std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(61, 'd');
// The rows keep bare pointers into these strings, so they are named constants that live as long as
// the program; a temporary's c_str() would dangle.
const std::string kLongestHost = StoreFile(kLongestHostName);
const std::string kLongestHostAddress = AddressOn(kLongestHostName);
// 254 characters. The last label grows from 61 to 62, still within 63, so only the total length
// can be the reason for refusal.
const std::string kHostTooLong = StoreFile(kLongestHostName + "d");
const std::string kLongestLabel = StoreFile(std::string(63, 'a') + ".example.com");
const std::string kLongestLabelAddress = AddressOn(std::string(63, 'a') + ".example.com");
// 64 + 12 = 76 characters in all, far below 253, so only the length of the first label can be the
// reason.
const std::string kLabelTooLong = StoreFile(std::string(64, 'a') + ".example.com");

class StoreHostTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(StoreHostTest, TheHostSettingMakesTheAddressOrIsRefused) {
  const HostCase c = GetParam();
  TempDir content;
  // An ofstream creates no folders, so without this the write would fail silently and the library
  // would find no file.
  std::filesystem::create_directories(content.path() / "settings");
  // The stream is a temporary: it is flushed and closed at the end of the statement, before the
  // library reads the file.
  std::ofstream(content.path() / "settings" / "store.json") << c.file;
  engine::TypeRegistry registry;
  const engine::ContentLibrary library(content.path(), registry);
  // A bad host has to be refused on reading the setting, before an address is ever asked for.
  if (c.address == nullptr) {
    EXPECT_THROW(StorePage::Read(library), engine::ContentError);
  } else {
    EXPECT_EQ(StorePage::Read(library).Address("com.example.app"), c.address);
  }
}

// Most refused rows break one rule each, beside a near neighbour that passes: a hyphen is taken
// inside a label but not at either end, and 63 characters are taken but not 64. A path or a user
// name is refused because it would change where the address leads. AnotherKey has a good host and
// is still refused, so an unknown key is an error and is not skipped.
INSTANTIATE_TEST_SUITE_P(
    Hosts, StoreHostTest,
    ::testing::Values(HostCase{"HostName", R"({"host": "store.example.com"})",
                               "https://store.example.com/store/apps/details?id=com.example.app"},
                      HostCase{"WithAPath", R"({"host": "evil.example/x?id=other"})", nullptr},
                      HostCase{"WithAUser", R"({"host": "user@store.example.com"})", nullptr},
                      HostCase{"Empty", R"({"host": ""})", nullptr}, HostCase{"NotAText", R"({"host": 7})", nullptr},
                      HostCase{"AnotherKey", R"({"host": "store.example.com", "scheme": "http"})", nullptr},
                      HostCase{"LongestHost", kLongestHost.c_str(), kLongestHostAddress.c_str()},
                      HostCase{"LongerThanAHostName", kHostTooLong.c_str(), nullptr},
                      HostCase{"LongestLabel", kLongestLabel.c_str(), kLongestLabelAddress.c_str()},
                      HostCase{"LabelLongerThanDnsTakes", kLabelTooLong.c_str(), nullptr},
                      HostCase{"EmptyLabel", R"({"host": "store..example.com"})", nullptr},
                      HostCase{"EndingInADot", R"({"host": "store.example.com."})", nullptr},
                      HostCase{"BeginningWithAHyphen", R"({"host": "-store.example.com"})", nullptr},
                      HostCase{"LabelBeginningWithAHyphen", R"({"host": "store.-example.com"})", nullptr},
                      HostCase{"LabelEndingInAHyphen", R"({"host": "store-.example.com"})", nullptr},
                      HostCase{"HyphenInsideALabel", R"({"host": "app-store.example.com"})",
                               "https://app-store.example.com/store/apps/details?id=com.example.app"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
