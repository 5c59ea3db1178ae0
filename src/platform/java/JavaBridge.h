#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/java/JavaClassRegistry.h"
#include "platform/java/JavaObject.h"

namespace platform::java {

// A reference to a Java class, as the bridge hands it out: usable until released, and only with the bridge
// that made it. Empty until set, after release, and once that bridge is gone.
class JavaClassHandle {
 public:
  JavaClassHandle() = default;

  explicit operator bool() const { return _id != 0 && !_bridge.expired(); }
  const std::string& className() const { return _className; }

 private:
  friend class JavaBridge;

  std::weak_ptr<const void> _bridge;
  std::uint64_t _id = 0;
  std::string _className;
};

// The bridge from native code into the Java side, one of the engine's services: class handles by name,
// static object fields, static calls without result, release. On the desktop the Java side is the registry of
// natively implemented classes it was given. Every failure is a JavaBridgeError naming the Java exception
// (ClassNotFoundException, NoSuchFieldError, NoSuchMethodError, or the one a method threw; any other
// error a method raises reaches the caller as a RuntimeException). Callable from any thread; a call runs
// on the caller's thread, as an attached thread's call does.
class JavaBridge {
 public:
  explicit JavaBridge(JavaClassRegistry classes);
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;

  JavaClassHandle FindClass(std::string_view className);
  JavaObject GetStaticObjectField(const JavaClassHandle& javaClass, std::string_view field);
  void CallStaticVoid(const JavaClassHandle& javaClass, std::string_view method,
                      const std::vector<JavaValue>& arguments);
  // Frees the handle and empties it; an empty one is left as it is.
  void Release(JavaClassHandle& javaClass);

  // How often a class of that name was found, and how many handles are held: the costs a caller is
  // expected to keep low, by caching and by releasing.
  std::size_t ClassLookups(std::string_view className) const;
  std::size_t HeldClassHandles() const;

 private:
  // The class a handle names; throws for a handle that is empty, released or another bridge's.
  const JavaClassDefinition& ClassOf(const JavaClassHandle& javaClass) const;
  void CheckArguments(const JavaClassHandle& javaClass, std::string_view method, const JavaStaticMethod& definition,
                      const std::vector<JavaValue>& arguments) const;

  JavaClassRegistry _classes;
  // What handles and objects made here point at, so they empty once the bridge is gone.
  std::shared_ptr<const void> _alive;
  mutable std::mutex _mutex;
  std::uint64_t _lastId = 0;
  std::set<std::uint64_t> _held;
  std::map<std::string, std::size_t, std::less<>> _lookups;
};

}  // namespace platform::java
