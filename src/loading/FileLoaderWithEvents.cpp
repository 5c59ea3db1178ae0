/*
 * Wraps each load in events, raised in the coroutine itself around the wait for the inner loader.
 */
#include "loading/FileLoaderWithEvents.h"

namespace Assets::Scripts::FileLoaders {

FileLoaderWithEvents::FileLoaderWithEvents(std::shared_ptr<IFileLoader> fileLoader)
    : FileLoaderDecorator(std::move(fileLoader)) {}

engine::Task<FileLoaderWithEvents::LoadResult> FileLoaderWithEvents::Load(engine::CancellationToken token) {
  // A refused call returns before the start event, so listeners hear nothing of it.
  if (fileLoader().IsLoading()) co_return LoadResult::InProgress;
  _onLoadingStart.Invoke();
  const LoadResult result = co_await fileLoader().Load(token);
  if (result == LoadResult::Success) _onSuccessLoadEnd.Invoke();
  _onLoadEnd.Invoke(result);
  co_return result;
}

}  // namespace Assets::Scripts::FileLoaders
