#include "loading/FileLoaderRestartOnError.h"

#include <algorithm>

#include "engine/async/Awaitables.h"
#include "engine/runtime/RunningEngine.h"

namespace Scripts::FileLoaders {

FileLoaderRestartOnError::FileLoaderRestartOnError(std::shared_ptr<LoadersInterfaces::IFileLoader> fileLoader)
    : FileLoaderRestartOnError(std::move(fileLoader), kDefaultMaxCooldown) {}

FileLoaderRestartOnError::FileLoaderRestartOnError(std::shared_ptr<LoadersInterfaces::IFileLoader> fileLoader,
                                                   int maxCooldown)
    : FileLoaderDecorator(std::move(fileLoader)), _maxCooldown(std::max(1, maxCooldown)) {}

engine::Task<LoadResult> FileLoaderRestartOnError::Load(engine::CancellationToken token) {
  if (_isLoading) return engine::Task<LoadResult>::FromResult(LoadResult::InProgress);
  return LoadWhileError(std::move(token));
}

engine::Task<LoadResult> FileLoaderRestartOnError::LoadWhileError(engine::CancellationToken token) {
  if (_isLoading) co_return LoadResult::InProgress;
  _isLoading = true;
  // Cleared on every way out, so a cancelled pause does not leave the decorator refusing every later load.
  struct BusyFlag {
    bool& flag;
    ~BusyFlag() { flag = false; }
  } const busy{_isLoading};

  // The first attempt runs without a pause.
  LoadResult result = co_await fileLoader().Load(token);
  int cooldownBeforeNextRequest = 1;
  while (result != LoadResult::Success && result != LoadResult::Cancel) {
    // Cancellation throws out of this wait, so the caller gets an exception here rather than
    // LoadResult::Cancel.
    co_await engine::Delay(engine::Seconds(cooldownBeforeNextRequest), token);
    cooldownBeforeNextRequest = UpCooldown(cooldownBeforeNextRequest);
    result = co_await fileLoader().Load(token);
  }
  co_return result;
}

int FileLoaderRestartOnError::UpCooldown(int cooldown) const {
  // With a maximum of 20 the pauses run 1, 2, 4, 8, 16, 20, 20: doubling 16 gives 32, which is
  // capped.
  return cooldown * 2 > _maxCooldown ? _maxCooldown : cooldown * 2;
}

}  // namespace Scripts::FileLoaders
