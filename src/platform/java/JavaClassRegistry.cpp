/*
 * Keeps natively implemented classes by name, each name defined once, for the bridge to look up.
 */
#include "platform/java/JavaClassRegistry.h"

#include <stdexcept>

namespace platform::java {

JavaClassDefinition& JavaClassRegistry::Define(const std::string& className) {
  const auto [entry, added] = _classes.try_emplace(className);
  if (!added) throw std::logic_error("The Java class " + className + " is defined twice");
  // Map entries do not move, so this reference stays valid when more classes are defined.
  return entry->second;
}

const JavaClassDefinition* JavaClassRegistry::Find(std::string_view className) const {
  const auto found = _classes.find(className);
  return found == _classes.end() ? nullptr : &found->second;
}

}  // namespace platform::java
