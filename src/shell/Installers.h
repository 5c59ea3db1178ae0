#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/ui/Toast.h"
#include "shell/PageAnimator.h"
#include "shell/PageOpener.h"
#include "shell/PageProvider.h"
#include "shell/SceneComponentInstaller.h"

// The scene's installers: each shares one service that already exists in the scene.
class PageProviderInstaller : public SceneComponentInstaller<PageProvider> {};
class PageOpenerInstaller : public SceneComponentInstaller<PageOpener> {};
class PageAnimatorInstaller : public SceneComponentInstaller<PageAnimator> {};
class AudioListenerInstaller : public SceneComponentInstaller<engine::AudioListener> {};
class ToastInstaller : public SceneComponentInstaller<engine::Toast> {};
