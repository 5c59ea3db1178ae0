/*
 * Ties the frame to the mixer: Play hands sounds over during the frame, and the render hook runs
 * EndFrame to commit them. With a device open, the mixer is driven from there; without one,
 * EndFrame advances it by the clock.
 */
#include "engine/audio/AudioSystem.h"

#include <exception>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/Log.h"
#include "engine/time/GameClock.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene, PhaseHooks& hooks, const AudioDeviceOpener& openDevice)
    : _scene(scene), _joined(scene), _hook(hooks.Add(FramePhase::Render, [this] { EndFrame(); })) {
  if (!openDevice) return;
  try {
    _device = openDevice(_mixer);
  } catch (const std::exception& error) {
    // The failure goes no further than the log, so the engine runs on without sound; the flag
    // keeps Play from reporting silence again.
    Log::Info("Sound is silent: no audio device opens ({})", error.what());
    _silenceTold = true;
  }
}

AudioMixer::Voice AudioSystem::Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  if (!_device && !_silenceTold) {
    _silenceTold = true;
    Log::Info("Sound is silent: a headless run has no audio device");
  }
  return _mixer.Play(std::move(clip), loop, volume);
}

void AudioSystem::AddListener(AudioListener& listener) { _joined.Add(listener, listener); }
void AudioSystem::RemoveListener(AudioListener& listener) { _joined.Remove(listener); }

AudioSystem::Listeners AudioSystem::FindListeners() {
  Listeners listeners;
  // Visits every listener, since one enabled listener is enough whatever the others are.
  _joined.ForEach([&](const Component&, const AudioListener& listener) {
    listeners.present = true;
    if (listener.enabled() && listener.gameObject().activeInHierarchy()) listeners.enabled = true;
  });
  return listeners;
}

// The fraction is carried over so rounding never accumulates: 800.6 frames owed advance 800 and
// keep 0.6; another 800.6 make 801.2, which advance 801.
void AudioSystem::AdvanceUnheard() {
  _framesOwed += _scene.clock().unscaledDeltaTime().count() * kMixRate;
  const auto frames = static_cast<std::size_t>(_framesOwed);
  _mixer.Advance(frames);
  _framesOwed -= static_cast<double>(frames);
}

void AudioSystem::EndFrame() {
  // The frame's time has passed for what was already playing; what the frame started begins after it.
  if (!_device) AdvanceUnheard();
  const Listeners listeners = FindListeners();
  _mixer.Commit(!listeners.enabled);
  // With no listener present the mixer is still committed as muted, but the remembered state
  // stays, so a change of scene logs nothing.
  if (!listeners.present || listeners.enabled == _listenerEnabled) return;
  _listenerEnabled = listeners.enabled;
  Log::Info(listeners.enabled ? "Sound is on: the audio listener is enabled"
                              : "Sound is muted: the audio listener is disabled");
}

}  // namespace engine
