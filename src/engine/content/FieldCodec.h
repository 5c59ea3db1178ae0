#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/DurationRange.h"
#include "engine/content/ReadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/names/EnumTraits.h"

namespace engine {

// How editor fields are read from content and re-pointed when a template is cloned. Supported: bool,
// numbers, strings, named enums, vectors, colours, references to objects and components of the same file
// ({"object": "Path/To", "component": "Type"}), templates ({"template": "key"}), data assets
// ({"asset": "key"}), lists of any of these, registered records, times (see DurationRange), and any type with
// a ContentCodec.
template <class T>
struct ContentCodec;  // specialise with static Read(const json&, T&, ReadContext&) and Remap(T&, const RemapTable&)

namespace content_detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsTemplateRef : std::false_type {};
template <>
struct IsTemplateRef<std::shared_ptr<Template>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<std::shared_ptr<T>> : std::is_base_of<DataAsset, T> {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Item = T;
};

// `value` as a Number when it is one that Number holds: a whole number within an integral type's limits, or any
// number for a floating-point type, read at the single precision of every editor number.
template <class Number>
std::optional<Number> NumberOf(const nlohmann::json& value) {
  if constexpr (std::is_floating_point_v<Number>) {
    if (!value.is_number()) return std::nullopt;
    return static_cast<Number>(value.get<float>());
  } else {
    if (!value.is_number_integer()) return std::nullopt;
    const bool fits = value.is_number_unsigned() ? std::in_range<Number>(value.get<std::uint64_t>())
                                                 : std::in_range<Number>(value.get<std::int64_t>());
    if (!fits) return std::nullopt;
    return value.get<Number>();
  }
}

float ReadNumber(const nlohmann::json& value, ReadContext& context);
std::vector<float> ReadNumbers(const nlohmann::json& value, std::size_t count, ReadContext& context);
std::string ReadKey(const nlohmann::json& value, const char* kind, ReadContext& context);
// The key of a nullable {"<kind>": "<key>"} naming a file below content/<folder>/: a relative path that stays
// there.
std::string ReadFileKey(const nlohmann::json& value, const char* kind, const char* folder, ReadContext& context);
// The name content knows a type by, for messages to its authors; the C++ name for unregistered types.
std::string ContentTypeName(const TypeRegistry& registry, const std::type_info& type);
// Resolves {"object": path, "component": name} once the file's hierarchy exists. `pick` gets the object and
// the component named in the reference (null when none is named) and answers the target, or null.
Object* ResolveReference(const nlohmann::json& value, ReadContext& context, const std::string& expected,
                         const std::function<Object*(GameObject&, Component*)>& pick);
}  // namespace content_detail

