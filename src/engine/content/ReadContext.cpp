/*
 * Tracks where a content file is being read and turns bad input into errors that name that spot.
 * Step objects push and pop path parts as nested values are read, and Fail joins those parts into
 * the place it throws with. Reference work that needs the finished hierarchy is queued by Defer
 * and run later by RunDeferred. The helpers in content_detail check the JSON shape first and
 * convert only then, reporting through the same Fail.
 */
#include "engine/content/ReadContext.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/content/ContentSource.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

ReadContext::ReadContext(std::string file, ContentSource& source, const TypeRegistry& registry)
    : _file(std::move(file)), _source(source), _registry(registry) {}

void* ReadContext::RequireAssetLibrary(std::type_index type, const std::string& name) const {
  if (void* library = _source.FindAssetLibrary(type)) return library;
  throw std::logic_error("The content keeps no " + name);
}

const ContentFolder& ReadContext::contentFolder() const { return _source.folder(); }

// Gives "/objects/0/name" for the steps objects, 0 and name, and an empty string at the root of
// the file.
std::string ReadContext::place() const {
  std::string pointer;
  for (const auto& step : _steps) pointer += "/" + step;
  return pointer;
}

void ReadContext::Fail(const std::string& problem) const { throw ContentError(_file, place(), problem); }

ReadContext::Step::Step(ReadContext& context, std::string_view key) : _context(context) {
  context._steps.emplace_back(key);
}
ReadContext::Step::Step(ReadContext& context, std::size_t index) : _context(context) {
  context._steps.push_back(std::to_string(index));
}
// Pops whatever step is last, so Steps must end in the reverse order of their creation; scoped
// locals guarantee this, also when Fail throws through them.
ReadContext::Step::~Step() { _context._steps.pop_back(); }

std::shared_ptr<Template> ReadContext::LoadTemplate(const std::string& key) {
  try {
    return _source.GetTemplate(key);
  } catch (const ContentError& error) {
    // Rethrows the template's own error as one of this file, at the place that refers to it, so
    // nested failures read as a chain. Other exception types pass through unchanged.
    Fail("the template '" + key + "' cannot be used: " + error.what());
  }
}

std::shared_ptr<Object> ReadContext::LoadAsset(const std::string& key, std::type_index type) {
  // Looked up outside the try: an unregistered type throws std::logic_error, which is not reported
  // as a content error.
  const auto& info = _registry.Require(type);
  try {
    return _source.GetAssetObject(key, type);
  } catch (const ContentError& error) {
    Fail("the " + info.name + " asset '" + key + "' cannot be used: " + error.what());
  }
}

void ReadContext::ReadRecord(std::type_index type, void* record, const nlohmann::json& value) {
  _registry.ReadFields(_registry.Require(type), record, value, *this);
}

void ReadContext::Defer(std::function<void()> work) { _deferred.emplace_back(_steps, std::move(work)); }

void ReadContext::RunDeferred() {
  // The queue is moved out first, so work that calls Defer again cannot disturb the loop; what it
  // adds waits for another RunDeferred.
  auto deferred = std::move(_deferred);
  _deferred.clear();
  const auto steps = _steps;
  for (auto& [place, work] : deferred) {
    // Restores the steps saved by Defer, so a Fail inside the work names the reference's place and
    // not where the reader stands now.
    _steps = place;
    work();
  }
  _steps = steps;
}

void RemapTable::RemapRecord(std::type_index type, void* record) const {
  // Unlike ReadRecord, an unregistered type is skipped silently and its record stays as it is. The
  // registry pointer must be set before this is called.
  if (const auto* info = registry->FindByType(type)) registry->RemapFields(*info, record, *this);
}

