#include "platform/AdSdks.h"

namespace platform {

namespace {
AdSdks* g_current = nullptr;
}

AdSdks AdSdks::Load(const std::filesystem::path& networksFile, const std::filesystem::path& dataDir) {
  AdSdks sdks;
  sdks.admob = admob::AdmobSdk::Create(admob::AdmobSdkSettings::LoadFile(networksFile));
  sdks.tessel = tessel::TesselSdk::Create(tessel::TesselSdkSettings::LoadFile(networksFile));
  sdks.consent = std::make_shared<consent::ConsentSdk>(consent::ConsentSdkSettings::LoadFile(networksFile),
                                                       dataDir / "consent" / "answer.json");
  return sdks;
}

AdSdks* AdSdks::Current() { return g_current; }

AdSdks::Install::Install(AdSdks& sdks) : _previous(g_current) { g_current = &sdks; }

AdSdks::Install::~Install() { g_current = _previous; }

}  // namespace platform
