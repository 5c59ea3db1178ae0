#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/native/NativeComponentsContainer.h"
#include "engine/content/Template.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/runtime/RunningEngine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/admob/NativeAd.h"
#include "platform/desktop/localization/Localization.h"
#include "support/UiTestWorld.h"

namespace {

using platform::admob::NativeAd;
using Scripts::AD::Native::NativeComponentsContainer;

std::shared_ptr<engine::Texture> Picture() { return engine::Texture::Filled(16, 8, 0xff0000ffu); }

struct Card {
  const char* templateKey;
  float width;  // of the place a page gives it, in canvas units
  float height;
};
const Card kMenuCard{"catalog/NativeAd", 960, 440};
const Card kListCard{"catalog/NativeAdListItem", 960, 220};

struct AdCase {
  const char* name;
  NativeAd::Assets assets;
};

NativeAd::Assets Every() {
  return {"Copper Kettle Tea",
          "Twelve seasonal blends a year, packed the week they are picked.",
          "Loose-leaf tea, delivered",
          "See the range",
          Picture(),
          std::vector{Picture()}};
}

std::vector<AdCase> AdCases() {
  NativeAd::Assets noIcon = Every();
  noIcon.icon = nullptr;
  NativeAd::Assets noImage = Every();
  noImage.images = std::nullopt;
  NativeAd::Assets noPictures = noIcon;
  noPictures.images = std::nullopt;
  const NativeAd::Assets longTexts{
      "Long Trail Outfitters and Sons, makers of boots and packs since the old days",
      "Waterproof, resoleable and broken in after a single weekend; every pair is stitched by hand, checked twice "
      "and sent with a spare set of laces, a tin of wax and a map of the trails we walked in them ourselves.",
      "Boots for the long way round, and for the longer way back home again",
      "See the whole range of boots",
      Picture(),
      std::vector{Picture()}};
  const NativeAd::Assets longCyrillic{
      "Мастерская «Долгая тропа» и сыновья, сапожники с давних времён",
      "Непромокаемые, с заменяемой подошвой и разношенные за одни выходные; каждая пара прошита вручную, "
      "проверена дважды и отправлена с запасными шнурками, банкой воска и картой наших троп.",
      "Ботинки для долгой дороги туда и для ещё более долгой дороги обратно",
      "Посмотреть всю коллекцию",
      Picture(),
      std::vector{Picture()}};
  return {{"Every", Every()},         {"NoIcon", noIcon},       {"NoImage", noImage},
          {"NoPictures", noPictures}, {"LongTexts", longTexts}, {"LongCyrillicTexts", longCyrillic}};
}

struct FitRow {
  Card card;
  int screenWidth;
  const char* language;
  AdCase ad;
};
void PrintTo(const FitRow& row, std::ostream* out) { *out << row.card.templateKey << " " << row.ad.name; }

std::vector<FitRow> FitRows() {
  std::vector<FitRow> rows;
  for (const Card& card : {kMenuCard, kListCard})
    for (const int width : {540, 400})
      for (const char* language : {"English", "Russian"})
        for (const AdCase& ad : AdCases()) rows.push_back({card, width, language, ad});
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<FitRow>& info) {
  const FitRow& row = info.param;
  return std::string(row.card.templateKey == kMenuCard.templateKey ? "Menu" : "List") + "_" +
         std::to_string(row.screenWidth) + "_" + row.language + "_" + row.ad.name;
}

// The parts of a card, each laid out in its own box.
const char* const kParts[] = {"AdBadge", "Icon", "Headline", "Advertiser", "Image", "Body", "CallToAction"};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float kPixel = 0.5f;
  return inner.x >= outer.x - kPixel && inner.xMax() <= outer.xMax() + kPixel && inner.y >= outer.y - kPixel &&
         inner.yMax() <= outer.yMax() + kPixel;
}

class NativeAdCardFitTable : public ::testing::TestWithParam<FitRow> {};

// A card in its place on a phone-shaped screen, drawn with the bundled fonts, after one ad fills it: every text
// drawn inside its own box, every part inside the card and clear of the others, and a missing picture's slot
// taken by the texts beside it.
TEST_P(NativeAdCardFitTable, EveryPartFitsItsBox) {
  const FitRow& row = GetParam();
  UiTestWorld world(ADDON_SOURCE_CONTENT_DIR, row.screenWidth, row.screenWidth * 16 / 9, UiTestWorld::Fonts::Bundled);
  ASSERT_TRUE(world.engine().Service<platform::localization::Localization>().SetCurrentLanguage(row.language));
  const auto canvas = world.AddCanvas("Canvas");
  const auto place = UiTestWorld::AddBox(*canvas, "Place", 60, 300, row.card.width, row.card.height);
  const auto card = engine::Instantiate(*world.content().GetTemplate(row.card.templateKey), place.get());
  world.Step();
  auto ad = std::make_shared<NativeAd>(std::weak_ptr<platform::admob::AdmobSdk>{},
                                       std::weak_ptr<platform::admob::AdLoader>{}, row.ad.assets);
  card->GetComponent<NativeComponentsContainer>()->SetFill(*ad);
  world.StepFrames(2);
  world.ui().UpdateLayout();

  std::vector<std::shared_ptr<engine::Label>> labels;
  card->GetComponentsInChildren(labels);
  for (const auto& label : labels) {
    if (!label->gameObject().activeInHierarchy()) continue;
    const engine::Rect box = label->DrawnBox();
    const engine::TextLayout drawn = label->LayoutAsDrawn();
    EXPECT_TRUE(drawn.FitsIn(box.width, box.height))
        << label->gameObject().name() << " draws " << drawn.width << " × " << drawn.height << " in " << box.width
        << " × " << box.height << " at size " << label->fontSize;
    if (!label->enableWordWrapping) {
      EXPECT_EQ(drawn.lines.size(), 1u) << label->gameObject().name();
    }
  }

  const engine::Rect cardRect = card->GetComponent<engine::RectTransform>()->worldRect();
  std::vector<std::pair<std::string, engine::Rect>> shown;
  for (const char* part : kParts) {
    engine::GameObject* object = card->Find(part);
    ASSERT_NE(object, nullptr) << part;
    if (!object->activeSelf()) continue;
    const engine::Rect rect = object->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_TRUE(Inside(rect, cardRect)) << part << " leaves the card";
    for (const auto& [other, otherRect] : shown)
      EXPECT_FALSE(rect.Overlaps(otherRect)) << part << " overlaps " << other;
    shown.emplace_back(part, rect);
  }

  // A hidden picture leaves no empty slot: a text beside it reaches over to the slot's far edge.
  const auto slotTaken = [&](const char* slot, bool fromTheLeft) {
    const engine::Rect gone = card->Find(slot)->GetComponent<engine::RectTransform>()->worldRect();
    return std::ranges::any_of(shown, [&](const auto& part) {
      return fromTheLeft ? std::abs(part.second.x - gone.x) < 0.5f : std::abs(part.second.xMax() - gone.xMax()) < 0.5f;
    });
  };
  if (!row.ad.assets.icon) {
    EXPECT_TRUE(slotTaken("Icon", true));
  }
  if (!row.ad.assets.images) {
    EXPECT_TRUE(slotTaken("Image", false));
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, NativeAdCardFitTable, ::testing::ValuesIn(FitRows()), RowName);

}  // namespace
