#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "loading/FileLoaderDecorator.h"

namespace Assets::Scripts::FileLoaders {

// Announces the start and end of each load of the loader it wraps.
class FileLoaderWithEvents : public ::Scripts::FileLoaders::FileLoaderDecorator,
                             public std::enable_shared_from_this<FileLoaderWithEvents> {
 public:
  using IFileLoader = ::Scripts::FileLoaders::LoadersInterfaces::IFileLoader;
  using LoadResult = ::Scripts::FileLoaders::LoadResult;

  explicit FileLoaderWithEvents(std::shared_ptr<IFileLoader> fileLoader);

  Subscription SubscribeOnLoadingStart(std::function<void()> listener) {
    return _onLoadingStart.AddListener(std::move(listener));
  }
  void UnsubscribeOnLoadingStart(Subscription subscription) { _onLoadingStart.RemoveListener(subscription); }
  Subscription SubscribeOnLoadEnd(std::function<void(LoadResult)> listener) {
    return _onLoadEnd.AddListener(std::move(listener));
  }
  void UnsubscribeOnLoadEnd(Subscription subscription) { _onLoadEnd.RemoveListener(subscription); }
  Subscription SubscribeOnSuccessLoadEnd(std::function<void()> listener) {
    return _onSuccessLoadEnd.AddListener(std::move(listener));
  }
  void UnsubscribeOnSuccessLoadEnd(Subscription subscription) { _onSuccessLoadEnd.RemoveListener(subscription); }

  bool IsLoading() const override { return fileLoader().IsLoading(); }

  // Start, then on Success the success event, then the end event with the result. A failed wrapped task
  // fails this one, and neither end event is raised.
  engine::Task<LoadResult> Load(engine::CancellationToken token) override;

 private:
  engine::Event<> _onLoadingStart;
  engine::Event<LoadResult> _onLoadEnd;
  engine::Event<> _onSuccessLoadEnd;
};

}  // namespace Assets::Scripts::FileLoaders
