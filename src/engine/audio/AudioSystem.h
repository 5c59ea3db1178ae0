#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/ComponentsInOrder.h"
#include "engine/core/PhaseHooks.h"

namespace engine {

class AudioListener;
class Scene;

// Sound in an engine's frame: the mixer, the output device when one opens, and the scene's audio listeners,
// which join it as they awake and leave it when destroyed. At the end of every frame (its render phase) what
// the frame started is committed to the mixer together with whether anything is heard: only while an enabled
// audio listener sits on an active object, as an engine's listener works. The log tells when the scene's listener is
// disabled and enabled again (a fresh scene's is enabled). Without a device the voices move on by the engine's unscaled
// clock, unmixed, so clips end when they would have been heard to end; a device that does not open is told in the log
// at once, a headless run when its first sound starts.
class AudioSystem {
 public:
  // `openDevice` none: a headless run.
  AudioSystem(Scene& scene, PhaseHooks& hooks, const AudioDeviceOpener& openDevice);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Starts a voice in the mixer (see AudioMixer::Play).
  AudioMixer::Voice Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
  AudioMixer& mixer() { return _mixer; }
  bool hasDevice() const { return _device != nullptr; }

  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

 private:
  struct Listeners {
    bool present = false;  // awoken and not destroyed, active or not
    bool enabled = false;  // enabled on an active object
  };

  void EndFrame();
  Listeners FindListeners();
  void AdvanceUnheard();

  Scene& _scene;
  AudioMixer _mixer;
  // After the mixer, so it stops pulling before the mixer goes.
  std::unique_ptr<AudioDevice> _device;
  double _framesOwed = 0;  // the part of a frame the clock has moved on but the pull has not
  bool _silenceTold = false;
  bool _listenerEnabled = true;  // as the log last told it
  ComponentsInOrder<AudioListener> _joined;
  PhaseHook _hook;
};

}  // namespace engine
