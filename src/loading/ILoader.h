#pragma once

#include <functional>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "loading/LoadResult.h"

namespace Scripts::FileLoaders::LoadersInterfaces {

// A load of one target with progress. One load at a time: while IsLoading, Load completes at once with
// InProgress and starts nothing. Failures come back as LoadResult values; progress listeners run on the
// main thread with values from 0 to 1, never twice in a row with about the same value.
class ILoader {
 public:
  using ProgressListener = std::function<void(float)>;
  using Subscription = engine::Event<float>::Subscription;

  virtual ~ILoader() = default;

  virtual Subscription SubscribeOnProgressUpdate(ProgressListener listener) = 0;
  virtual void UnsubscribeOnProgressUpdate(Subscription subscription) = 0;
  virtual bool IsLoading() const = 0;
  // Whether the target exists now.
  virtual bool IsLoaded() const = 0;
  virtual engine::Task<::Scripts::FileLoaders::LoadResult> Load(engine::CancellationToken token) = 0;
};

}  // namespace Scripts::FileLoaders::LoadersInterfaces
