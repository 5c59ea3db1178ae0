#pragma once

#include "engine/di/DiContainer.h"

// Binds the scene's one T, found in the hierarchy with inactive objects included, as a single instance.
template <class T>
class SceneComponentInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override {
    container.Bind<T>().FromComponentInHierarchy(true).AsSingle();
  }
};
