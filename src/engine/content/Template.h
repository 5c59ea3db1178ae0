#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;

// A prepared object hierarchy that is never part of the scene itself; instances are clones of it whose
// references to objects and components inside the hierarchy point at the clone's own. The hierarchy is given
// built, or built when it is first needed (its prototype or a clone asked for); a build that throws is tried
// again the next time. Main thread only.
class Template : public Object {
 public:
  using Builder = std::function<std::shared_ptr<GameObject>()>;

  Template(std::string key, std::shared_ptr<GameObject> prototype, const TypeRegistry& registry);
  Template(std::string key, Builder build, const TypeRegistry& registry);
  ~Template() override;

  const std::string& key() const { return _key; }
  const GameObject& prototype() const;
  std::shared_ptr<GameObject> Clone() const;

 private:
  std::string _key;
  Builder _build;
  mutable std::shared_ptr<GameObject> _prototype;
  const TypeRegistry& _registry;
};

}  // namespace engine
