/*
 * Lays out the real ad cards with bundled fonts and checks that texts and pictures fit, over a
 * grid of cards, screen sizes, languages and ad contents. CardWorld builds one card in a
 * page-sized place, fills it with an ad and lets the layout settle; ExpectFits then measures the
 * result. One table fills the card at its final screen size, the other fills it first and resizes
 * the window afterwards, so that texts have to be fitted a second time. Measurements are valid
 * only after Settle, since rects and font sizes follow the frames and the layout pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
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
#include "support/NameOfRow.h"
#include "support/UiTestWorld.h"

namespace {

using platform::admob::NativeAd;
using Scripts::AD::Native::NativeComponentsContainer;

// A plain 16 by 8 picture is enough, because the checks measure boxes and never look at pixels.
std::shared_ptr<engine::Texture> Picture() { return engine::Texture::Filled(16, 8, 0xff0000ffu); }

struct Card {
  const char* templateKey;
  float width;  // of the place a page gives it, in canvas units
  float height;
};
// The same width in both cards, but the list card has half the height, so its texts have far less
// room to wrap.
const Card kMenuCard{"catalog/NativeAd", 960, 440};
const Card kListCard{"catalog/NativeAdListItem", 960, 220};

struct AdCase {
  // Ends up in the generated test name, so it may hold only letters, digits and underscores.
  const char* name;
  NativeAd::Assets assets;
};

// The values are positional: advertiser, body, headline, call to action, icon, images. A swapped
// pair of texts would still compile.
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
  // Starts from the ad without an icon, so this one lacks both pictures and both slots have to be
  // taken over by texts.
  NativeAd::Assets noPictures = noIcon;
  noPictures.images = std::nullopt;
  // Texts long enough to press on every label at once, with both pictures present so that no slot
  // is given up to them.
  const NativeAd::Assets longTexts{
      "Long Trail Outfitters and Sons, makers of boots and packs since the old days",
      "Waterproof, resoleable and broken in after a single weekend; every pair is stitched by hand, checked twice "
      "and sent with a spare set of laces, a tin of wax and a map of the trails we walked in them ourselves.",
      "Boots for the long way round, and for the longer way back home again",
      "See the whole range of boots",
      Picture(),
      std::vector{Picture()}};
  // The same strain in Cyrillic, whose letters have other widths and come from other glyphs of the
  // bundled fonts.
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

// Holds the card and the ad by value, because the rows outlive the temporary lists they are built
// from.
struct FitRow {
  Card card;
  int screenWidth;
  int screenHeight;
  const char* language;
  AdCase ad;
};
void PrintTo(const FitRow& row, std::ostream* out) { *out << row.card.templateKey << " " << row.ad.name; }

// Full product of the lists: 2 cards × 5 screens × 2 languages × 6 ads = 120 rows, each a test of
// its own.
std::vector<FitRow> FitRows() {
  std::vector<FitRow> rows;
  for (const Card& card : {kMenuCard, kListCard})
    for (const auto& [width, height] : {std::pair{540, 960}, {400, 711}, {412, 915}, {720, 1600}, {800, 600}})
      for (const char* language : {"English", "Russian"})
        for (const AdCase& ad : AdCases()) rows.push_back({card, width, height, language, ad});
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<FitRow>& info) {
  const FitRow& row = info.param;
  // Template keys contain a slash, which a test name may not, so the card is written as Menu or
  // List. Comparing the pointers works because a row copies the pointer of its Card. A full name
  // reads Menu_540x960_English_Every.
  return std::string(row.card.templateKey == kMenuCard.templateKey ? "Menu" : "List") + "_" +
         std::to_string(row.screenWidth) + "x" + std::to_string(row.screenHeight) + "_" + row.language + "_" +
         row.ad.name;
}

// The parts of a card, each laid out in its own box.
const char* const kParts[] = {"AdBadge", "Icon", "Headline", "Advertiser", "Image", "Body", "CallToAction"};

// Allows half a pixel on each side for rounding in the layout. With an outer left edge at 60, an
// inner edge at 59.6 passes and one at 59.4 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  constexpr float kPixel = 0.5f;
  return inner.x >= outer.x - kPixel && inner.xMax() <= outer.xMax() + kPixel && inner.y >= outer.y - kPixel &&
         inner.yMax() <= outer.yMax() + kPixel;
}

// Every text of the card drawn inside its own box, every part inside the card and clear of the others, and a
// missing picture's slot taken by the texts beside it.
void ExpectFits(engine::GameObject& card, const NativeAd::Assets& assets) {
  std::vector<std::shared_ptr<engine::Label>> labels;
  card.GetComponentsInChildren(labels);
  for (const auto& label : labels) {
    // Texts of a missing asset are hidden and never drawn, so their size says nothing.
    if (!label->gameObject().activeInHierarchy()) continue;
    const engine::Rect box = label->DrawnBox();
    const engine::TextLayout drawn = label->LayoutAsDrawn();
    EXPECT_TRUE(drawn.FitsIn(box.width, box.height))
        << label->gameObject().name() << " draws " << drawn.width << " × " << drawn.height << " in " << box.width
        << " × " << box.height << " at size " << label->fontSize;
    // Fitting the box is not enough for these labels: a tall box could hold two lines, yet a label
    // without wrapping must stay on one.
    if (!label->enableWordWrapping) {
      EXPECT_EQ(drawn.lines.size(), 1u) << label->gameObject().name();
    }
  }

  const engine::Rect cardRect = card.GetComponent<engine::RectTransform>()->worldRect();
  std::vector<std::pair<std::string, engine::Rect>> shown;
  for (const char* part : kParts) {
    engine::GameObject* object = card.Find(part);
    // Stops the function at a part the template lacks, before the pointer is used below.
    ASSERT_NE(object, nullptr) << part;
    if (!object->activeSelf()) continue;
    const engine::Rect rect = object->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_TRUE(Inside(rect, cardRect)) << part << " leaves the card";
    // Compares with the parts already accepted, so each pair is checked once and no part meets
    // itself. All seven parts shown make 21 pairs.
    for (const auto& [other, otherRect] : shown)
      EXPECT_FALSE(rect.Overlaps(otherRect)) << part << " overlaps " << other;
    shown.emplace_back(part, rect);
  }

  // A hidden part keeps its rect, which still tells where its slot is. The slot counts as taken
  // when a shown part starts at its left edge, or ends at its right edge, within half a pixel: for
  // a slot starting at 80, a text starting at 80.3 will do.
  const auto slotTaken = [&](const char* slot, bool fromTheLeft) {
    const engine::Rect gone = card.Find(slot)->GetComponent<engine::RectTransform>()->worldRect();
    return std::ranges::any_of(shown, [&](const auto& part) {
      return fromTheLeft ? std::abs(part.second.x - gone.x) < 0.5f : std::abs(part.second.xMax() - gone.xMax()) < 0.5f;
    });
  };
  // The icon's slot is tested by its left edge and the image's by its right, so a text has to
  // stretch outwards into the free space and not just sit beside it.
  if (!assets.icon) {
    EXPECT_TRUE(slotTaken("Icon", true));
  }
  if (!assets.images) {
    EXPECT_TRUE(slotTaken("Image", false));
  }
}

// A card in its place, filled by one ad, drawn with the bundled fonts.
struct CardWorld {
  CardWorld(int width, int height, const char* language, const Card& card, const NativeAd::Assets& assets)
      : world(ADDON_SOURCE_CONTENT_DIR, width, height, UiTestWorld::Fonts::Bundled) {
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor. The language is set before the card is created, so its texts are built in that
    // language.
    EXPECT_TRUE(world.engine().Service<platform::localization::Localization>().SetCurrentLanguage(language));
    canvas = world.AddCanvas("Canvas");
    const auto place = UiTestWorld::AddBox(*canvas, "Place", 60, 300, card.width, card.height);
    object = engine::Instantiate(*world.content().GetTemplate(card.templateKey), place.get());
    // The container hides itself on its first frame, so that frame has to pass before SetFill
    // shows the card.
    world.Step();
    // The ad has no SDK or loader behind it; the weak pointers are empty because only its assets
    // matter here.
    ad = std::make_shared<NativeAd>(std::weak_ptr<platform::admob::AdmobSdk>{},
                                    std::weak_ptr<platform::admob::AdLoader>{}, assets);
    object->GetComponent<NativeComponentsContainer>()->SetFill(*ad);
    Settle();
  }
  void Settle() {
    // Frames come first so that pending changes reach the labels, then a layout pass brings the
    // rects up to date for measuring.
    world.StepFrames(2);
    world.ui().UpdateLayout();
  }

  // Declared first and so destroyed last, after the ad and the objects that live in this world.
  UiTestWorld world;
  std::shared_ptr<engine::GameObject> canvas;
  std::shared_ptr<engine::GameObject> object;
  std::shared_ptr<NativeAd> ad;
};

class NativeAdCardFitTable : public ::testing::TestWithParam<FitRow> {};

// On a phone's screen or a landscape window.
TEST_P(NativeAdCardFitTable, EveryPartFitsItsBox) {
  const FitRow& row = GetParam();
  CardWorld card(row.screenWidth, row.screenHeight, row.language, row.card, row.ad.assets);
  ExpectFits(*card.object, row.ad.assets);
}

INSTANTIATE_TEST_SUITE_P(Cards, NativeAdCardFitTable, ::testing::ValuesIn(FitRows()), RowName);

struct ResizeRow {
  const char* name;
  int width;
  int height;
};
void PrintTo(const ResizeRow& row, std::ostream* out) { *out << row.name; }

// Only the window size is a parameter; cards and ads are looped over inside the test, 2 × 6 = 12
// cards for each size.
class NativeAdCardResizeTable : public ::testing::TestWithParam<ResizeRow> {};

// Filled on the reference phone, then the window resized: every part is fitted again to its box at the new scale.
TEST_P(NativeAdCardResizeTable, EveryPartFitsAgainAfterAResize) {
  for (const Card& each : {kMenuCard, kListCard})
    for (const AdCase& ad : AdCases()) {
      // Names the card and ad in each failure, which the test's own name cannot do as it gives
      // only the size.
      SCOPED_TRACE(std::string(each.templateKey) + " " + ad.name);
      CardWorld card(540, 960, "Russian", each, ad.assets);
      // The ad is not filled in again after this, so a text that fits the new box proves that the
      // resize alone caused the new fit.
      card.world.screen().SetSize(GetParam().width, GetParam().height);
      card.Settle();
      ExpectFits(*card.object, ad.assets);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, NativeAdCardResizeTable,
                         ::testing::Values(ResizeRow{"Landscape800x600", 800, 600},
                                           ResizeRow{"Narrow400x900", 400, 900},
                                           ResizeRow{"Large1200x1000", 1200, 1000}),
                         NameOfRow{});

}  // namespace
