/*
 * Callbacks through which an app hears how an initialization, a load or a show went. The SDK in
 * TesselSdk.cpp holds listeners by weak pointer and calls them from work scheduled for later, so
 * whoever passes one must keep it alive to get the answer.
 */
#pragma once

#include <string>

#include "platform/tessel/TesselTypes.h"

namespace platform::tessel {

class IInitializationListener {
 public:
  virtual ~IInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class ILoadListener {
 public:
  virtual ~ILoadListener() = default;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

class IShowListener {
 public:
  virtual ~IShowListener() = default;
  virtual void OnShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, CompletionState state) = 0;
};

}  // namespace platform::tessel