template <class T>
void ReadValue(const nlohmann::json& value, T& out, ReadContext& context) {
  using namespace content_detail;
  if constexpr (requires { ContentCodec<T>::Read(value, out, context); }) {
    ContentCodec<T>::Read(value, out, context);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) context.Fail("expected true or false");
    out = value.get<bool>();
  } else if constexpr (NamedEnum<T>) {
    if (value.is_string())
      for (const auto& [name, member] : EnumTraits<T>::members)
        if (name == value.get<std::string>()) {
          out = member;
          return;
        }
    context.Fail("expected one of " + EnumMemberList<T>());
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) context.Fail("expected a whole number");
    // get<T> would wrap a number the field cannot hold into a different one.
    const auto number = NumberOf<T>(value);
    if (!number)
      context.Fail("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max()));
    out = *number;
  } else if constexpr (std::is_floating_point_v<T>) {
    out = ReadNumber(value, context);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) context.Fail("expected a string");
    out = value.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vector2>) {
    const auto v = ReadNumbers(value, 2, context);
    out = {v[0], v[1]};
  } else if constexpr (std::is_same_v<T, Vector2Int>) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
      context.Fail("expected a list of 2 whole numbers");
    const auto x = NumberOf<std::int32_t>(value[0]);
    const auto y = NumberOf<std::int32_t>(value[1]);
    if (!x || !y) context.Fail("expected 2 whole numbers of 32 bits");
    out = {*x, *y};
  } else if constexpr (std::is_same_v<T, Vector3>) {
    const auto v = ReadNumbers(value, 3, context);
    out = {v[0], v[1], v[2]};
  } else if constexpr (std::is_same_v<T, Color>) {
    const auto v = ReadNumbers(value, 4, context);
    out = {v[0], v[1], v[2], v[3]};
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    const std::string expected = std::is_same_v<Target, GameObject>
                                     ? std::string("an object")
                                     : ContentTypeName(context.registry(), typeid(Target));
    context.Defer([&out, value, &context, expected] {
      Object* found = ResolveReference(value, context, expected, [](GameObject& object, Component* named) -> Object* {
        if constexpr (std::is_same_v<Target, GameObject>)
          return named == nullptr ? &object : nullptr;
        else
          return named != nullptr ? dynamic_cast<Target*>(named) : object.GetComponent<Target>().get();
      });
      out = std::static_pointer_cast<Target>(static_cast<Target*>(found)->shared_from_this());
    });
  } else if constexpr (IsTemplateRef<T>::value) {
    out = context.LoadTemplate(ReadKey(value, "template", context));
  } else if constexpr (IsAssetRef<T>::value) {
    using Target = typename IsAssetRef<T>::Target;
    out = std::static_pointer_cast<Target>(context.LoadAsset(ReadKey(value, "asset", context), typeid(Target)));
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) context.Fail("expected a list");
    out.clear();
    out.resize(value.size());  // sized once: deferred readers keep pointers into it
    for (std::size_t i = 0; i < value.size(); ++i) {
      ReadContext::Step step(context, i);
      ReadValue(value[i], out[i], context);
    }
  } else {
    static_assert(std::is_class_v<T>, "no content reader for this field type");
    context.ReadRecord(typeid(T), &out, value);
  }
}

template <class T>
void RemapValue(T& field, const RemapTable& table) {
  using namespace content_detail;
  if constexpr (requires { ContentCodec<T>::Remap(field, table); }) {
    ContentCodec<T>::Remap(field, table);
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    const auto target = field.Weak().lock();
    if (!target) return;
    const auto clone = table.clones.find(static_cast<const Object*>(target.get()));
    if (clone != table.clones.end()) field = std::static_pointer_cast<Target>(clone->second);
  } else if constexpr (IsVector<T>::value) {
    for (auto& item : field) RemapValue(item, table);
  } else if constexpr (std::is_class_v<T> && !IsShared<T>::value && !std::is_same_v<T, std::string> &&
                       !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector2Int> && !std::is_same_v<T, Vector3> &&
                       !std::is_same_v<T, Color>) {
    table.RemapRecord(typeid(T), &field);
  }
}

// A std::chrono::duration is kept in content as a plain number of its own unit; its field is registered with
// the DurationRange it accepts.
template <class Rep, class Period>
struct ContentCodec<std::chrono::duration<Rep, Period>> {
  static void Read(const nlohmann::json& value, std::chrono::duration<Rep, Period>& out, ReadContext& context) {
    const auto count = content_detail::NumberOf<Rep>(value);
    if (!count) {
      const char* kind = std::is_floating_point_v<Rep> ? "a number of " : "a whole number of ";
      context.Fail(std::string("expected ") + kind + content_detail::UnitName<Period>() + ", found " + value.dump());
    }
    out = std::chrono::duration<Rep, Period>(*count);
  }
  static void Remap(std::chrono::duration<Rep, Period>&, const RemapTable&) {}
};

// A time in a settings file read without a content library: throws std::invalid_argument saying what was
// expected and found, for a value of the wrong kind or outside `range`.
template <class Duration>
Duration ReadDuration(const nlohmann::json& value, const DurationRange<Duration>& range) {
  const auto count = content_detail::NumberOf<typename Duration::rep>(value);
  if (!count || !range.Contains(Duration(*count)))
    throw std::invalid_argument(range.Expected() + ", found " + value.dump());
  return Duration(*count);
}

}  // namespace engine
