#include "loading/TesselWebRequestRawLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/async/Awaitables.h"
#include "engine/runtime/RunningEngine.h"
#include "loading/OffMainThread.h"
#include "loading/StoredFiles.h"

namespace Scripts::FileLoaders::FromStreamingAssets {

using ::Assets::Scripts::FileLoaders::LoadStatus;

namespace {

// Runs `action` when the scope ends, whichever way.
template <class Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : _action(std::move(action)) {}
  ~ScopeExit() { _action(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action _action;
};

}  // namespace

bool ProgressApproximatelyEqual(float a, float b) {
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) < tolerance;
}

engine::Task<LoadStatus> TesselWebRequestRawLoader::Load(std::string urlToDownloadFrom, std::string filePathToWrite,
                                                         bool overwriteFile, engine::CancellationToken token,
                                                         std::optional<engine::FileDigest> expectedDigest) {
  const std::filesystem::path destination(filePathToWrite);
  // Whether there is anything to copy is told at once: a stored file answers without a frame.
  bool removeFirst = false;
  switch (InspectStoredPath(destination)) {
    case StoredPathContent::File:
      if (!overwriteFile) co_return LoadStatus(200, std::nullopt, urlToDownloadFrom);
      removeFirst = true;
      break;
    case StoredPathContent::DanglingLink:
      removeFirst = true;
      break;
    case StoredPathContent::NotAFile:
      ThrowNotAFileInTheWay(destination);
    case StoredPathContent::Nothing:
      break;
  }

  // Busy until the result is known, the move into place included: a second copy started meanwhile would
  // race this one for the destination.
  _isLoading = true;
  const auto offThread = _offThreadWork.Begin();
  const ScopeExit becomeIdle([this] {
    _isLoading = false;
    _preventProgress = -1;
  });
  const auto directory = destination.parent_path();
  const auto tempFilePathToWrite = MakeTempFilePath(directory);
  // From here on, whatever touches the disk runs off the main thread: a disk held up by memory pressure or a
  // slow device holds up that thread only, and the frames go on. (Reading through a folder of thousands of
  // files alone takes milliseconds.)
  auto prepared = RunOffMainThread<void>(_offThreadWork, [&] {
    if (removeFirst) RemoveFileIfPresent(destination);
    // A folder made just now holds nothing abandoned.
    if (!CreateDirectoryChain(directory)) RemoveAbandonedTempFiles(directory);
  });
  // Not left to the step above, which may end at once: its wait promises no frame.
  co_await engine::NextFrame();  // the caller gets its frame back before anything is decided
  co_await std::move(prepared);
  token.ThrowIfCancellationRequested();

  const auto request = engine::WebRequest::Get(urlToDownloadFrom);
  // The temporary file goes before the request lets go of its lock, so no sweep takes it meanwhile; letting
  // go waits for the transfer's worker and closes the file, which may free its blocks.
  bool tidied = false;
  const auto removeTempThenRelease = [&] {
    std::error_code ignored;
    std::filesystem::remove(tempFilePathToWrite, ignored);
    request->Release();
    tidied = true;
  };
  // Only for a copy that the engine drops half-way, as it ends: every other way out tidies off the main thread.
  const ScopeExit tidyADroppedCopy([&] {
    if (!tidied) removeTempThenRelease();
  });
  std::exception_ptr failure;
  try {
    co_await LoadInternal(*request, tempFilePathToWrite.string(), token, std::move(expectedDigest));
  } catch (...) {
    failure = std::current_exception();
  }
  // Only a whole file is stored: a 204, a 206 or a redirect without a target brings something else; a body
  // that is not the expected file ended with an error text.
  const bool whole = !failure && request->Error().empty() && request->ResponseCode() == 200;
  try {
    co_await RunOffMainThread<void>(_offThreadWork, [&] {
      const ScopeExit tidy(removeTempThenRelease);
      // Another writer's file is as good as ours; anything else there stores nothing.
      if (whole && !MoveIntoPlaceIfAbsent(tempFilePathToWrite, destination) && !IsStoredFile(destination))
        ThrowNotAFileInTheWay(destination);
    });
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
  co_return LoadStatus(request->ResponseCode(), request->Error(), urlToDownloadFrom);
}

engine::Task<void> TesselWebRequestRawLoader::LoadInternal(engine::WebRequest& request, std::string filePathToWrite,
                                                           engine::CancellationToken token,
                                                           std::optional<engine::FileDigest> expectedDigest) {
  try {
    engine::FileBodyHandler body(filePathToWrite, true);
    if (expectedDigest) body.ExpectDigest(std::move(*expectedDigest));
    body.SetFreeSpaceMeasure(_freeSpace);
    request.SetFileBodyHandler(std::move(body));
    request.SetOnFinished([&work = _offThreadWork] { work.Notify(); });
    request.Send();
    while (request.State() == engine::WebRequestState::InProgress) {
      InvokeOnProgressUpdateIfProgressChanged(request.DownloadProgress());
      co_await engine::NextFrame();
      token.ThrowIfCancellationRequested();
    }
  } catch (const engine::OperationCanceledError&) {
    request.Abort();
    throw;
  }
}

void TesselWebRequestRawLoader::InvokeOnProgressUpdateIfProgressChanged(float progress) {
  if (ProgressApproximatelyEqual(progress, _preventProgress)) return;
  _onProgressUpdate.Invoke(progress);
  _preventProgress = progress;
}

}  // namespace Scripts::FileLoaders::FromStreamingAssets
