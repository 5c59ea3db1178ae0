/*
 * Simulates a consent service from fixed settings: each request is posted to the SDK thread,
 * worked out there against state guarded by `_mutex`, and reported to its callback through Answer.
 * A successful update has to come first, as ShowForm turns down a form without one. A shown form
 * is known by its number, and Dismiss closes it when the timed answer or AnswerForm brings that
 * number back. The answer then goes to memory, to the file and last to the callback; a later run
 * reads the file in the constructor.
 */
#include "platform/consent/ConsentSdk.h"

#include <fcntl.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/files/DurableReplace.h"
#include "engine/files/RegularFile.h"

namespace platform::consent {

namespace {

// The answer is one small object; anything much larger is not one.
constexpr std::size_t kAnswerFileLimit = 4 * 1024;

// The stored answer, or none: a missing file silently, any other fault named in the log, so the user is
// simply asked again.
std::optional<bool> ReadAnswer(const std::optional<std::filesystem::path>& file) {
  if (!file) return std::nullopt;
  const auto startWithout = [](const std::string& line) {
    engine::Log::Error("Consent SDK: " + line + "; starting without the stored answer");
  };
  try {
    const auto stored = engine::ParseContentJson(engine::ReadWholeFile(*file, kAnswerFileLimit), file->string());
    if (!stored.is_object() || !stored.contains("consentGiven") || !stored.at("consentGiven").is_boolean())
      throw engine::ContentError(file->string(), "/consentGiven", "expected true or false");
    return stored.at("consentGiven").get<bool>();
  } catch (const engine::FileAccessError& error) {
    if (error.reason() != engine::FileAccessError::Reason::Missing)
      startWithout(engine::FileProblemLine(file->string(), "", std::string("the file ") + error.what()));
  } catch (const engine::ContentError& error) {
    startWithout(error.what());
  }
  return std::nullopt;
}

// The new answer replaces the old one whole or not at all, so a full disk leaves the earlier answer standing.
void WriteAnswer(const std::optional<std::filesystem::path>& file, bool consentGiven) {
  if (!file) return;
  const auto cannotStore = [&](const std::string& problem) {
    engine::Log::Error("Consent SDK: " +
                       engine::FileProblemLine(file->string(), "", "the answer cannot be stored: " + problem));
  };
  try {
    // Only a regular file is replaced: whatever else has taken its place is the user's to sort out.
    engine::OpenRegularFile(*file, O_RDONLY);
  } catch (const engine::FileAccessError& error) {
    // A missing file is the normal first answer and goes on to the write below; any other reason
    // ends here with the path untouched.
    const bool firstAnswer = error.reason() == engine::FileAccessError::Reason::Missing;
    if (!firstAnswer) return cannotStore(std::string("the file ") + error.what());
  }
  if (const auto problem = engine::ReplaceFileDurably(*file, nlohmann::json{{"consentGiven", consentGiven}}.dump()))
    cannotStore(*problem);
}

}  // namespace

// ReadAnswer takes the member `_answerFile`, since the parameter has been moved from by then, so
// that member must stay declared before `_consentGiven`. A stored answer leaves the status Unknown
// until an update succeeds.
ConsentSdk::ConsentSdk(ConsentSdkSettings settings, std::optional<std::filesystem::path> answerFile,
                       std::shared_ptr<SdkClock> clock)
    : _settings(std::move(settings)),
      _answerFile(std::move(answerFile)),
      _consentGiven(ReadAnswer(_answerFile)),
      _thread(std::move(clock), "Consent SDK work") {}

void ConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& /*parameters*/,
                                          FormErrorCallback onComplete) {
  _thread.Post(_settings.updateLatency, [this, onComplete = std::move(onComplete)] {
    std::optional<FormError> error = _settings.updateError;
    {
      const std::lock_guard lock(_mutex);
      // A failed update changes nothing, so the status from an earlier successful one stands.
      if (!error) {
        _updated = true;
        // Tests that an answer exists, not what it is: a stored refusal also gives Obtained and
        // asks for no form.
        if (_consentGiven) {
          _status = ConsentStatus::Obtained;
        } else {
          _status = _settings.required ? ConsentStatus::Required : ConsentStatus::NotRequired;
        }
      }
    }
    Answer(onComplete, error);
  });
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(FormErrorCallback onDismissed) {
  _thread.Post(std::chrono::milliseconds(0), [this, onDismissed = std::move(onDismissed)]() mutable {
    bool notNeeded = false;
    {
      const std::lock_guard lock(_mutex);
      // Without an update this stays false, so ShowForm gets the call and answers it with error 1.
      notNeeded = _updated && _status != ConsentStatus::Required;
    }
    if (notNeeded) return Answer(onDismissed, std::nullopt);
    ShowForm(std::move(onDismissed));
  });
}

void ConsentSdk::ShowPrivacyOptionsForm(FormErrorCallback onDismissed) {
  _thread.Post(std::chrono::milliseconds(0),
               [this, onDismissed = std::move(onDismissed)]() mutable { ShowForm(std::move(onDismissed)); });
}

void ConsentSdk::ShowForm(FormErrorCallback onDismissed) {
  std::unique_lock lock(_mutex);
  if (!_updated) {
    // Unlocked before the callback, which may call Status or ConsentGiven; those take the same
    // non-recursive mutex.
    lock.unlock();
    return Answer(onDismissed, FormError{1, "Consent information has not been updated."});
  }
  if (_settings.formError) {
    lock.unlock();
    return Answer(onDismissed, _settings.formError);
  }
  if (_shownForm != 0) {
    lock.unlock();
    return Answer(onDismissed, FormError{2, "The consent form is already showing."});
  }
  // Numbers start at 1 and are not reused, which keeps a late timer off a newer form. If the user
  // answers form 1 early and form 2 is then shown, form 1's timer still brings 1 to Dismiss, finds
  // 2 and does nothing.
  const auto form = ++_lastForm;
  _shownForm = form;
  _onDismissed = std::move(onDismissed);
  lock.unlock();
  if (_settings.formAnswer)
    _thread.Post(*_settings.formAnswer, [this, form, answer = _settings.consentGiven] { Dismiss(form, answer); });
}

PrivacyOptionsRequirementStatus ConsentSdk::PrivacyOptionsRequirement() const {
  const std::lock_guard lock(_mutex);
  if (!_updated) return PrivacyOptionsRequirementStatus::Unknown;
  return _settings.privacyOptionsRequired ? PrivacyOptionsRequirementStatus::Required
                                          : PrivacyOptionsRequirementStatus::NotRequired;
}

bool ConsentSdk::IsFormShowing() const {
  const std::lock_guard lock(_mutex);
  return _shownForm != 0;
}

void ConsentSdk::AnswerForm(bool consentGiven) {
  std::uint64_t form = 0;
  {
    const std::lock_guard lock(_mutex);
    // The number is taken at the call, so the answer belongs to the form showing now. Two quick
    // answers carry the same number, and the second finds the form gone.
    form = _shownForm;
  }
  if (form != 0)
    _thread.Post(std::chrono::milliseconds(0), [this, form, consentGiven] { Dismiss(form, consentGiven); });
}

void ConsentSdk::Dismiss(std::uint64_t form, bool consentGiven) {
  FormErrorCallback onDismissed;
  {
    const std::lock_guard lock(_mutex);
    if (_shownForm != form) return;
    _shownForm = 0;
    _status = ConsentStatus::Obtained;
    _consentGiven = consentGiven;
    onDismissed = std::exchange(_onDismissed, nullptr);
  }
  // Written outside the lock, because disk work would hold up readers of the state. A failed write
  // is logged, while the answer in memory stands and the callback hears no error.
  WriteAnswer(_answerFile, consentGiven);
  Answer(onDismissed, std::nullopt);
}

void ConsentSdk::Answer(const FormErrorCallback& callback, const std::optional<FormError>& formError) {
  // The callback may destroy this object, so the counter is held by a local copy and no member may
  // be touched after the call. The release pairs with the acquire in ReturnedCallbacks: whoever
  // sees the new count also sees what the callback did. An empty callback is counted too.
  const auto returned = _returnedCallbacks;
  if (callback) callback(formError);
  returned->fetch_add(1, std::memory_order_release);
}

ConsentStatus ConsentSdk::Status() const {
  const std::lock_guard lock(_mutex);
  return _status;
}

std::optional<bool> ConsentSdk::ConsentGiven() const {
  const std::lock_guard lock(_mutex);
  return _consentGiven;
}

}  // namespace platform::consent
