#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a C++ type, for messages that have to say which type was missing.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace engine
