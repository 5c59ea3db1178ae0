#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/names/TypeName.h"

namespace engine {

class ContentFolder;
class ContentSource;
class GameObject;
class Object;
class Template;
class TypeRegistry;

// Everything a field reader needs while one content file is read: where it is (for errors), the source
// of the templates and assets it refers to, and the references that can only be resolved once the whole
// hierarchy of the file exists.
class ReadContext {
 public:
  ReadContext(std::string file, ContentSource& source, const TypeRegistry& registry);

  const std::string& file() const { return _file; }
  const TypeRegistry& registry() const { return _registry; }
  // The content folder the file belongs to, for readers that check files beside it.
  const ContentFolder& contentFolder() const;
  // One of the content's asset libraries (its sprites, its sound clips), for references to their assets.
  template <class Library>
  Library& assetLibrary() const {
    return *static_cast<Library*>(RequireAssetLibrary(typeid(Library), TypeName<Library>()));
  }
  std::string place() const;
  [[noreturn]] void Fail(const std::string& problem) const;

  // Appends a JSON-pointer step to the place for the scope's lifetime.
  class Step {
   public:
    Step(ReadContext& context, std::string_view key);
    Step(ReadContext& context, std::size_t index);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    ReadContext& _context;
  };

  std::shared_ptr<Template> LoadTemplate(const std::string& key);
  std::shared_ptr<Object> LoadAsset(const std::string& key, std::type_index type);
  void ReadRecord(std::type_index type, void* record, const nlohmann::json& value);

  // An object of this file by path; set once the file's hierarchy is built.
  using ObjectFinder = std::function<GameObject*(std::string_view path)>;
  void SetObjectFinder(ObjectFinder finder) { _finder = std::move(finder); }
  GameObject* FindObject(std::string_view path) const { return _finder ? _finder(path) : nullptr; }

  // Defers work until the hierarchy exists; the place at the time of deferring is restored for it.
  void Defer(std::function<void()> work);
  void RunDeferred();

 private:
  void* RequireAssetLibrary(std::type_index type, const std::string& name) const;

  std::string _file;
  ContentSource& _source;
  const TypeRegistry& _registry;
  std::vector<std::string> _steps;
  ObjectFinder _finder;
  std::vector<std::pair<std::vector<std::string>, std::function<void()>>> _deferred;
};

// Prototype object → its clone, for re-pointing references when a template is instantiated.
struct RemapTable {
  std::unordered_map<const Object*, std::shared_ptr<Object>> clones;
  const TypeRegistry* registry = nullptr;
  void RemapRecord(std::type_index type, void* record) const;
};

}  // namespace engine
