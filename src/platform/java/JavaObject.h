#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::java {

// An object living on the Java side: its class, and every type it may be passed as (its class, the classes it
// extends and the interfaces it implements).
struct JavaInstance {
  std::string className;
  std::vector<std::string> types;

  bool IsInstanceOf(const std::string& type) const { return std::ranges::find(types, type) != types.end(); }
};

// A reference to a Java object, as the bridge hands it out. It is null until set, and turns null once the
// bridge that made it is gone (as every reference does when the process ends on a phone).
class JavaObject {
 public:
  JavaObject() = default;

  explicit operator bool() const { return _instance && !_bridge.expired(); }
  // The object; only while the reference is not null.
  const JavaInstance& instance() const { return *_instance; }

 private:
  friend class JavaBridge;
  JavaObject(std::shared_ptr<const JavaInstance> instance, std::weak_ptr<const void> bridge)
      : _instance(std::move(instance)), _bridge(std::move(bridge)) {}

  std::shared_ptr<const JavaInstance> _instance;
  std::weak_ptr<const void> _bridge;
};

// An argument of a call across the bridge: an object (possibly null) or a Java string.
using JavaValue = std::variant<JavaObject, std::string>;

}  // namespace platform::java
