#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "catalog/AddonData.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "loading/IFileLoader.h"
#include "loading/InstalledAddons.h"
#include "loading/LoadFailureCause.h"
#include "loading/LoadResult.h"

// One installation of an add-on's file, which every page of that add-on follows: the share of the transfer
// while it runs, then how it ended. It belongs to no page, so it runs on whichever pages come and go. Main
// thread. Made by AddonInstalls, which keeps one running per key.
class AddonInstall : public std::enable_shared_from_this<AddonInstall> {
 public:
  using LoadResult = ::Scripts::FileLoaders::LoadResult;
  using Listener = std::function<void()>;
  using Subscription = engine::Event<>::Subscription;

  // Stores the add-on's file where its catalog entry says it comes from, checked against the entry's digest, in
  // the running engine's data folder. `installed` outlives the install.
  AddonInstall(const AddonData& addon, ::Scripts::FileLoaders::InstalledAddons& installed);

  const std::string& FileKey() const { return _fileKey; }
  std::string PathToFile() const { return _loader->PathToFile(); }
  std::optional<std::uint64_t> Size() const { return _size; }

  bool IsRunning() const { return !_result; }
  bool IsCancelRequested() const { return _cancellation.IsCancellationRequested(); }
  // Once ended.
  std::optional<LoadResult> Result() const { return _result; }
  ::Scripts::FileLoaders::LoadFailureCause FailureCause() const { return _failureCause; }
  // The share of the file received so far, 0 to 1.
  float Progress() const { return _progress; }

  // Called on every change of progress and once when the install ends; after that end the install lets go
  // of every listener, so a listener may hold what holds the install.
  Subscription Subscribe(Listener listener) { return _changed.AddListener(std::move(listener)); }
  void Unsubscribe(Subscription subscription) { _changed.RemoveListener(subscription); }
  // For an owner that goes before the install could end.
  void DropListeners() { _changed = {}; }

  // Stops a running install; a file its copy stored before the stop came through is removed again, so it ends
  // in Cancel with nothing stored. An ended install stays as it ended.
  void Cancel();

  // Runs the copy once `previous` (the key's install before, maybe still ending after its cancel) has ended.
  engine::Task<> Run(std::shared_ptr<AddonInstall> previous);

 private:
  void End(LoadResult result, const std::string& failureReason);

  std::string _fileKey;
  std::optional<std::uint64_t> _size;
  ::Scripts::FileLoaders::InstalledAddons& _installed;
  // A FileLoader. Its header stays out of this one: its namespace Assets::Assets would hide the Assets namespace
  // of the code around the pages that include this.
  std::shared_ptr<::Scripts::FileLoaders::LoadersInterfaces::IFileLoader> _loader;
  engine::CancellationSource _cancellation;
  float _progress = 0;
  std::optional<LoadResult> _result;
  ::Scripts::FileLoaders::LoadFailureCause _failureCause = ::Scripts::FileLoaders::LoadFailureCause::Unknown;
  engine::Event<> _changed;
};
