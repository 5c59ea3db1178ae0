#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class TypeRegistry;

// A prepared object hierarchy that is never part of the scene itself; instances are clones of it whose
// references to objects and components inside the hierarchy point at the clone's own.
class Template : public Object {
 public:
  Template(std::string key, std::shared_ptr<GameObject> prototype, const TypeRegistry& registry);
  ~Template() override;

  const std::string& key() const { return _key; }
  const GameObject& prototype() const { return *_prototype; }
  std::shared_ptr<GameObject> Clone() const;

 private:
  std::string _key;
  std::shared_ptr<GameObject> _prototype;
  const TypeRegistry& _registry;
};

}  // namespace engine
