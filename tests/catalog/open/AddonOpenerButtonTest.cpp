#include <gtest/gtest.h>

#include <string>

#include "catalog/CurrentAddonPathToFileContainer.h"
#include "catalog/open/AddonOpenerButton.h"
#include "catalog/open/OpenerWorld.h"
#include "engine/core/NullReferenceError.h"
#include "engine/ui/Button.h"
#include "platform/java/ContentOpener.h"
#include "shell/PageOpener.h"

namespace {

constexpr double kSettle = 0.4;
constexpr const char* kOpenButton = "Canvas/Pages/AddonInstallerPage/SafeArea/Body/OpenButton";

// The real scene on the installer page, whose open button goes to a recording opener.
struct InstallerPageWorld {
  explicit InstallerPageWorld(const FakeOpener& fake)
      : opener(fake, [](ProgramHost::Options& host) { host.ui = true; }) {
    opener.world().LoadScene();
    opener.world().StepFor(kSettle);
    opener.world().Get<PageOpener>("Canvas/Pages")->Open(Page::AddonInstaller);
    opener.world().StepFor(kSettle);
  }
  void ClickOpen() { opener.world().Get<engine::Button>(kOpenButton)->onClick.Invoke(); }

  OpenerWorld opener;
};

TEST(AddonOpenerButtonTest, WithoutAStoredFileTheClickRaisesAndOpensNothing) {
  // The path lives for the process; ctest runs each test in a process of its own.
  if (CurrentAddonPathToFileContainer::PathToFile())
    GTEST_SKIP() << "a file was stored earlier in this process; run this test on its own";
  InstallerPageWorld page({FakeOpener::Kind::Exits, 0, {}});

  EXPECT_THROW(page.ClickOpen(), engine::NullReferenceError);

  EXPECT_EQ(page.opener.bridge().ClassLookups(platform::java::kContentOpenerClass), 0u);
  EXPECT_EQ(page.opener.Received(), std::nullopt);
}

TEST(AddonOpenerButtonTest, TheClickOpensTheStoredFile) {
  InstallerPageWorld page({FakeOpener::Kind::Exits, 0, {}});
  const auto file = page.opener.AddFile("castle.zip");
  CurrentAddonPathToFileContainer::SetPathToFile(file.string());

  page.ClickOpen();

  EXPECT_EQ(page.opener.Received(), (std::vector<std::string>{file.string()}));
}

}  // namespace
