#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/java/JavaObject.h"

namespace platform::java {

// A parameter of a static method: a Java string, or an object of a type (null allowed, as in Java).
struct JavaParameter {
  enum class Kind { Object, String };
  Kind kind;
  std::string type;  // of an object; "java.lang.String" for a string

  static JavaParameter Object(std::string type) { return {Kind::Object, std::move(type)}; }
  static JavaParameter String() { return {Kind::String, "java.lang.String"}; }
};

// A static method without result, implemented natively. The bridge calls the body only with arguments that
// match the parameters; the body fails by throwing a JavaBridgeError naming its Java exception.
struct JavaStaticMethod {
  std::vector<JavaParameter> parameters;
  std::function<void(std::span<const JavaValue> arguments)> body;
};

// A Java class implemented natively: its static object fields and static methods.
struct JavaClassDefinition {
  std::map<std::string, std::shared_ptr<const JavaInstance>, std::less<>> staticObjectFields;
  std::map<std::string, JavaStaticMethod, std::less<>> staticMethods;
};

// The classes the bridge can find, by their full Java names. Filled before the bridge takes it.
class JavaClassRegistry {
 public:
  // A new class; throws std::logic_error when the name is taken.
  JavaClassDefinition& Define(const std::string& className);
  // The class of that name, or null.
  const JavaClassDefinition* Find(std::string_view className) const;

 private:
  std::map<std::string, JavaClassDefinition, std::less<>> _classes;
};

}  // namespace platform::java
