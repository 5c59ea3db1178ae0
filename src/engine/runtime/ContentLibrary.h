#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/ContentSource.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace engine {

// The editor data under one content root: the scene, templates (templates/<key>.json), data assets
// (assets/<key>.json) and the sprites and sound clips they name, each loaded once and shared. Every file is checked
// whole when it is loaded.
class ContentLibrary : public ContentSource {
 public:
  ContentLibrary(std::filesystem::path root, const TypeRegistry& registry);

  const std::filesystem::path& root() const { return _folder.root(); }
  const ContentFolder& folder() const override { return _folder; }
  const TypeRegistry& registry() const { return _registry; }
  SpriteLibrary& sprites() { return _sprites; }
  AudioClipLibrary& audioClips() { return _audioClips; }

  // The template of `key`, read and built now; once LoadTemplatesWhenFirstUsed was called, only found now
  // (a missing file, or a key or link that leads out of the folder, fails at once) and read when first used.
  std::shared_ptr<Template> GetTemplate(const std::string& key) override;
  // From now on a template's file is read when the template is first used, so a run reads only the templates
  // it opens; what is wrong inside one is then reported by its first use.
  void LoadTemplatesWhenFirstUsed() { _templatesWhenFirstUsed = true; }
  std::shared_ptr<Object> GetAssetObject(const std::string& key, std::type_index type) override;
  void* FindAssetLibrary(std::type_index type) override;

  // The root objects of a scene file ({"objects": [...]}), built but not yet part of any running scene.
  std::vector<std::shared_ptr<GameObject>> LoadScene(const std::string& relativePath);

  // Reads a JSON file under the root (see ReadContentJson); one that a link leads out of the root is refused.
  nlohmann::json ReadJson(const std::string& relativePath) const;

 private:
  // The components an object lists, checked and in order, and its transform: the one listed (at
  // transformIndex) or a plain one.
  struct ComponentPlan {
    std::vector<std::pair<std::size_t, const TypeRegistry::TypeInfo*>> types;
    std::shared_ptr<Transform> transform;
    std::size_t transformIndex = 0;
  };

  // One object of a file and its hierarchy: its keys are checked, its transform comes first so the object
  // can be assembled around it, then its other components, settings and children are read.
  std::shared_ptr<GameObject> BuildObject(const nlohmann::json& value, ReadContext& context);
  ComponentPlan PlanComponents(const nlohmann::json& components, ReadContext& context) const;
  void ReadComponents(GameObject& object, const ComponentPlan& plan, const nlohmann::json& components,
                      ReadContext& context) const;
  void BuildChildren(GameObject& object, const nlohmann::json& value, ReadContext& context);
  std::string FileFor(const std::string& folder, const std::string& key) const;
  std::shared_ptr<GameObject> BuildTemplate(const std::string& file);

  ContentFolder _folder;
  const TypeRegistry& _registry;
  std::map<std::string, std::shared_ptr<Template>> _templates;
  std::map<std::string, std::shared_ptr<Object>> _assets;
  std::set<std::string> _loading;  // files being read, to report a file that refers back to itself
  bool _templatesWhenFirstUsed = false;
  SpriteLibrary _sprites;
  AudioClipLibrary _audioClips;
};

}  // namespace engine
