/*
 * Hands out one install per file key and replaces the latest when it has ended or is being
 * cancelled.
 */
#include "catalog/AddonInstalls.h"

AddonInstalls::~AddonInstalls() {
  for (const auto& [key, install] : _latest) install->DropListeners();
}

std::shared_ptr<AddonInstall> AddonInstalls::StartOrFollow(const AddonData& addon) {
  auto& latest = _latest[addon.FileKey()];
  if (latest && latest->IsRunning() && !latest->IsCancelRequested()) return latest;
  // The old install goes to Run, which waits for it to end before copying.
  auto previous = std::exchange(latest, std::make_shared<AddonInstall>(addon, _installed));
  latest->Run(std::move(previous)).Forget();
  return latest;
}

std::shared_ptr<AddonInstall> AddonInstalls::Latest(const std::string& fileKey) const {
  const auto found = _latest.find(fileKey);
  return found != _latest.end() ? found->second : nullptr;
}
