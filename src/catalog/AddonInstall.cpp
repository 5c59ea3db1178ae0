/*
 * Copies one add-on's file into the data folder through a FileLoader and settles how the attempt
 * ended. Run waits for the key's earlier install, passes the loader's progress on to the listeners
 * and hands the outcome to End, where setting the result makes IsRunning false. A cancel only
 * raises a flag, which the loader gets as a token and Run looks at again before and after the
 * load.
 */
#include "catalog/AddonInstall.h"

#include "catalog/RemoveInstalledAddon.h"
#include "engine/async/Awaitables.h"
#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"
#include "loading/FileLoader.h"

AddonInstall::AddonInstall(const AddonData& addon, ::Scripts::FileLoaders::InstalledAddons& installed)
    : _fileKey(addon.FileKey()), _installed(installed) {
  const auto digest = addon.PackagedDigest();
  if (digest) _size = digest->size;
  engine::Engine& running = engine::Engine::Current();
  _loader = std::make_shared<Assets::Assets::Scripts::Core::FileLoaders::FileLoader>(
      addon.FileKey(), addon.PackagedDigest(), PathsToInstall(addon, running.paths()), running.offThreadWork(),
      &installed);
}

void AddonInstall::Cancel() {
  if (IsRunning()) _cancellation.Cancel();
}

engine::Task<> AddonInstall::Run(std::shared_ptr<AddonInstall> previous) {
  // One copy of a key at a time: two would race each other for the stored file.
  while (previous && previous->IsRunning()) co_await engine::NextFrame(engine::CancellationToken::None());
  previous.reset();
  // A cancel that came during the wait ends here, before the loader is started.
  if (IsCancelRequested()) {
    End(LoadResult::Cancel, {});
    co_return;
  }
  const auto subscription = _loader->SubscribeOnProgressUpdate([this](float progress) {
    _progress = progress;
    _changed.Invoke();
  });
  // Told at once when the file is stored already: nothing ran that a cancel could have stopped.
  LoadResult result = co_await _loader->Load(_cancellation.Token());
  _loader->UnsubscribeOnProgressUpdate(subscription);
  const auto& loader = static_cast<const Assets::Assets::Scripts::Core::FileLoaders::FileLoader&>(*_loader);
  _failureCause = loader.FailureCause();
  // When the removal fails the result stays Success, because the file really is stored.
  if (result == LoadResult::Success && IsCancelRequested()) {
    // The copy came through before it saw the stop.
    if (const auto why = RemoveInstalledAddon(_installed, _fileKey))
      engine::Log::Error("AddonInstall: the cancelled '{}' stays stored: {}", engine::Printable(_fileKey), *why);
    else
      result = LoadResult::Cancel;
  }
  End(result, loader.FailureReason());
}

void AddonInstall::End(LoadResult result, const std::string& failureReason) {
  _result = result;
  if (result == LoadResult::Success) _progress = 1;
  if (result == LoadResult::Cancel)
    engine::Log::Info("AddonInstall: the installation of '{}' was cancelled", engine::Printable(_fileKey));
  else if (result != LoadResult::Success)
    engine::Log::Error("AddonInstall: the installation of '{}' ended in {}: {}", engine::Printable(_fileKey), result,
                       failureReason);
  // The result is set by now, so listeners see an ended install. Emptying the event first lets go
  // of them once this call returns, which breaks the cycle of a page holding its install and being
  // held by its listener.
  const auto ended = std::move(_changed);
  _changed = {};
  ended.Invoke();
}
