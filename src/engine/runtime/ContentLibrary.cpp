/*
 * Turns JSON files under a content root into game objects, templates and data assets. Templates
 * and scenes go through BuildObject, which calls itself for children, while assets fill their
 * fields straight from the registry. Each load holds a LoadingGuard, reads the file, builds from
 * it and then runs the deferred work, which may need everything built before it. Reading can come
 * back into this class, because each ReadContext carries the library itself, so the guards share
 * one set of files being read. Templates and assets are cached by key once they succeed; scenes
 * are built anew on each call.
 */
#include "engine/runtime/ContentLibrary.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"

namespace engine {

namespace {
// Files that refer one to the next (a template naming a template naming ...) are read inside one another;
// a real chain is a few files long, and a bound keeps a generated one from exhausting the stack.
constexpr std::size_t kFilesReadAtOnceLimit = 16;

// The loading guard for one file: marks it as being read, so a reference back to it is reported.
class LoadingGuard {
 public:
  // Both checks come before the insert. When one throws, the destructor does not run, so a file
  // that refers back to itself does not erase the mark its outer guard still needs. With 16 files
  // being read, the next one nested inside them is refused.
  LoadingGuard(std::set<std::string>& loading, const std::string& file) : _loading(loading), _file(file) {
    if (_loading.contains(file)) throw ContentError(file, "", "the file refers back to itself");
    if (_loading.size() >= kFilesReadAtOnceLimit)
      throw ContentError(file, "",
                         "more than " + std::to_string(kFilesReadAtOnceLimit) +
                             " files refer one to the next; expected a shorter chain");
    _loading.insert(file);
  }
  ~LoadingGuard() { _loading.erase(_file); }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  std::set<std::string>& _loading;
  std::string _file;
};

// An unknown key is an error rather than skipped, so a misspelt "componets" is reported instead of
// giving an object without components. A key added to the format must be added to this list too.
void CheckObjectKeys(const nlohmann::json& value, ReadContext& context) {
  if (!value.is_object())
    context.Fail("expected an object: {\"name\": ..., \"components\": [...], \"children\": [...]}");
  for (const auto& [key, _] : value.items())
    if (key != "name" && key != "active" && key != "tag" && key != "layer" && key != "components" &&
        key != "children") {
      ReadContext::Step step(context, key);
      context.Fail("unknown key '" + key + "' of an object; expected name, active, tag, layer, components or children");
    }
}

std::string ReadObjectName(const nlohmann::json& value, ReadContext& context) {
  std::string name;
  ReadContext::Step step(context, "name");
  // A missing name is read as a JSON null, which leaves it to ReadValue to deal with it in the
  // same way as a name of the wrong type.
  ReadValue(value.contains("name") ? value["name"] : nlohmann::json(), name, context);
  return name;
}

// Whether the object is active, its tag and its layer, each when the object names it.
void ReadObjectSettings(GameObject& object, const nlohmann::json& value, ReadContext& context) {
  if (value.contains("active")) {
    ReadContext::Step step(context, "active");
    bool active = true;
    ReadValue(value["active"], active, context);
    object.SetActive(active);
  }
  if (value.contains("tag")) {
    ReadContext::Step step(context, "tag");
    std::string tag;
    ReadValue(value["tag"], tag, context);
    object.SetTag(tag);
  }
  if (value.contains("layer")) {
    ReadContext::Step step(context, "layer");
    int layer = 0;
    ReadValue(value["layer"], layer, context);
    object.SetLayer(layer);
  }
}
}  // namespace

// The registry is kept by reference and must outlive the library. _folder is declared before the
// two asset libraries, so it is ready when they are constructed from it.
ContentLibrary::ContentLibrary(std::filesystem::path root, const TypeRegistry& registry)
    : _folder(std::move(root)), _registry(registry), _sprites(_folder), _audioClips(_folder) {}

// Maps "ui/button" in "templates" to "templates/ui/button.json". The key is checked part by part,
// so "a..b" passes, while "a/../b" is refused even though it would stay inside the folder.
std::string ContentLibrary::FileFor(const std::string& folder, const std::string& key) const {
  const std::filesystem::path relative(key);
  bool climbs = false;
  for (const auto& part : relative) climbs = climbs || part == "..";
  if (key.empty() || relative.is_absolute() || climbs)
    throw ContentError(folder, "", "the key '" + key + "' must be a relative path inside the content folder");
  return folder + "/" + key + ".json";
}

nlohmann::json ContentLibrary::ReadJson(const std::string& relativePath) const {
  return ReadContentJson(_folder.Resolve(relativePath), relativePath);
}

std::shared_ptr<GameObject> ContentLibrary::BuildObject(const nlohmann::json& value, ReadContext& context) {
  CheckObjectKeys(value, context);
  const std::string name = ReadObjectName(value, context);
  const nlohmann::json components = value.value("components", nlohmann::json::array());
  // All components are checked before the object exists, and the plan supplies the transform that
  // Assemble needs. Children come last, so they are attached to a parent whose own components and
  // settings are read.
  const ComponentPlan plan = PlanComponents(components, context);
  auto object = GameObject::Assemble(name, plan.transform);
  ReadComponents(*object, plan, components, context);
  ReadObjectSettings(*object, value, context);
  BuildChildren(*object, value, context);
  return object;
}

ContentLibrary::ComponentPlan ContentLibrary::PlanComponents(const nlohmann::json& components,
                                                             ReadContext& context) const {
  if (!components.is_array()) {
    ReadContext::Step step(context, "components");
    context.Fail("expected a list of components");
  }
  ComponentPlan plan;
  // One past the last index stands for "no transform listed", since no entry can match it. For two
  // components it is 2; if the second one is the transform, it becomes 1.
  plan.transformIndex = components.size();
  for (std::size_t i = 0; i < components.size(); ++i) {
    ReadContext::Step step(context, "components");
    ReadContext::Step index(context, i);
    const auto& entry = components[i];
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      context.Fail("expected a component: {\"type\": \"<component type>\", <fields>}");
    const std::string typeName = entry["type"].get<std::string>();
    const auto* info = _registry.FindByName(typeName);
    if (info == nullptr || !info->componentSelf) {
      ReadContext::Step type(context, "type");
      context.Fail("unknown component type '" + typeName + "'");
    }
    if (!info->createComponent) context.Fail("the component type '" + typeName + "' cannot be placed in content");
    if (info->isTransform) {
      if (plan.transform) context.Fail("a second transform on one object");
      plan.transform = std::static_pointer_cast<Transform>(info->createComponent());
      plan.transformIndex = i;
    }
    // A listed transform is recorded here as well, so that ReadComponents reads its fields along
    // with the others.
    plan.types.emplace_back(i, info);
  }
  // The registry must hold a creatable type named "Transform" for objects that list none.
  if (!plan.transform)
    plan.transform = std::static_pointer_cast<Transform>(_registry.FindByName("Transform")->createComponent());
  return plan;
}

// Fills the components in the order listed. The planned transform is reused rather than created
// again, and it is not added at the end because the object was assembled around it. Other
// components join the object only after their fields are read. "type" and "enabled" are handed to
// ReadFields by name because they are dealt with outside it.
void ContentLibrary::ReadComponents(GameObject& object, const ComponentPlan& plan, const nlohmann::json& components,
                                    ReadContext& context) const {
  for (auto [i, info] : plan.types) {
    ReadContext::Step step(context, "components");
    ReadContext::Step index(context, i);
    std::shared_ptr<Component> component =
        i == plan.transformIndex ? std::static_pointer_cast<Component>(plan.transform) : info->createComponent();
    bool enabled = true;
    if (components[i].contains("enabled")) {
      ReadContext::Step field(context, "enabled");
      ReadValue(components[i]["enabled"], enabled, context);
    }
    component->SetEnabled(enabled);
    _registry.ReadFields(*info, info->componentSelf(*component), components[i], context, {"type", "enabled"});
    if (i != plan.transformIndex) object.AddPreparedComponent(component, info->wantsUpdate);
  }
}

void ContentLibrary::BuildChildren(GameObject& object, const nlohmann::json& value, ReadContext& context) {
  if (!value.contains("children")) return;
  ReadContext::Step step(context, "children");
  const auto& children = value["children"];
  if (!children.is_array()) context.Fail("expected a list of objects");
  for (std::size_t i = 0; i < children.size(); ++i) {
    ReadContext::Step index(context, i);
    BuildObject(children[i], context)->SetParent(&object);
  }
}

std::shared_ptr<Template> ContentLibrary::GetTemplate(const std::string& key) {
  if (auto found = _templates.find(key); found != _templates.end()) return found->second;
  const std::string file = FileFor("templates", key);
  if (_templatesWhenFirstUsed && !std::filesystem::is_regular_file(_folder.Resolve(file)))
    throw ContentError(file, "", "missing template: no file " + file + " in the content folder");
  // The function for a later build captures this, so the library must still exist when such a
  // template is first used. The mode in force at the first request decides for that key, as later
  // requests return the cached template. A build that throws here leaves nothing in the cache.
  auto prefab = _templatesWhenFirstUsed ? std::make_shared<Template>(
                                              key, [this, file] { return BuildTemplate(file); }, _registry)
                                        : std::make_shared<Template>(key, BuildTemplate(file), _registry);
  _templates.emplace(key, prefab);
  return prefab;
}

std::shared_ptr<GameObject> ContentLibrary::BuildTemplate(const std::string& file) {
  LoadingGuard guard(_loading, file);
  const nlohmann::json value = ReadJson(file);
  ReadContext context(file, *this, _registry);
  auto root = BuildObject(value, context);
  // The finder is set once the whole hierarchy exists and before the deferred work runs, so that
  // work can look up objects read late in the file. Paths are passed to the root's Find as they
  // are, unlike in a scene, where they start with a root's name.
  context.SetObjectFinder([&root](std::string_view path) { return root->Find(path); });
  context.RunDeferred();
  return root;
}

// The pointer is untyped, so the caller must cast it back to exactly the type it asked for. Other
// types give null.
void* ContentLibrary::FindAssetLibrary(std::type_index type) {
  if (type == typeid(SpriteLibrary)) return &_sprites;
  if (type == typeid(AudioClipLibrary)) return &_audioClips;
  return nullptr;
}

std::shared_ptr<Object> ContentLibrary::GetAssetObject(const std::string& key, std::type_index type) {
  const auto& expected = _registry.Require(type);
  // A key found was checked when its file was read; a catalog names the same few entries many times over.
  if (auto found = _assets.find(key); found != _assets.end()) {
    const Object& asset = *found->second;
    // The stored object's exact type is compared, so asking for a base type of the asset fails
    // too.
    if (std::type_index(typeid(asset)) != type)
      throw ContentError(FileFor("assets", key), "/type", "expected a " + expected.name + " asset");
    return found->second;
  }
  const std::string file = FileFor("assets", key);
  LoadingGuard guard(_loading, file);
  const nlohmann::json value = ReadJson(file);
  ReadContext context(file, *this, _registry);
  if (!value.is_object() || !value.contains("type") || value["type"] != expected.name) {
    ReadContext::Step step(context, "type");
    context.Fail("expected \"type\": \"" + expected.name + "\"");
  }
  auto asset = expected.createAsset();
  _registry.ReadFields(expected, asset.get(), value, context, {"type"});
  context.RunDeferred();
  // Stored only after the deferred work, so an asset whose reading failed is never handed out from
  // the cache.
  _assets.emplace(key, asset);
  return asset;
}

std::vector<std::shared_ptr<GameObject>> ContentLibrary::LoadScene(const std::string& relativePath) {
  LoadingGuard guard(_loading, relativePath);
  const nlohmann::json value = ReadJson(relativePath);
  ReadContext context(relativePath, *this, _registry);
  // The size check makes "objects" the only key allowed in a scene file.
  if (!value.is_object() || !value.contains("objects") || !value["objects"].is_array() || value.size() != 1)
    context.Fail("expected a scene: {\"objects\": [<root objects>]}");
  std::vector<std::shared_ptr<GameObject>> roots;
  {
    ReadContext::Step step(context, "objects");
    for (std::size_t i = 0; i < value["objects"].size(); ++i) {
      ReadContext::Step index(context, i);
      roots.push_back(BuildObject(value["objects"][i], context));
    }
  }
  // Splits off the first part of the path to choose a root: "Canvas/Menu/Button" searches root
  // "Canvas" for "Menu/Button", and "Canvas" alone gives the root itself. When roots share a name,
  // the first one decides, even if its search finds nothing.
  context.SetObjectFinder([&roots](std::string_view path) -> GameObject* {
    const auto slash = path.find('/');
    for (const auto& root : roots)
      if (root->name() == path.substr(0, slash))
        return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
  });
  context.RunDeferred();
  return roots;
}

}  // namespace engine
