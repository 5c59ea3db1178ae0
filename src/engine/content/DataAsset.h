#pragma once

#include "engine/core/Object.h"

namespace engine {

// An editor-made data asset (a catalog entry, a settings record): shared, read-only once loaded, and
// destroyable for the object test.
class DataAsset : public Object {
 public:
  void MarkDestroyed() { SetStage(LifeStage::Destroyed); }
};

}  // namespace engine
