/*
 * Fills a container with ads that lack various assets and checks what is shown, what is hidden and
 * which parts get registered with the ad. Each row of the table names a template, the assets and
 * the expected outcome, and the fixture builds a new world for it. The container must take one
 * step before SetFill, because it hides itself on start. A separate test covers SetText, which
 * shrinks a label's font to its box and fits it again when the box changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ads/native/NativeComponentsContainer.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/RunningEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/admob/NativeAd.h"
#include "support/TestWorld.h"

namespace {

using platform::admob::NativeAd;
using Scripts::AD::Native::NativeComponentsContainer;
using Part = NativeAd::Part;

// Joined by the compiler as adjacent literals, so the macro has to expand to a quoted string.
const std::string kFixtures = ADDON_TEST_FIXTURES_DIR "/ads/native";

// The width tells pictures apart: 8 for the icon, 16 and 32 for the two images.
std::shared_ptr<engine::Texture> Picture(int width) { return engine::Texture::Filled(width, 8, 0xff0000ffu); }

// What one ad shows in one container: the labels and images shown or hidden, and the parts registered.
struct AssetCase {
  const char* name;
  const char* templateKey;
  NativeAd::Assets assets;
  // The exact set expected, so a part registered by mistake fails the test just as a missing one
  // does.
  std::set<Part> registered;
  // Names of objects that must exist in the template but be inactive; the test dereferences what
  // Find returns for them.
  std::vector<std::string> hidden;
};
void PrintTo(const AssetCase& asset, std::ostream* out) { *out << asset.name; }

NativeAd::Assets AllAssets() {
  return {"Advertiser", "Body", "Headline", "Action", Picture(8), std::vector{Picture(16), Picture(32)}};
}

std::vector<AssetCase> AssetCases() {
  NativeAd::Assets emptyTexts = AllAssets();
  // An empty text and an absent one must have the same result: the label is hidden and its part is
  // not registered.
  emptyTexts.advertiser = "";
  emptyTexts.body = std::nullopt;
  NativeAd::Assets noIcon = AllAssets();
  noIcon.icon = nullptr;
  NativeAd::Assets noImages = AllAssets();
  noImages.images = std::nullopt;
  NativeAd::Assets emptyImages = AllAssets();
  // Creates a list with nothing in it, which differs from no list at all: code that tests only for
  // the list's presence would go on to read a first element that does not exist.
  emptyImages.images.emplace();
  NativeAd::Assets unsetFirstImage = AllAssets();
  // The second picture is usable, yet the image must stay hidden, since only the first entry
  // counts.
  unsetFirstImage.images = std::vector<std::shared_ptr<engine::Texture>>{nullptr, Picture(16)};
  const std::set<Part> all{Part::Advertiser, Part::Body, Part::Headline, Part::CallToAction, Part::Icon, Part::Image};
  const std::set<Part> allButImage{Part::Advertiser, Part::Body, Part::Headline, Part::CallToAction, Part::Icon};
  return {
      {"EveryAsset", "NativeAd", AllAssets(), all, {}},
      {"EmptyAndAbsentTexts",
       "NativeAd",
       emptyTexts,
       {Part::Headline, Part::CallToAction, Part::Icon, Part::Image},
       {"Advertiser", "Body"}},
      {"NoIcon",
       "NativeAd",
       noIcon,
       {Part::Advertiser, Part::Body, Part::Headline, Part::CallToAction, Part::Image},
       {"Icon"}},
      {"NoImageList", "NativeAd", noImages, allButImage, {"Image"}},
      {"EmptyImageList", "NativeAd", emptyImages, allButImage, {"Image"}},
      {"FirstImageMissing", "NativeAd", unsetFirstImage, allButImage, {"Image"}},
      {"UnsetLabelsAndImagesAreSkipped", "HeadlineAndIcon", AllAssets(), {Part::Headline, Part::Icon}, {}},
  };
}

class NativeAssetTest : public ::testing::TestWithParam<AssetCase> {
 protected:
  TestWorld world{kFixtures};
};

TEST_P(NativeAssetTest, ShowsEachAssetItHasAndRegistersOnlyThoseParts) {
  const AssetCase& asset = GetParam();
  const auto object = engine::Instantiate(*world.content().GetTemplate(asset.templateKey), nullptr);
  const auto container = object->GetComponent<NativeComponentsContainer>();
  world.Step();
  ASSERT_FALSE(object->activeSelf()) << "hidden on start, with no network to ask";
  // Null for the template that has just a headline and an icon, hence the check before the image
  // is examined.
  engine::GameObject* image = object->Find("Image");

  auto ad = std::make_shared<NativeAd>(std::weak_ptr<platform::admob::AdmobSdk>{},
                                       std::weak_ptr<platform::admob::AdLoader>{}, asset.assets);
  container->SetFill(*ad);

  EXPECT_TRUE(object->activeSelf());
  std::set<Part> registered;
  for (const auto& [part, shownBy] : ad->RegisteredParts()) {
    registered.insert(part);
    // Registered parts receive clicks, so each must belong to an object that is really shown.
    EXPECT_TRUE(shownBy->activeSelf());
  }
  EXPECT_EQ(registered, asset.registered);
  for (const auto& name : asset.hidden) EXPECT_FALSE(object->Find(name)->activeSelf()) << name;
  if (object->Find("Headline")) {
    EXPECT_EQ(object->Find("Headline")->GetComponent<engine::Label>()->text, *asset.assets.headline);
  }
  if (image) {
    const auto& sprite = image->GetComponent<engine::Image>()->sprite;
    if (image->activeSelf()) {
      EXPECT_EQ(sprite->texture(), asset.assets.images->front()) << "the first picture only";
      // The sprite has to span the whole first picture, 16 wide; the second one would give 32.
      EXPECT_EQ(sprite->rect().width, 16);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, NativeAssetTest, ::testing::ValuesIn(AssetCases()),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(NativeComponentsContainer, FitsATextsSizeAndFitsAgainOnlyWhenItsBoxChanges) {
  TestWorld world{kFixtures};
  const auto object = engine::Instantiate(*world.content().GetTemplate("NativeAd"), nullptr);
  const auto label = object->Find("Headline")->GetComponent<engine::Label>();
  // The label's own auto sizing is off, so the smaller size seen below has to come from the fit
  // that SetText sets up.
  ASSERT_FALSE(label->enableAutoSizing);
  // 120 wide letters without a space: too long for the box at full size, and with no word break to
  // help.
  const std::string longText(120, 'W');
  EXPECT_EQ(NativeComponentsContainer::SetText(label, longText), &label->gameObject());
  EXPECT_LT(label->fontSize, label->fontSizeMax) << "fitted to the long text";
  const float fitted = label->fontSize;
  label->UpdateGeometry();
  // Exact equality is intended: a second fit that landed on a slightly different size would make
  // the text flicker between frames.
  EXPECT_EQ(label->fontSize, fitted) << "nothing changed: no new fit";
  label->rectTransform().sizeDelta.x *= 2;  // a wider box, as after a resize or beside a hidden picture
  label->UpdateGeometry();
  EXPECT_GT(label->fontSize, fitted);
  // An unset label is no error: nothing is written and null comes back in place of the label's
  // object.
  EXPECT_EQ(NativeComponentsContainer::SetText(engine::Ref<engine::Label>{}, longText), nullptr);
}

}  // namespace
