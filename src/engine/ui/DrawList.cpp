#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Layer {
  Canvas* canvas;
  std::vector<DrawItem> items;
};

struct GroupState {
  float alpha = 1;
  bool blocksRaycasts = true;
};

class Walker {
 public:
  std::vector<Layer> layers;

  // Outside any canvas nothing is drawn; the first canvas met starts a layer.
  void Walk(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (const auto canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
      StartLayer(object, *canvas, std::nullopt, GroupState{});
      return;
    }
    for (const auto& child : object.children()) Walk(*child);
  }

 private:
  void StartLayer(GameObject& object, Canvas& canvas, std::optional<Rect> clip, GroupState group) {
    layers.push_back(Layer{&canvas, {}});
    WalkInLayer(object, layers.size() - 1, clip, group);
  }

  // Layers may be appended while walking, so the current one is held by index.
  void WalkInLayer(GameObject& object, std::size_t layerIndex, std::optional<Rect> clip, GroupState group) {
    if (const auto canvasGroup = object.GetComponent<CanvasGroup>(); canvasGroup && canvasGroup->enabled()) {
      if (canvasGroup->ignoreParentGroups) group = GroupState{};
      group.alpha *= canvasGroup->alpha;
      group.blocksRaycasts = group.blocksRaycasts && canvasGroup->blocksRaycasts;
    }
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) {
      rect->SyncLayout();
      for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || !graphic->IsAlive() || !graphic->enabled()) continue;
        layers[layerIndex].items.push_back(
            DrawItem{graphic, layers[layerIndex].canvas, rect->worldRect(), clip, group.alpha, group.blocksRaycasts});
      }
      if (const auto mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        const Rect own = rect->worldRect();
        clip = clip ? clip->Intersection(own) : own;
      }
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) {
      auto& child = *object.children()[i];
      if (!child.activeInHierarchy()) continue;
      const auto canvas = child.GetComponent<Canvas>();
      if (canvas && canvas->enabled() && canvas->overrideSorting) StartLayer(child, *canvas, clip, group);
      else WalkInLayer(child, layerIndex, clip, group);
    }
  }
};

}  // namespace

std::vector<DrawItem> BuildDrawList(const Scene& scene) {
  Walker walker;
  for (const auto& root : scene.roots()) walker.Walk(*root);
  std::stable_sort(walker.layers.begin(), walker.layers.end(), [](const Layer& a, const Layer& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  std::vector<DrawItem> items;
  for (auto& layer : walker.layers) items.insert(items.end(), layer.items.begin(), layer.items.end());
  return items;
}

}  // namespace engine
