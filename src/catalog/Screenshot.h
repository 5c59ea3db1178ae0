/*
 * Declares a component that keeps a reference to one image and gets its picture from outside after
 * creation.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

// One picture of the info page's screenshot strip.
class Screenshot : public engine::Component {
 public:
  // Needs _screenshotImage to be assigned; a later call replaces the picture.
  void Initialize(const std::shared_ptr<engine::Sprite>& screenshot);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Image> _screenshotImage;
};
