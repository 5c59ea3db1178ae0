#include "platform/java/JavaBridge.h"

#include <exception>
#include <utility>

#include "platform/java/JavaBridgeError.h"

namespace platform::java {

namespace {

// Compares control blocks, not pointers, so it still tells bridges apart when the reference has
// expired. An empty reference never equals a live owner.
bool SameOwner(const std::weak_ptr<const void>& reference, const std::shared_ptr<const void>& owner) {
  return !reference.owner_before(owner) && !owner.owner_before(reference);
}

// Names an argument's type for the error message. An object whose bridge is gone reads as "null",
// just like one that was never set.
std::string Describe(const JavaValue& argument) {
  if (std::holds_alternative<std::string>(argument)) return "java.lang.String";
  const auto& object = std::get<JavaObject>(argument);
  return object ? object.instance().className : "null";
}

bool Matches(const JavaParameter& parameter, const JavaValue& argument) {
  if (parameter.kind == JavaParameter::Kind::String) return std::holds_alternative<std::string>(argument);
  const auto* object = std::get_if<JavaObject>(&argument);
  // A null object fits any object parameter; the test for null has to come first, because
  // instance() dereferences the pointer.
  return object != nullptr && (!*object || object->instance().IsInstanceOf(parameter.type));
}

}  // namespace

// The value of the int is not used. _alive serves only as an identity that expires with the
// bridge.
JavaBridge::JavaBridge(JavaClassRegistry classes)
    : _classes(std::move(classes)), _alive(std::make_shared<const int>(0)) {}

JavaClassHandle JavaBridge::FindClass(std::string_view className) {
  if (_classes.Find(className) == nullptr)
    throw JavaBridgeError("java.lang.ClassNotFoundException", std::string(className));
  std::lock_guard lock(_mutex);
  JavaClassHandle handle;
  handle._bridge = _alive;
  // Ids start at 1, as 0 marks an empty handle. Every lookup gives a new id, so two handles to the
  // same class are released separately.
  handle._id = ++_lastId;
  handle._className = className;
  _held.insert(handle._id);
  ++_lookups[handle._className];
  return handle;
}

JavaObject JavaBridge::GetStaticObjectField(const JavaClassHandle& javaClass, std::string_view field) {
  const auto& definition = ClassOf(javaClass);
  const auto found = definition.staticObjectFields.find(field);
  if (found == definition.staticObjectFields.end())
    throw JavaBridgeError("java.lang.NoSuchFieldError",
                          "no static field " + std::string(field) + " in class " + javaClass.className());
  return JavaObject(found->second, _alive);
}

void JavaBridge::CallStaticVoid(const JavaClassHandle& javaClass, std::string_view method,
                                const std::vector<JavaValue>& arguments) {
  const auto& definition = ClassOf(javaClass);
  const auto found = definition.staticMethods.find(method);
  if (found == definition.staticMethods.end())
    throw JavaBridgeError("java.lang.NoSuchMethodError",
                          "no static method " + std::string(method) + " in class " + javaClass.className());
  CheckArguments(javaClass, method, found->second, arguments);
  try {
    // The body runs without the mutex held, so it may call the bridge itself.
    found->second.body(arguments);
  } catch (const JavaBridgeError&) {
    // JavaBridgeError is a std::exception too, so it has to be caught first, or every Java
    // exception would reach the caller as a RuntimeException.
    throw;
  } catch (const std::exception& error) {
    throw JavaBridgeError("java.lang.RuntimeException", error.what());
  }
}

void JavaBridge::Release(JavaClassHandle& javaClass) {
  // Each bridge counts its ids from 1, so erasing another bridge's id 5 here could release an
  // unrelated handle. Such a handle is only emptied.
  if (SameOwner(javaClass._bridge, _alive)) {
    std::lock_guard lock(_mutex);
    _held.erase(javaClass._id);
  }
  javaClass = JavaClassHandle();
}

std::size_t JavaBridge::ClassLookups(std::string_view className) const {
  std::lock_guard lock(_mutex);
  const auto found = _lookups.find(className);
  return found == _lookups.end() ? 0 : found->second;
}

std::size_t JavaBridge::HeldClassHandles() const {
  std::lock_guard lock(_mutex);
  return _held.size();
}

const JavaClassDefinition& JavaBridge::ClassOf(const JavaClassHandle& javaClass) const {
  bool held = false;
  if (SameOwner(javaClass._bridge, _alive)) {
    std::lock_guard lock(_mutex);
    held = _held.contains(javaClass._id);
  }
  if (!held)
    throw JavaBridgeError("java.lang.IllegalStateException",
                          "the class handle of " + (javaClass._className.empty() ? "nothing" : javaClass._className) +
                              " is empty, released or another bridge's");
  // Find cannot return null here: a held id was given out by FindClass after it found this name,
  // and the registry has no way to remove a class.
  return *_classes.Find(javaClass._className);
}

void JavaBridge::CheckArguments(const JavaClassHandle& javaClass, std::string_view method,
                                const JavaStaticMethod& definition, const std::vector<JavaValue>& arguments) const {
  bool matches = arguments.size() == definition.parameters.size();
  for (std::size_t i = 0; matches && i < arguments.size(); ++i) {
    matches = Matches(definition.parameters[i], arguments[i]);
    const auto* object = std::get_if<JavaObject>(&arguments[i]);
    // Tests _instance and not the object's bool, so a reference from a bridge that is already gone
    // is refused too and does not pass as null. It comes after Matches in the same pass, so a
    // foreign object of the wrong type is reported as foreign.
    if (object != nullptr && object->_instance && !SameOwner(object->_bridge, _alive))
      throw JavaBridgeError(
          "java.lang.IllegalArgumentException",
          "argument " + std::to_string(i + 1) + " of " + std::string(method) + " is a reference from another bridge");
  }
  if (matches) return;
  std::string expected;
  for (const auto& parameter : definition.parameters) expected += (expected.empty() ? "" : ", ") + parameter.type;
  std::string given;
  for (const auto& argument : arguments) given += (given.empty() ? "" : ", ") + Describe(argument);
  throw JavaBridgeError("java.lang.NoSuchMethodError", "no static method " + javaClass.className() + "." +
                                                           std::string(method) + "(" + given + "); it takes (" +
                                                           expected + ")");
}

}  // namespace platform::java
