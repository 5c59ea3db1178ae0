#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "loading/IFileLoader.h"

namespace Scripts::FileLoaders {

// Repeats a load until it ends in Success or Cancel, pausing 1, 2, 4, … seconds of unscaled time between
// attempts, never longer than the maximum.
class FileLoaderRestartOnError : public LoadersInterfaces::IFileLoader,
                                 public std::enable_shared_from_this<FileLoaderRestartOnError> {
 public:
  static constexpr int kDefaultMaxCooldown = 32;

  explicit FileLoaderRestartOnError(std::shared_ptr<LoadersInterfaces::IFileLoader> fileLoader);
  // A `maxCooldown` below 1 second counts as 1, so attempts never follow each other without a pause.
  FileLoaderRestartOnError(std::shared_ptr<LoadersInterfaces::IFileLoader> fileLoader, int maxCooldown);
  ~FileLoaderRestartOnError() override;
  FileLoaderRestartOnError(const FileLoaderRestartOnError&) = delete;
  FileLoaderRestartOnError& operator=(const FileLoaderRestartOnError&) = delete;

  Subscription SubscribeOnProgressUpdate(ProgressListener listener) override {
    return _onProgressUpdate.AddListener(std::move(listener));
  }
  void UnsubscribeOnProgressUpdate(Subscription subscription) override {
    _onProgressUpdate.RemoveListener(subscription);
  }
  bool IsLoading() const override { return _isLoading; }
  bool IsLoaded() const override { return _fileLoader->IsLoaded(); }
  bool IsOverwriteFile() const override { return _fileLoader->IsOverwriteFile(); }
  void SetIsOverwriteFile(bool overwrite) override { _fileLoader->SetIsOverwriteFile(overwrite); }
  std::string PathToFile() const override { return _fileLoader->PathToFile(); }

  // A pause cancelled through `token` fails the task with OperationCanceledError.
  engine::Task<LoadResult> Load(engine::CancellationToken token) override;

 private:
  engine::Task<LoadResult> LoadWhileError(engine::CancellationToken token);
  int UpCooldown(int cooldown) const;

  std::shared_ptr<LoadersInterfaces::IFileLoader> _fileLoader;
  int _maxCooldown;
  engine::Event<float> _onProgressUpdate;
  bool _isLoading = false;
  Subscription _forwarder;
};

}  // namespace Scripts::FileLoaders
