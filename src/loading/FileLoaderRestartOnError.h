#pragma once

#include <memory>

#include "loading/FileLoaderDecorator.h"

namespace Scripts::FileLoaders {

// Repeats a load until it ends in Success or Cancel, pausing 1, 2, 4, … seconds of unscaled time between
// attempts, never longer than the maximum.
class FileLoaderRestartOnError : public FileLoaderDecorator,
                                 public std::enable_shared_from_this<FileLoaderRestartOnError> {
 public:
  static constexpr int kDefaultMaxCooldown = 32;

  explicit FileLoaderRestartOnError(std::shared_ptr<LoadersInterfaces::IFileLoader> fileLoader);
  // A `maxCooldown` below 1 second counts as 1, so attempts never follow each other without a pause.
  FileLoaderRestartOnError(std::shared_ptr<LoadersInterfaces::IFileLoader> fileLoader, int maxCooldown);

  bool IsLoading() const override { return _isLoading; }

  // A pause cancelled through `token` fails the task with OperationCanceledError.
  engine::Task<LoadResult> Load(engine::CancellationToken token) override;

 private:
  engine::Task<LoadResult> LoadWhileError(engine::CancellationToken token);
  int UpCooldown(int cooldown) const;

  int _maxCooldown;
  bool _isLoading = false;
};

}  // namespace Scripts::FileLoaders
