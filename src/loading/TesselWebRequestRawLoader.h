#pragma once

#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/files/FreeSpace.h"
#include "engine/files/Sha256.h"
#include "engine/runtime/OffThreadWork.h"
#include "engine/web/WebRequest.h"
#include "loading/LoadStatus.h"

namespace Scripts::FileLoaders::FromStreamingAssets {

// |a − b| < max(1e-6 × max(|a|, |b|), 8 × the smallest positive float): a progress value that is not news.
bool ProgressApproximatelyEqual(float a, float b);

// Copies one location to one file through the engine's web request: the body streams into a temporary file
// beside the destination, which is moved into place only after a transfer that brought a whole file (200,
// no error text), and removed on every other way out. Returns the transfer's raw status; the file loader
// classifies it. A regular file at the destination counts as stored, a link to nothing is replaced, and
// anything else there (a folder, say) fails the task. Given the digest the file should have, the transfer
// digests what it stores as it goes, and a file that is not that one is not moved into place: its status
// carries the receive failure with both digests. Once the copy has begun, the main thread touches neither
// the disk nor the transfer's files: every such step runs on another thread while the frames go on.
class TesselWebRequestRawLoader {
 public:
  using Subscription = engine::Event<float>::Subscription;

  // The copy's off-thread steps are counted in `offThreadWork`, which outlives the loader. A copy that
  // `freeSpace` says cannot fit fails with the no-space storage error before it creates anything.
  explicit TesselWebRequestRawLoader(engine::OffThreadWork& offThreadWork,
                                     engine::FreeSpaceMeasure freeSpace = engine::FreeBytesOfFileSystem)
      : _offThreadWork(offThreadWork), _freeSpace(std::move(freeSpace)) {}

  Subscription SubscribeOnProgressUpdate(std::function<void(float)> listener) {
    return _onProgressUpdate.AddListener(std::move(listener));
  }
  void UnsubscribeOnProgressUpdate(Subscription subscription) { _onProgressUpdate.RemoveListener(subscription); }
  bool IsLoading() const { return _isLoading; }

  // Busy from before the first suspension until the status is known. Storage failures and the cancellation
  // error fail the task; a failed transfer does not (its status carries the code and text).
  engine::Task<::Assets::Scripts::FileLoaders::LoadStatus> Load(
      std::string urlToDownloadFrom, std::string filePathToWrite, bool overwriteFile, engine::CancellationToken token,
      std::optional<engine::FileDigest> expectedDigest = std::nullopt);

 private:
  // Runs `request`'s transfer into `filePathToWrite` until it ends; the request stays the caller's.
  engine::Task<void> LoadInternal(engine::WebRequest& request, std::string filePathToWrite,
                                  engine::CancellationToken token, std::optional<engine::FileDigest> expectedDigest);
  void InvokeOnProgressUpdateIfProgressChanged(float progress);

  engine::OffThreadWork& _offThreadWork;
  engine::FreeSpaceMeasure _freeSpace;
  float _preventProgress = -1;
  engine::Event<float> _onProgressUpdate;
  bool _isLoading = false;
};

}  // namespace Scripts::FileLoaders::FromStreamingAssets
