#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/names/TypeName.h"

namespace engine {

class Template;

// A resolve or a binding that cannot be satisfied: a broken scene set-up, reported loudly with the type.
class InjectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The scene's dependency-injection container. It creates no services: it binds types to components that
// already exist in the scene or to instances that live longer than the scene (the engine's services), and
// fills the injected fields that components declare in InjectDependencies.
class DiContainer : public Object {
 public:
  explicit DiContainer(Scene& scene) : _scene(scene) {}

  template <class T>
  class BindingBuilder {
   public:
    BindingBuilder(DiContainer& container) : _container(container) {}
    // Takes the one component of type T in the scene hierarchy, searching inactive objects too when asked.
    BindingBuilder& FromComponentInHierarchy(bool includeInactive = true) {
      auto found = _container._scene.FindObjectsOfType<T>(includeInactive);
      if (found.empty()) throw InjectionError("No " + TypeName<T>() + " found in the scene hierarchy to bind");
      _instance = found.front();
      return *this;
    }
    // Takes an instance that the container does not own and that outlives everything injected with it.
    BindingBuilder& FromInstance(T* instance) {
      if (instance == nullptr) throw InjectionError("The instance bound for " + TypeName<T>() + " is null");
      _instance = std::shared_ptr<T>(std::shared_ptr<void>(), instance);
      return *this;
    }
    // One instance shared by every consumer.
    void AsSingle() {
      if (!_instance) throw InjectionError("The binding of " + TypeName<T>() + " names no source");
      _container.AddBinding(typeid(T), TypeName<T>(), _instance);
    }

   private:
    DiContainer& _container;
    std::shared_ptr<void> _instance;  // a T
  };

  template <class T>
  BindingBuilder<T> Bind() {
    return BindingBuilder<T>(*this);
  }

  template <class T>
  std::shared_ptr<T> Resolve() {
    if constexpr (std::is_same_v<T, DiContainer>) {
      return std::static_pointer_cast<DiContainer>(shared_from_this());
    } else {
      auto found = _bindings.find(typeid(T));
      if (found == _bindings.end()) ThrowUnbound(TypeName<T>());
      return std::static_pointer_cast<T>(found->second.instance);
    }
  }

  // Fills one injected field: a reference to a scene component, or a pointer to a longer-lived instance.
  template <class T>
  void Inject(Ref<T>& field) {
    field = Resolve<T>();
  }
  template <class T>
  void Inject(T*& field) {
    field = Resolve<T>().get();
  }

  // Injects every component of the hierarchy, inactive objects included.
  void InjectGameObject(GameObject& root);

  // Clones a template under `parent` (null: a scene root), injects the whole new hierarchy, then lets it
  // awake; the new object is the parent's last child.
  std::shared_ptr<GameObject> InstantiatePrefab(const Template& prefab, GameObject* parent);

 private:
  struct Binding {
    std::string name;
    std::shared_ptr<void> instance;
  };

  void AddBinding(std::type_index type, const std::string& name, std::shared_ptr<void> instance);
  // Names what is bound, so a missing binding is told apart from a misspelt one.
  [[noreturn]] void ThrowUnbound(const std::string& name) const;

  Scene& _scene;
  std::map<std::type_index, Binding> _bindings;
};

// A scene installer: run by the container while the scene is set up, before any injection.
class SceneInstaller : public Component {
 public:
  virtual void InstallBindings(DiContainer& container) = 0;
};

// Clones a template under `parent` without injection (a plain instance), into `scene` when there is one.
std::shared_ptr<GameObject> Instantiate(const Template& prefab, GameObject* parent, Scene* scene);

}  // namespace engine
