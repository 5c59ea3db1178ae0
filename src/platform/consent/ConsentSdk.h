#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/SdkThread.h"
#include "platform/consent/ConsentSdkSettings.h"

namespace platform::consent {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
// Whether the application must offer a way back to the form; Unknown until the consent information is updated.
enum class PrivacyOptionsRequirementStatus { Unknown, Required, NotRequired };

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

// Receives no error on success.
using FormErrorCallback = std::function<void(const std::optional<FormError>& formError)>;

// The consent service stand-in. Every callback arrives on the SDK's own thread. The user's answer is
// remembered in the SDK's own file, so a later run needs no form. Headless, a shown form answers by itself
// after `formAnswer`; without one it waits for AnswerForm (the window's form buttons). Its latencies
// run on the SDK clock it is given.
class ConsentSdk {
 public:
  // `answerFile`: where the answer is remembered; none keeps it in memory only.
  ConsentSdk(ConsentSdkSettings settings, std::optional<std::filesystem::path> answerFile,
             std::shared_ptr<SdkClock> clock);
  ConsentSdk(const ConsentSdk&) = delete;
  ConsentSdk& operator=(const ConsentSdk&) = delete;

  // Callable from any thread.
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, FormErrorCallback onComplete);
  // After a successful update: shows the form when consent is required, otherwise answers at once.
  void LoadAndShowConsentFormIfRequired(FormErrorCallback onDismissed);
  // After a successful update: shows the form again, whatever was answered before; the new answer replaces the
  // stored one.
  void ShowPrivacyOptionsForm(FormErrorCallback onDismissed);
  PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const;

  // The form on screen now, for whatever draws it.
  bool IsFormShowing() const;
  // The user's answer on the shown form; ignored when none is showing.
  void AnswerForm(bool consentGiven);
  ConsentStatus Status() const;
  std::optional<bool> ConsentGiven() const;
  bool IsSdkThread() const { return _thread.IsCurrent(); }
  // Callbacks that have returned so far, for whoever waits on the SDK's answers.
  int ReturnedCallbacks() const { return _returnedCallbacks->load(std::memory_order_acquire); }

 private:
  // SDK thread: puts a form on screen unless one is there or it cannot be shown, which `onDismissed` hears of.
  void ShowForm(FormErrorCallback onDismissed);
  void Dismiss(std::uint64_t form, bool consentGiven);
  void Answer(const FormErrorCallback& callback, const std::optional<FormError>& formError);

  const ConsentSdkSettings _settings;
  const std::optional<std::filesystem::path> _answerFile;
  mutable std::mutex _mutex;
  ConsentStatus _status = ConsentStatus::Unknown;
  std::optional<bool> _consentGiven;
  bool _updated = false;
  std::uint64_t _shownForm = 0;  // 0: none on screen
  std::uint64_t _lastForm = 0;
  FormErrorCallback _onDismissed;
  // Shared, so a callback that drops the SDK's last owner can still be counted.
  const std::shared_ptr<std::atomic<int>> _returnedCallbacks = std::make_shared<std::atomic<int>>(0);
  SdkThread _thread;  // last: destroyed first, so no work outlives the state above
};

}  // namespace platform::consent
