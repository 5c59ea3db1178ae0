/*
 * Registers both transforms and the audio listener by content name, tying field names to the
 * members they fill.
 */
#include "engine/content/EngineTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Transform>("Transform")
      .Field("localPosition", &Transform::localPosition)
      .Field("localScale", &Transform::localScale);
  // Lists position and scale again through RectTransform, beside four layout fields, instead of
  // leaning on the Transform entry above.
  registry.RegisterComponent<RectTransform>("RectTransform")
      .Field("localPosition", &RectTransform::localPosition)
      .Field("localScale", &RectTransform::localScale)
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  registry.RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace engine