namespace content_detail {

float ReadNumber(const nlohmann::json& value, ReadContext& context) {
  if (!value.is_number()) context.Fail("expected a number");
  // Converting a double beyond a float's range is undefined, not infinity.
  const auto number = value.get<double>();
  // 1e39 fits a double but fails here, while 1e-60 passes and becomes 0 in the cast.
  if (std::abs(number) > std::numeric_limits<float>::max())
    context.Fail("expected a number from -3.4e38 to 3.4e38, found " + value.dump());
  return static_cast<float>(number);
}

std::vector<float> ReadNumbers(const nlohmann::json& value, std::size_t count, ReadContext& context) {
  if (!value.is_array() || value.size() != count)
    context.Fail("expected a list of " + std::to_string(count) + " numbers");
  std::vector<float> numbers;
  for (std::size_t i = 0; i < count; ++i) {
    // The index becomes part of the place: in [1, "a", 3] the bad entry is reported with a final
    // step of 1.
    ReadContext::Step step(context, i);
    numbers.push_back(ReadNumber(value[i], context));
  }
  return numbers;
}

std::string ReadKey(const nlohmann::json& value, const char* kind, ReadContext& context) {
  // The order matters: operator[] on a const JSON object requires the key to exist, so contains
  // must come first. The size test rejects additional keys.
  if (!value.is_object() || value.size() != 1 || !value.contains(kind) || !value[kind].is_string())
    context.Fail(std::string("expected {\"") + kind + "\": \"<key>\"}");
  return value[kind].get<std::string>();
}

std::string ReadFileKey(const nlohmann::json& value, const char* kind, const char* folder, ReadContext& context) {
  // Null fails here too, so a caller that accepts null has to handle it before calling.
  if (!value.is_object() || value.size() != 1 || !value.contains(kind) || !value[kind].is_string())
    context.Fail(std::string("expected {\"") + kind + "\": \"<key>\"} or null");
  const std::string key = value[kind].get<std::string>();
  const std::filesystem::path relative(key);
  // Compares whole path parts: "a/../b" is refused although it would resolve inside the folder,
  // while "a..b" is accepted.
  for (const auto& part : relative)
    if (part == "..")
      context.Fail(std::string("the ") + kind + " key '" + key + "' must stay inside content/" + folder);
  if (key.empty() || relative.is_absolute())
    context.Fail(std::string("the ") + kind + " key '" + key + "' must be a relative path");
  return key;
}

std::string ContentTypeName(const TypeRegistry& registry, const std::type_info& type) {
  const auto* info = registry.FindByType(type);
  return info != nullptr ? info->name : DemangledName(type);
}

// Finds the object by path, then optionally one of its components, and lets `pick` choose the
// target from both. It needs the object finder to be set, since FindObject otherwise returns null
// and each path would count as dangling; hence it belongs in deferred work.
Object* ResolveReference(const nlohmann::json& value, ReadContext& context, const std::string& expected,
                         const std::function<Object*(GameObject&, Component*)>& pick) {
  if (value.is_null()) context.Fail("expected a reference to " + expected + ", found null");
  // The size limit depends on the optional key: {"object": "a", "x": 1} has two entries without a
  // component, exceeds 1 and fails.
  if (!value.is_object() || !value.contains("object") || !value["object"].is_string() ||
      value.size() > (value.contains("component") ? 2u : 1u) ||
      (value.contains("component") && !value["component"].is_string()))
    context.Fail("expected a reference to " + expected +
                 ": {\"object\": \"<path>\"} with an optional \"component\": \"<type>\"");
  const std::string path = value["object"].get<std::string>();
  GameObject* object = context.FindObject(path);
  if (object == nullptr) context.Fail("dangling reference: no object at the path '" + path + "' in this file");
  Component* named = nullptr;
  if (value.contains("component")) {
    const std::string typeName = value["component"].get<std::string>();
    for (const auto& component : object->components()) {
      const Component& candidate = *component;
      const auto* info = context.registry().FindByType(typeid(candidate));
      // Compares the registered name of the component's exact dynamic type, so naming a base type
      // finds nothing. With several matches the last one wins.
      if (info != nullptr && info->name == typeName) named = component.get();
    }
    if (named == nullptr) context.Fail("dangling reference: the object '" + path + "' has no " + typeName);
  }
  // `named` is null when the reference gives no component; `pick` has to cope with that, and its
  // null result means nothing suitable was found.
  Object* target = pick(*object, named);
  if (target == nullptr) context.Fail("dangling reference: the object '" + path + "' holds no " + expected);
  return target;
}

}  // namespace content_detail
}  // namespace engine
