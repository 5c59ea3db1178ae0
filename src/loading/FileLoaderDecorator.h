#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "loading/IFileLoader.h"

namespace Scripts::FileLoaders {

// What every decorator of a file loader shares: the wrapped loader's file, overwrite switch and stored
// state pass through, and its progress is announced again as the decorator's own.
class FileLoaderDecorator : public LoadersInterfaces::IFileLoader {
 public:
  explicit FileLoaderDecorator(std::shared_ptr<LoadersInterfaces::IFileLoader> fileLoader);
  ~FileLoaderDecorator() override;
  FileLoaderDecorator(const FileLoaderDecorator&) = delete;
  FileLoaderDecorator& operator=(const FileLoaderDecorator&) = delete;

  Subscription SubscribeOnProgressUpdate(ProgressListener listener) override {
    return _onProgressUpdate.AddListener(std::move(listener));
  }
  void UnsubscribeOnProgressUpdate(Subscription subscription) override {
    _onProgressUpdate.RemoveListener(subscription);
  }
  bool IsLoaded() const override { return _fileLoader->IsLoaded(); }
  bool IsOverwriteFile() const override { return _fileLoader->IsOverwriteFile(); }
  void SetIsOverwriteFile(bool overwrite) override { _fileLoader->SetIsOverwriteFile(overwrite); }
  std::string PathToFile() const override { return _fileLoader->PathToFile(); }

 protected:
  LoadersInterfaces::IFileLoader& fileLoader() const { return *_fileLoader; }

 private:
  std::shared_ptr<LoadersInterfaces::IFileLoader> _fileLoader;
  engine::Event<float> _onProgressUpdate;
  Subscription _forwarder;
};

}  // namespace Scripts::FileLoaders
