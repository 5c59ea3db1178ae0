#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/files/FreeSpace.h"
#include "engine/files/Sha256.h"
#include "engine/runtime/ApplicationPaths.h"
#include "engine/runtime/OffThreadWork.h"
#include "loading/IFileLoader.h"
#include "loading/InstalledAddons.h"
#include "loading/LoadFailureCause.h"
#include "loading/TesselWebRequestRawLoader.h"

namespace Assets::Assets::Scripts::Core::FileLoaders {

// Installs one add-on file: copies the packaged file of its key into the persistent data directory under
// the same key, unless it is stored already, and turns every outcome into a LoadResult. Its task never
// fails. Made with std::make_shared, a running load keeps its loader alive. Given the digest its catalog entry
// names, it stores only that file: a packaged file that differs from it is not stored and loads as
// ConnectionError, as a transfer that received something else than the file (its status says both digests).
// Without one, whatever the source holds is stored.
class FileLoader : public ::Scripts::FileLoaders::LoadersInterfaces::IFileLoader,
                   public std::enable_shared_from_this<FileLoader> {
 public:
  using LoadResult = ::Scripts::FileLoaders::LoadResult;

  // The running engine's paths, off-thread work and installed add-ons (when it has them). `expectedDigest` is
  // the catalog's for the key, or none. A key that would leave its folders gives an empty PathToFile and loads
  // as InternalError.
  explicit FileLoader(std::string fileKey, std::optional<engine::FileDigest> expectedDigest = std::nullopt);
  // Stores under `paths.persistentDataPath` what it reads from `paths.streamingAssetsPath`, only when its bytes
  // match `expectedDigest` (when given); the copy's off-thread steps are counted in `offThreadWork`, which
  // outlives the loader. With `installed` (which outlives it too) a file counts as stored only when it agrees
  // with the record, one that does not is replaced, as is one the catalog has an update of, and every store is
  // recorded; without, any regular file at the path counts as stored. A copy that `freeSpace` says cannot fit
  // (by the expected size, or else the source's) loads as DiskIsFull before anything is created.
  FileLoader(std::string fileKey, std::optional<engine::FileDigest> expectedDigest,
             const engine::ApplicationPaths& paths, engine::OffThreadWork& offThreadWork,
             ::Scripts::FileLoaders::InstalledAddons* installed = nullptr,
             engine::FreeSpaceMeasure freeSpace = engine::FreeBytesOfFileSystem);
  ~FileLoader() override;

  Subscription SubscribeOnProgressUpdate(ProgressListener listener) override {
    return _onProgressUpdate.AddListener(std::move(listener));
  }
  void UnsubscribeOnProgressUpdate(Subscription subscription) override {
    _onProgressUpdate.RemoveListener(subscription);
  }
  bool IsLoading() const override { return _rawLoader->IsLoading(); }
  bool IsLoaded() const override;
  bool IsOverwriteFile() const override { return _isOverwriteFile; }
  void SetIsOverwriteFile(bool overwrite) override { _isOverwriteFile = overwrite; }
  std::string PathToFile() const override { return _pathToFile; }

  engine::Task<LoadResult> Load(engine::CancellationToken token) override;

  // Why the last load that ended did not end in Success, for people: the transfer's error text and response
  // code, or the message of the error raised on the way (a refused key, a failed write). Empty after a Success.
  const std::string& FailureReason() const { return _failureReason; }
  // Whether the last load that ended in Success found the file stored as it should be, and copied nothing.
  bool FoundStored() const { return _foundStored; }
  // What of that reason a person can act on; Unknown after a Success and where nothing more is known.
  ::Scripts::FileLoaders::LoadFailureCause FailureCause() const { return _failureCause; }

 private:
  engine::Task<LoadResult> LoadWithTryCatch(engine::CancellationToken token, bool overwrite);
  // Whether what is at the path may stay, and when not, whether something there is to be replaced.
  bool IsStoredAsItShouldBe(bool& replace);

  std::string _fileKey;
  std::optional<engine::FileDigest> _expectedDigest;
  std::string _packagedAssetsRoot;
  std::string _pathToFile;
  std::unique_ptr<::Scripts::FileLoaders::FromStreamingAssets::TesselWebRequestRawLoader> _rawLoader;
  engine::Event<float> _onProgressUpdate;
  bool _isOverwriteFile = false;
  std::string _failureReason;
  bool _foundStored = false;
  ::Scripts::FileLoaders::LoadFailureCause _failureCause = ::Scripts::FileLoaders::LoadFailureCause::Unknown;
  ::Scripts::FileLoaders::InstalledAddons* _installed;
};

// The result an error raised during a load stands for, logging and reporting it as its kind asks.
::Scripts::FileLoaders::LoadResult ClassifyLoadError(std::exception_ptr error);
// What an error raised during a load, or the status of a transfer that failed, says a person can act on.
::Scripts::FileLoaders::LoadFailureCause CauseOfLoadError(std::exception_ptr error);
::Scripts::FileLoaders::LoadFailureCause CauseOfFailedStatus(const ::Assets::Scripts::FileLoaders::LoadStatus& status);

}  // namespace Assets::Assets::Scripts::Core::FileLoaders
