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
                                                         bool overwriteFile, engine::CancellationToken token) {
  const std::filesystem::path destination(filePathToWrite);
  switch (InspectStoredPath(destination)) {
    case StoredPathContent::File:
      if (!overwriteFile) co_return LoadStatus(200, std::nullopt, urlToDownloadFrom);
      RemoveFileIfPresent(destination);
      break;
    case StoredPathContent::DanglingLink:
      RemoveFileIfPresent(destination);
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
  const bool directoryIsNew = CreateDirectoryChain(directory);
  // Not left to the sweep below, which may end at once: its wait promises no frame.
  co_await engine::NextFrame();  // the caller gets its frame back before anything is decided
  // A folder made just now holds nothing abandoned. Reading through one of thousands of files takes
  // milliseconds: too long for a frame.
  if (!directoryIsNew) co_await RunOffMainThread<void>(_offThreadWork, [&] { RemoveAbandonedTempFiles(directory); });
  token.ThrowIfCancellationRequested();

  const auto removeTemp = [&] {
    std::error_code ignored;
    std::filesystem::remove(tempFilePathToWrite, ignored);
  };
  const ScopeExit removeTempOfAFailedTransfer(removeTemp);
  const auto request = co_await LoadInternal(urlToDownloadFrom, tempFilePathToWrite.string(), token);
  // The request keeps the temporary file locked, so no sweep takes it before it is moved or removed.
  const ScopeExit removeTempThenRelease([&] {
    removeTemp();
    request->Release();
  });
  const std::string error = request->Error();
  const std::int64_t responseCode = request->ResponseCode();
  // Only a whole file is stored: a 204, a 206 or a redirect without a target brings something else.
  if (error.empty() && responseCode == 200) {
    // The move flushes the folder to disk, which can take milliseconds: too long for a frame.
    const bool moved = co_await RunOffMainThread<bool>(
        _offThreadWork, [&] { return MoveIntoPlaceIfAbsent(tempFilePathToWrite, destination); });
    // Another writer's file is as good as ours; anything else there stores nothing.
    if (!moved && !IsStoredFile(destination)) ThrowNotAFileInTheWay(destination);
  }
  co_return LoadStatus(responseCode, error, urlToDownloadFrom);
}

engine::Task<std::unique_ptr<engine::WebRequest>> TesselWebRequestRawLoader::LoadInternal(
    std::string urlToDownloadFrom, std::string filePathToWrite, engine::CancellationToken token) {
  auto request = engine::WebRequest::Get(urlToDownloadFrom);
  try {
    request->SetFileBodyHandler(engine::FileBodyHandler(filePathToWrite, true));
    request->SetOnFinished([&work = _offThreadWork] { work.Notify(); });
    request->Send();
    while (request->State() == engine::WebRequestState::InProgress) {
      InvokeOnProgressUpdateIfProgressChanged(request->DownloadProgress());
      co_await engine::NextFrame();
      token.ThrowIfCancellationRequested();
    }
  } catch (const engine::OperationCanceledError&) {
    request->Abort();
    throw;
  }
  co_return std::move(request);
}

void TesselWebRequestRawLoader::InvokeOnProgressUpdateIfProgressChanged(float progress) {
  if (ProgressApproximatelyEqual(progress, _preventProgress)) return;
  _onProgressUpdate.Invoke(progress);
  _preventProgress = progress;
}

}  // namespace Scripts::FileLoaders::FromStreamingAssets
