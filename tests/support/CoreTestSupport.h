#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/ContentLibrary.h"
#include "engine/runtime/EngineTypes.h"

namespace core_test {

// Holds the template it names, so templates can name one another in a chain.
class TemplateHolder : public engine::Component {
 public:
  std::shared_ptr<engine::Template> next;
};

// Writes a content file, making its folders.
inline void WriteContentFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// What happened, in order, as "<label>.<callback>" lines. Probes and test code write to the log in scope,
// which is the newest one alive.
class CallLog {
 public:
  CallLog() : _previous(current) { current = this; }
  ~CallLog() { current = _previous; }
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  static void Write(std::string entry) {
    if (current != nullptr) current->_entries.push_back(std::move(entry));
  }
  // Everything written since the previous call.
  std::vector<std::string> Take() { return std::exchange(_entries, {}); }

 private:
  inline static CallLog* current = nullptr;
  CallLog* _previous;
  std::vector<std::string> _entries;
};

// A component that writes each of its lifecycle callbacks to the call log, then runs the test's action for
// that callback, if any.
class Probe : public engine::Component {
 public:
  enum class Callback { Inject, Awake, Start, Update, OnDestroy };

  explicit Probe(std::string name = {}) : label(std::move(name)) {}

  std::string label;  // a content field

  void When(Callback callback, std::function<void(Probe&)> action) {
    _actions[static_cast<std::size_t>(callback)] = std::move(action);
  }

  void InjectDependencies(engine::DiContainer&) override { Run(Callback::Inject, "Inject"); }
  void Awake() override { Run(Callback::Awake, "Awake"); }
  void Start() override { Run(Callback::Start, "Start"); }
  void Update() override { Run(Callback::Update, "Update"); }
  void OnDestroy() override { Run(Callback::OnDestroy, "OnDestroy"); }

 private:
  void Run(Callback callback, const char* name) {
    CallLog::Write(label + "." + name);
    if (const auto& action = _actions[static_cast<std::size_t>(callback)]) action(*this);
  }

  std::array<std::function<void(Probe&)>, 5> _actions;
};

// Labelled before AddComponent can awake it.
inline std::shared_ptr<Probe> AddProbe(engine::GameObject& object, std::string label) {
  return object.AddComponent<Probe>(std::move(label));
}

// A detached object named `name` under `parent` (none: a future root), carrying one probe per label.
inline std::shared_ptr<engine::GameObject> MakeObject(std::string name, engine::GameObject* parent,
                                                      std::initializer_list<const char*> probes = {}) {
  auto object = engine::GameObject::Create(std::move(name));
  for (const char* label : probes) AddProbe(*object, label);
  if (parent != nullptr) object->SetParent(parent);
  return object;
}

inline std::filesystem::path EngineFixtures(std::string_view folder) {
  return std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "engine" / folder;
}

// One fixture folder under tests/fixtures/engine, read with the engine's types, the probe and whatever
// the test registers.
struct FixtureContent {
  explicit FixtureContent(std::string_view folder,
                          const std::function<void(engine::TypeRegistry&)>& registerTestTypes = {})
      : library(EngineFixtures(folder), registry) {
    engine::RegisterEngineTypes(registry);
    registry.RegisterComponent<Probe>("Probe").Field("label", &Probe::label);
    if (registerTestTypes) registerTestTypes(registry);
  }

  engine::TypeRegistry registry;
  engine::ContentLibrary library;
};

}  // namespace core_test
