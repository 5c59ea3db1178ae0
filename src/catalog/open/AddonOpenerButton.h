#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toast.h"

namespace engine {
class TypeRegistry;
}

// The installer page's open button: hands the add-on file the latest installation stored to the system,
// which opens it with the application that handles it, and tells the user in a toast when nothing opened
// it once the system has answered; the frames go on meanwhile. Needs a Button on its object.
class AddonOpenerButton : public engine::Component {
 public:
  static constexpr const char* DELETED_TRANSLATION_KEY = "AddonOpener/Deleted";
  static constexpr const char* NOT_INSTALLED_TRANSLATION_KEY = "AddonOpener/NotInstalled";
  static constexpr const char* UNKNOWN_TRANSLATION_KEY = "AddonOpener/Unknown";

  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  // Raises engine::NullReferenceError, opening nothing, when no installation has stored a file.
  void Open();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Task<> OpenAndTell(std::string path);

  engine::Ref<engine::Toast> _toast;
};
