/*
 * Hands the given sprite to the image as it is; a null one is passed on too.
 */
#include "catalog/Screenshot.h"

#include "engine/content/TypeRegistry.h"

void Screenshot::Initialize(const std::shared_ptr<engine::Sprite>& screenshot) {
  _screenshotImage->sprite = screenshot;
}

void Screenshot::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<Screenshot>("Screenshot").Field("_screenshotImage", &Screenshot::_screenshotImage);
}
