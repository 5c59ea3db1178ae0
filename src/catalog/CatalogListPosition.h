#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "shell/SceneComponentInstaller.h"

namespace engine {
class TypeRegistry;
}

// Where the whole catalog's list was left, kept by the scene for the session: every list page is a fresh one,
// and it opens again where the user left the last. A position is how far the list's content is moved up
// from its start, in content units.
class CatalogListPosition : public engine::Component {
 public:
  void Remember(float scrolled) { _scrolled = scrolled; }
  std::optional<float> Recall() const { return _scrolled; }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::optional<float> _scrolled;
};

class CatalogListPositionInstaller : public SceneComponentInstaller<CatalogListPosition> {};
