/*
 * Clicks the installer page's open button in the real scene and checks what reaches a recording
 * opener and what the toast then says. The path to open is held for the whole process, not by the
 * page, so a test sets it, or makes sure it is unset, before the click. A click only starts the
 * open, so the tests finish the opens before they read the toast's text.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalog/CurrentAddonPathToFileContainer.h"
#include "catalog/open/AddonOpenerButton.h"
#include "engine/core/NullReferenceError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toast.h"
#include "platform/desktop/localization/Localization.h"
#include "platform/java/ContentOpener.h"
#include "shell/PageOpener.h"
#include "support/OpenerWorld.h"

namespace {

constexpr double kSettle = 0.4;
constexpr const char* kOpenButton = "Canvas/Pages/AddonInstallerPage/SafeArea/Body/OpenAddonButton";

// The real scene on the installer page, whose open button goes to a recording opener.
struct InstallerPageWorld {
  explicit InstallerPageWorld(const FakeOpener& fake)
      : opener(fake, [](ProgramHost::Options& host) { host.ui = true; }) {
    opener.world().LoadScene();
    opener.world().StepFor(kSettle);
    opener.world().Get<PageOpener>("Canvas/Pages")->Open(Page::AddonInstaller);
    opener.world().StepFor(kSettle);
  }
  // Invokes the handlers directly, with no tap to route, so what a handler throws comes straight
  // back to the test.
  void ClickOpen() { opener.world().Get<engine::Button>(kOpenButton)->onClick.Invoke(); }
  engine::Toast& toast() { return *opener.world().Get<engine::Toast>("Canvas/Toast"); }

  OpenerWorld opener;
};

TEST(AddonOpenerButtonTest, WithoutAStoredFileTheClickRaisesAndOpensNothing) {
  // The path lives for the process; ctest runs each test in a process of its own.
  if (CurrentAddonPathToFileContainer::PathToFile())
    GTEST_SKIP() << "a file was stored earlier in this process; run this test on its own";
  InstallerPageWorld page({FakeOpener::Kind::Exits, 0, {}});

  EXPECT_THROW(page.ClickOpen(), engine::NullReferenceError);

  // No lookup of the class shows that the click failed before it reached the plug-in.
  EXPECT_EQ(page.opener.bridge().ClassLookups(platform::java::kContentOpenerClass), 0u);
  EXPECT_EQ(page.opener.Received(), std::nullopt);
}

TEST(AddonOpenerButtonTest, FramesGoOnWhileTheOpenerRunsAndItsAnswerArrivesAfter) {
  InstallerPageWorld page({FakeOpener::Kind::Waits, 3, {}});
  page.opener.AddFile("castle.zip");
  CurrentAddonPathToFileContainer::SetPathToFile((page.opener.folder() / "castle.zip").string());
  page.opener.world().log().Clear();

  page.ClickOpen();
  page.opener.world().StepFor(1);
  // Still running after a second of frames shows that the click handed the open over and did not
  // wait for it.
  EXPECT_TRUE(page.opener.world().engine().offThreadWork().Running()) << "the open ended before the opener did";
  EXPECT_FALSE(page.toast().IsShowing());

  page.opener.LetTheOpenerEnd();
  page.opener.FinishOpens();
  EXPECT_EQ(page.toast().text(),
            page.opener.world().host().localization()->Translate(AddonOpenerButton::NOT_INSTALLED_TRANSLATION_KEY));
}

struct Row {
  const char* name;
  FakeOpener opener;
  bool fileExists;
  bool openerRuns;
  std::optional<std::string> toastKey;
};

void PrintTo(const Row& row, std::ostream* stream) { *stream << row.name; }

class OpenButtonToasts : public ::testing::TestWithParam<Row> {};

TEST_P(OpenButtonToasts, TellTheUserWhenNothingOpened) {
  const Row& row = GetParam();
  InstallerPageWorld page(row.opener);
  const auto file = page.opener.folder() / "castle.zip";
  if (row.fileExists) page.opener.AddFile("castle.zip");
  // Set whether or not the file exists: the Deleted row needs a stored path with nothing behind
  // it.
  CurrentAddonPathToFileContainer::SetPathToFile(file.string());

  page.ClickOpen();
  page.opener.FinishOpens();

  EXPECT_EQ(page.toast().IsShowing(), row.toastKey.has_value());
  if (row.toastKey) {
    const std::string text = page.opener.world().host().localization()->Translate(*row.toastKey);
    // Without this a missing translation could pass, the toast and the expected text both being
    // the bare key.
    EXPECT_NE(text, *row.toastKey) << "the key has no text";
    EXPECT_EQ(page.toast().text(), text);
  }
  EXPECT_EQ(page.opener.Received().has_value(), row.openerRuns);
}

using Kind = FakeOpener::Kind;

// Exit status 3 is told apart from other failures such as 1. A missing Java side gives the same
// toast as status 1, though the opener never ran, so openerRuns keeps those two rows apart.
INSTANTIATE_TEST_SUITE_P(
    Results, OpenButtonToasts,
    ::testing::Values(
        Row{"OpenedSaysNothing", {Kind::Exits, 0, {}}, true, true, std::nullopt},
        Row{"Deleted", {Kind::Exits, 0, {}}, false, false, "AddonOpener/Deleted"},
        Row{"NotInstalled", {Kind::Exits, 3, {}}, true, true, "AddonOpener/NotInstalled"},
        Row{"Unknown", {Kind::Exits, 1, {}}, true, true, "AddonOpener/Unknown"},
        Row{"NotSupportedIsUnknownToTheUser", {Kind::NoBridge, 0, {}}, true, false, "AddonOpener/Unknown"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
