#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/MediaBackend.h"
#include "engine/media/MediaLoader.h"
#include "engine/modules/LibraryModule.h"

namespace {

struct OfferCase {
  const char* name;
  bool hasBackend;
  int version;
  const char* reason;
  // What the refusal names, in order; none when the backend is taken.
  std::vector<std::string> named;
};

class MediaBackendOfferTest : public ::testing::TestWithParam<OfferCase> {};

// The loader takes a backend of its own version only, and a refusal names the module and both versions.
TEST_P(MediaBackendOfferTest, OnlyABackendOfTheExpectedVersionIsTaken) {
  const OfferCase& row = GetParam();
  engine::MediaBackend& real = engine::Media();
  const engine::MediaBackendOffer offer{row.hasBackend ? &real : nullptr, row.version, row.reason};
  try {
    EXPECT_EQ(&engine::AcceptMediaBackend(offer, 3), &real);
    EXPECT_TRUE(row.named.empty()) << "taken where it should be refused";
  } catch (const engine::ModuleError& error) {
    const std::string message = error.what();
    ASSERT_FALSE(row.named.empty()) << message;
    std::size_t from = 0;
    for (const auto& part : row.named) {
      from = message.find(part, from);
      ASSERT_NE(from, std::string::npos) << "'" << part << "' in order in: " << message;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, MediaBackendOfferTest,
    ::testing::Values(OfferCase{"SameVersion", true, 3, nullptr, {}},
                      OfferCase{"OlderModule", true, 2, nullptr, {"addon-media", "version 2", "version 3"}},
                      OfferCase{"RefusedWithReason",
                                false,
                                4,
                                "built for another program",
                                {"addon-media", "version 4", "version 3", "built for another program"}},
                      OfferCase{"NoBackendAtTheSameVersion", false, 3, nullptr, {"addon-media", "version 3"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The module's own entry refuses a program of another version, saying which version it is.
TEST(MediaModuleEntryTest, TheEntryRefusesAnotherVersionNamingItsOwn) {
  auto* entry = engine::ModuleFunction<engine::MediaBackendEntry>(engine::kMediaModule, engine::kMediaBackendEntry);
  const engine::MediaBackendOffer refused = entry(engine::kMediaBackendVersion + 1, nullptr);
  EXPECT_EQ(refused.backend, nullptr);
  EXPECT_EQ(refused.version, engine::kMediaBackendVersion);
  ASSERT_NE(refused.reason, nullptr);
  EXPECT_NE(std::string(refused.reason), "");
}

}  // namespace
