/*
 * Checks that a label's text follows the current language, using titles made from a fixture
 * template. The tests switch the language on the world's Localization service and read the text of
 * the Label beside the localized component. The listener count of LanguageChanged shows whether a
 * label is subscribed, so both the text and the subscription are checked when an object is
 * destroyed or refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/RunningEngine.h"
#include "engine/ui/Label.h"
#include "platform/desktop/localization/Localization.h"
#include "platform/desktop/localization/LocalizedLabel.h"
#include "support/UiTestWorld.h"

namespace {

using platform::localization::Localization;

// A content folder of one localized title, in English and Russian; the world starts in English.
class LocalizedLabelTest : public ::testing::Test {
 protected:
  // Made without a parent, and a new object at each call, so a test can hold several titles at
  // once.
  std::shared_ptr<engine::GameObject> NewTitle() {
    return engine::Instantiate(*world.content().GetTemplate("Title"), nullptr);
  }
  Localization& localization() { return world.engine().Service<Localization>(); }

  UiTestWorld world{ADDON_TEST_FIXTURES_DIR "/ui/localized"};
};

TEST_F(LocalizedLabelTest, ShowsItsKeysTranslationFromItsAwakeningAndFollowsEveryChangeWhileItLives) {
  const auto title = NewTitle();
  const auto label = title->GetComponent<engine::Label>();
  EXPECT_EQ(label->text, "Settings");

  localization().SetCurrentLanguage("Russian");
  EXPECT_EQ(label->text, "Настройки");
  localization().SetCurrentLanguage("English");
  EXPECT_EQ(label->text, "Settings");
}

TEST_F(LocalizedLabelTest, ADestroyedLabelNoLongerFollowsAndLeavesNoListenerBehind) {
  const auto first = NewTitle();
  const auto second = NewTitle();
  const auto firstLabel = first->GetComponent<engine::Label>();
  const auto secondLabel = second->GetComponent<engine::Label>();
  // One listener for each title and none from the world itself, which makes the counts below
  // exact.
  EXPECT_EQ(localization().LanguageChanged.ListenerCount(), 2u);

  engine::Destroy(*first);
  // The destroyed title is expected to have unsubscribed only once this frame has run, so the
  // count is read after it.
  world.Step();
  EXPECT_EQ(localization().LanguageChanged.ListenerCount(), 1u);
  localization().SetCurrentLanguage("Russian");
  EXPECT_EQ(firstLabel->text, "Settings");
  EXPECT_EQ(secondLabel->text, "Настройки");
}

TEST_F(LocalizedLabelTest, ALabelThatCodeHasWrittenKeepsWhatItWasGiven) {
  const auto label = NewTitle()->GetComponent<engine::Label>();
  // Written through SetText, the text no longer matches the key's translation, and the language
  // change that follows must not put it back.
  label->SetText("Installation complete");
  localization().SetCurrentLanguage("Russian");
  EXPECT_EQ(label->text, "Installation complete");
}

// The language changes before the title exists, so no change event can reach it; the text has to
// come from the language current at its creation.
TEST_F(LocalizedLabelTest, AnObjectCreatedInAnotherLanguageStartsInIt) {
  localization().SetCurrentLanguage("Russian");
  EXPECT_EQ(NewTitle()->GetComponent<engine::Label>()->text, "Настройки");
}

TEST_F(LocalizedLabelTest, TheHostBindsThePackageForInjectionAndTheFreeHelperFindsIt) {
  EXPECT_EQ(world.host().localization(), &localization());
  EXPECT_EQ(world.engine().container().Resolve<Localization>().get(), &localization());
  localization().SetCurrentLanguage("Russian");
  EXPECT_EQ(platform::localization::Translate("Probe/Title"), "Настройки");
}

TEST_F(LocalizedLabelTest, OneWithoutALabelOrAKeyIsRefused) {
  auto bare = engine::GameObject::Create<engine::RectTransform>("Bare");
  bare->AddComponent<platform::localization::LocalizedLabel>();
  // Adopting the object into the scene brings the component to life. The refusal then shows up in
  // the log instead of being thrown at the caller, and the component has not subscribed.
  world.engine().scene().Adopt(bare, nullptr);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Exception, "The localized label on 'Bare' has no Label"));
  EXPECT_EQ(localization().LanguageChanged.ListenerCount(), 0u);
  // A missing key is refused earlier than a missing Label: fetching the template already throws,
  // before any object is made.
  EXPECT_THROW(world.content().GetTemplate("NoKey"), engine::ContentError);
}

}  // namespace
