#include "platform/consent/ConsentSdk.h"

#include <chrono>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/diagnostics/Log.h"

namespace platform::consent {

namespace {

std::optional<bool> ReadAnswer(const std::optional<std::filesystem::path>& file) {
  if (!file) return std::nullopt;
  std::ifstream input(*file);
  if (!input) return std::nullopt;
  const auto stored = nlohmann::json::parse(input, nullptr, false);
  if (!stored.is_object() || !stored.contains("consentGiven") || !stored.at("consentGiven").is_boolean())
    return std::nullopt;
  return stored.at("consentGiven").get<bool>();
}

void WriteAnswer(const std::optional<std::filesystem::path>& file, bool consentGiven) {
  if (!file) return;
  std::error_code ignored;
  std::filesystem::create_directories(file->parent_path(), ignored);
  std::ofstream output(*file, std::ios::trunc);
  output << nlohmann::json{{"consentGiven", consentGiven}}.dump();
  if (!output) engine::Log::Error("The consent answer cannot be stored in '" + file->string() + "'");
}

}  // namespace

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
      if (!error) {
        _updated = true;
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
    std::unique_lock lock(_mutex);
    if (!_updated) {
      lock.unlock();
      Answer(onDismissed, FormError{1, "Consent information has not been updated."});
      return;
    }
    if (_status != ConsentStatus::Required) {
      lock.unlock();
      Answer(onDismissed, std::nullopt);
      return;
    }
    if (_settings.formError) {
      lock.unlock();
      Answer(onDismissed, _settings.formError);
      return;
    }
    if (_shownForm != 0) {
      lock.unlock();
      Answer(onDismissed, FormError{2, "The consent form is already showing."});
      return;
    }
    const auto form = ++_lastForm;
    _shownForm = form;
    _onDismissed = std::move(onDismissed);
    lock.unlock();
    if (_settings.formAnswer)
      _thread.Post(*_settings.formAnswer, [this, form, answer = _settings.consentGiven] { Dismiss(form, answer); });
  });
}

bool ConsentSdk::IsFormShowing() const {
  const std::lock_guard lock(_mutex);
  return _shownForm != 0;
}

void ConsentSdk::AnswerForm(bool consentGiven) {
  std::uint64_t form = 0;
  {
    const std::lock_guard lock(_mutex);
    form = _shownForm;
  }
  if (form != 0) _thread.Post(std::chrono::milliseconds(0), [this, form, consentGiven] { Dismiss(form, consentGiven); });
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
  WriteAnswer(_answerFile, consentGiven);
  Answer(onDismissed, std::nullopt);
}

void ConsentSdk::Answer(const FormErrorCallback& callback, const std::optional<FormError>& formError) {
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
