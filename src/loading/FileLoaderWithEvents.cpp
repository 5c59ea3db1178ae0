#include "loading/FileLoaderWithEvents.h"

namespace Assets::Scripts::FileLoaders {

FileLoaderWithEvents::FileLoaderWithEvents(std::shared_ptr<IFileLoader> fileLoader)
    : _fileLoader(std::move(fileLoader)) {
  _forwarder = _fileLoader->SubscribeOnProgressUpdate([this](float progress) { _onProgressUpdate.Invoke(progress); });
}

FileLoaderWithEvents::~FileLoaderWithEvents() { _fileLoader->UnsubscribeOnProgressUpdate(_forwarder); }

engine::Task<FileLoaderWithEvents::LoadResult> FileLoaderWithEvents::Load(engine::CancellationToken token) {
  if (_fileLoader->IsLoading()) co_return LoadResult::InProgress;
  _onLoadingStart.Invoke();
  const LoadResult result = co_await _fileLoader->Load(token);
  if (result == LoadResult::Success) _onSuccessLoadEnd.Invoke();
  _onLoadEnd.Invoke(result);
  co_return result;
}

}  // namespace Assets::Scripts::FileLoaders
