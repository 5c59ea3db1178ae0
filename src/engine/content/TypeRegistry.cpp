/*
 * Keeps one TypeInfo per registered type, reachable by name or by C++ type, and drives the reading
 * and remapping of fields through it. Registration fills the fields' functions; ReadFields matches
 * JSON keys to them, and RemapFields runs them over a cloned object.
 */
#include "engine/content/TypeRegistry.h"

#include <stdexcept>

namespace engine {

TypeRegistry::TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
  // Both indexes are checked before anything changes, so a refused registration leaves the
  // registry as it was.
  if (_byName.contains(name) || _byType.contains(type))
    throw std::logic_error("The content type " + name + " is registered twice");
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = type;
  TypeInfo& added = *info;
  _byName.emplace(added.name, &added);
  _byType.emplace(type, &added);
  // The maps and the builders point at the TypeInfo itself, which stays put on the heap when this
  // vector grows.
  _types.push_back(std::move(info));
  return added;
}

const TypeRegistry::TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
  const auto found = _byName.find(name);
  return found != _byName.end() ? found->second : nullptr;
}

const TypeRegistry::TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
  const auto found = _byType.find(type);
  return found != _byType.end() ? found->second : nullptr;
}

const TypeRegistry::TypeInfo& TypeRegistry::Require(std::type_index type) const {
  if (const TypeInfo* info = FindByType(type)) return *info;
  throw std::logic_error(std::string("The type ") + type.name() + " is not registered for content");
}

void TypeRegistry::ReadFields(const TypeInfo& info, void* self, const nlohmann::json& value, ReadContext& context,
                              std::initializer_list<std::string_view> reserved) const {
  if (!value.is_object()) context.Fail("expected an object with the fields of " + info.name);
  for (const auto& [key, fieldValue] : value.items()) {
    bool isReserved = false;
    for (std::string_view name : reserved) isReserved = isReserved || key == name;
    if (isReserved) continue;
    const Field* field = nullptr;
    for (const auto& candidate : info.fields)
      if (candidate.name == key) field = &candidate;
    // Opened before the unknown-key check, so that error's place includes the offending key as
    // well.
    ReadContext::Step step(context, key);
    if (field == nullptr) {
      std::string known;
      for (const auto& candidate : info.fields) known += (known.empty() ? "" : ", ") + candidate.name;
      context.Fail("unknown field '" + key + "' of " + info.name +
                   "; expected one of: " + (known.empty() ? "(none)" : known));
    }
    // Writes straight into `self`, so a later failure leaves the fields read so far changed.
    field->read(self, fieldValue, context);
  }
  // Runs after the key steps have closed, so a missing field is reported at the object's own
  // place. A required field given as null counts as present here.
  for (const auto& field : info.fields)
    if (field.required && !value.contains(field.name))
      context.Fail("missing field '" + field.name + "' of " + info.name + "; expected it in every " + info.name);
}

void TypeRegistry::RemapFields(const TypeInfo& info, void* self, const RemapTable& table) const {
  for (const auto& field : info.fields) field.remap(self, table);
}

}  // namespace engine
