// The settings page's language, rate and share controls, as a user meets them in the real scene.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/UrlOpener.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toast.h"
#include "platform/desktop/localization/Localization.h"
#include "platform/desktop/share/ShareSheet.h"
#include "support/ShellWorld.h"

namespace {

using platform::localization::Localization;

constexpr const char* kStorePage = "https://store.example.com/store/apps/details?id=test.addon.catalog";

// Records the addresses it is given, and answers as `takesThem` says.
class RecordingUrlOpener : public engine::UrlOpener {
 public:
  engine::Task<bool> OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return engine::Task<bool>::FromResult(takesThem);
  }
  std::vector<std::string> opened;
  bool takesThem = true;
};

// The real scene on the settings page, with a recorder for the addresses opened.
class SettingsWorld : public ShellWorld {
 public:
  explicit SettingsWorld(const std::string& startLanguage = "English",
                         std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>())
      : ShellWorld(false, [opener](ProgramHost::Options& host) { host.urlOpener = opener; }), urlOpener(opener) {
    localization().SetCurrentLanguage(startLanguage);
    GoTo(Page::Settings);
  }

  Localization& localization() { return engine().Service<Localization>(); }
  std::string TextOf(const std::string& pathBelowPage) {
    return OnCurrentPage(pathBelowPage).GetComponent<engine::Label>()->text;
  }
  bool Marked(const std::string& language) {
    return OnCurrentPage("SafeArea/Body/LanguagePanel/" + language + "/Mark").activeSelf();
  }

  const std::shared_ptr<RecordingUrlOpener> urlOpener;
};

struct LanguageCase {
  const char* name;
  const char* startLanguage;
  const char* tapped;     // the button, by its name in the template
  const char* renamedTo;  // its object's name changed after the page was made; null: kept
  const char* language;   // current after the tap
  const char* other;      // the language not chosen
  const char* title;      // the settings page's title then
  const char* menuTitle;  // the main menu's title, on the page made next
};

void PrintTo(const LanguageCase& c, std::ostream* stream) { *stream << c.name; }

class LanguageButtonTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageButtonTest, ATapSelectsTheLanguageItsObjectWasNamedAtCreationAndEveryLabelFollows) {
  const LanguageCase c = GetParam();
  SettingsWorld world(c.startLanguage);
  auto& button = world.OnCurrentPage(std::string("SafeArea/Body/LanguagePanel/") + c.tapped);
  if (c.renamedTo != nullptr) button.SetName(c.renamedTo);
  const std::string tappedNow = button.name();
  world.TapOn("SafeArea/Body/LanguagePanel/" + tappedNow);

  EXPECT_EQ(world.localization().CurrentLanguage(), c.language);
  EXPECT_EQ(world.TextOf("SafeArea/Header/Title"), c.title);  // the page already open follows
  EXPECT_TRUE(world.Marked(tappedNow));
  EXPECT_FALSE(world.Marked(c.other));
  world.GoTo(Page::MainMenu);
  EXPECT_EQ(world.TextOf("SafeArea/Header/Title"), c.menuTitle);
}

INSTANTIATE_TEST_SUITE_P(EveryButton, LanguageButtonTest,
                         ::testing::Values(LanguageCase{"Russian", "English", "Russian", nullptr, "Russian", "English",
                                                        "Настройки", "Главное меню"},
                                           LanguageCase{"EnglishFromRussian", "Russian", "English", nullptr, "English",
                                                        "Russian", "Settings", "Main Menu"},
                                           LanguageCase{"RussianRenamedGerman", "English", "Russian", "German",
                                                        "Russian", "English", "Настройки", "Главное меню"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LanguageButtonTest, TheCurrentLanguageIsMarkedWhenThePageOpens) {
  SettingsWorld world("Russian");
  EXPECT_TRUE(world.Marked("Russian"));
  EXPECT_FALSE(world.Marked("English"));
}

struct StoreAddressCase {
  const char* name;
  const char* button;
  const char* language;
  bool opened;         // handed to the system's opener; otherwise put on the clipboard
  bool openerTakesIt;  // the system's opener opened it (the store's application or a browser)
  const char* toast;   // what the toast says after; null: nothing shown
};

void PrintTo(const StoreAddressCase& c, std::ostream* stream) { *stream << c.name; }

class StoreAddressTest : public ::testing::TestWithParam<StoreAddressCase> {};

TEST_P(StoreAddressTest, TheButtonHandsOnTheStorePageOfTheApplicationIdentifier) {
  const StoreAddressCase c = GetParam();
  SettingsWorld world(c.language);
  world.urlOpener->takesThem = c.openerTakesIt;
  world.TapOn(c.button);

  const std::string clipboard = world.host().shareSheet().clipboard().Text();
  EXPECT_EQ(world.urlOpener->opened, c.opened ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
  EXPECT_EQ(clipboard, c.opened ? "" : kStorePage);
  const auto toast = world.Get<engine::Toast>("Canvas/Toast");
  EXPECT_EQ(toast->IsShowing(), c.toast != nullptr);
  if (c.toast != nullptr) {
    EXPECT_EQ(toast->text(), c.toast);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RateAndShare, StoreAddressTest,
    ::testing::Values(StoreAddressCase{"Rate", "SafeArea/Body/RateButton", "English", true, true, nullptr},
                      StoreAddressCase{"RateWithNothingToOpenIt", "SafeArea/Body/RateButton", "English", true, false,
                                       "Nothing here can open the store page."},
                      StoreAddressCase{"RateWithNothingToOpenItInRussian", "SafeArea/Body/RateButton", "Russian", true,
                                       false, "Здесь нечем открыть страницу магазина."},
                      StoreAddressCase{"Share", "SafeArea/Body/ShareButton", "English", false, true, "Link copied"},
                      StoreAddressCase{"ShareInRussian", "SafeArea/Body/ShareButton", "Russian", false, true,
                                       "Ссылка скопирована"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
