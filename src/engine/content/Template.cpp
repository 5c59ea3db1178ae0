/*
 * Instantiates templates in two passes. CloneHierarchy first copies the objects and components
 * depth first and records each original with its copy in a RemapTable. Clone then walks that table
 * and remaps the fields of the copied components. The second pass must wait for the first, because
 * a field may refer to an object that is copied later.
 */
#include "engine/content/Template.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

namespace {
std::shared_ptr<Component> CloneComponent(const TypeRegistry& registry, const Component& prototype) {
  const auto& info = registry.Require(typeid(prototype));
  if (!info.cloneComponent) throw std::logic_error("The component type " + info.name + " cannot be cloned");
  return info.cloneComponent(prototype);
}

std::shared_ptr<GameObject> CloneHierarchy(const TypeRegistry& registry, const GameObject& prototype,
                                           RemapTable& table) {
  auto clone = GameObject::Assemble(
      prototype.name(), std::static_pointer_cast<Transform>(CloneComponent(registry, prototype.transform())));
  clone->SetTag(prototype.tag());
  clone->SetLayer(prototype.layer());
  clone->SetActive(prototype.activeSelf());
  table.clones.emplace(&prototype, clone);
  // Relies on Assemble placing the given transform first among the new object's components.
  table.clones.emplace(&prototype.transform(), clone->components().front());
  for (const auto& component : prototype.components()) {
    // The transform was already cloned for Assemble; copying it again would give the clone a
    // second one.
    if (component.get() == &prototype.transform()) continue;
    auto copy = CloneComponent(registry, *component);
    copy->SetEnabled(component->enabled());
    const Component& original = *component;
    clone->AddPreparedComponent(copy, registry.Require(typeid(original)).wantsUpdate);
    table.clones.emplace(component.get(), copy);
  }
  for (const auto& child : prototype.children()) CloneHierarchy(registry, *child, table)->SetParent(clone.get());
  return clone;
}
}  // namespace

Template::Template(std::string key, std::shared_ptr<GameObject> prototype, const TypeRegistry& registry)
    : _key(std::move(key)), _prototype(std::move(prototype)), _registry(registry) {}

Template::Template(std::string key, Builder build, const TypeRegistry& registry)
    : _key(std::move(key)), _build(std::move(build)), _registry(registry) {}

Template::~Template() = default;

const GameObject& Template::prototype() const {
  // A throwing build leaves _prototype null, which is what makes the next call build again.
  if (!_prototype) _prototype = _build();
  return *_prototype;
}

std::shared_ptr<GameObject> Template::Clone() const {
  RemapTable table;
  table.registry = &_registry;
  auto clone = CloneHierarchy(_registry, prototype(), table);
  for (const auto& [original, copy] : table.clones) {
    // The table also holds the game objects themselves; they have no registered fields and are
    // skipped.
    auto* component = dynamic_cast<Component*>(copy.get());
    if (component == nullptr) continue;
    const auto& info = _registry.Require(typeid(*component));
    // componentSelf casts to the registered type before the pointer becomes void*, matching the
    // cast back to that type in the field functions.
    _registry.RemapFields(info, info.componentSelf(*component), table);
  }
  return clone;
}

}  // namespace engine
