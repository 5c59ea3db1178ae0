#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class ContentFolder;
class Object;
class Template;

// What a content file being read draws on: its content folder, the templates and data assets it refers to,
// and the asset libraries of the systems that load what content names (sprites, sound clips), found by type
// so that this layer knows none of them.
class ContentSource {
 public:
  virtual ~ContentSource() = default;

  virtual const ContentFolder& folder() const = 0;
  virtual std::shared_ptr<Template> GetTemplate(const std::string& key) = 0;
  virtual std::shared_ptr<Object> GetAssetObject(const std::string& key, std::type_index type) = 0;
  // The library of that type, or null when the content keeps none.
  virtual void* FindAssetLibrary(std::type_index type) = 0;
};

}  // namespace engine
