/*
 * Works out what is drawn and touched in two stages. A walk of the hierarchy records layers,
 * entries, groups and masks, linked to one another by index; resolving then reads the current
 * alphas, rectangles and sorting orders through those links. Resolve goes through the result
 * bottom to top for drawing and HitTest top to bottom for touches, both using the same resolved
 * groups, clips and layers.
 */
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

// Fills a DrawOrder depth first. The current mask and group are passed down by value, so what one
// subtree adds does not leak into its siblings.
class DrawOrderWalker {
 public:
  explicit DrawOrderWalker(DrawOrder& order) : _order(order) {}

  // Outside any canvas nothing is drawn; the first canvas met starts a layer.
  void Walk(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (const auto canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
      // Walk gathers no groups or masks on its way down, so the layer starts with none.
      StartLayer(object, *canvas, -1, -1);
      return;
    }
    for (const auto& child : object.children()) Walk(*child);
  }

 private:
  void StartLayer(GameObject& object, Canvas& canvas, int mask, int group) {
    _order._layers.push_back(DrawOrder::Layer{&canvas, {}});
    WalkInLayer(object, _order._layers.size() - 1, mask, group);
  }

  // Layers may be appended while walking, so the current one is held by index.
  void WalkInLayer(GameObject& object, std::size_t layerIndex, int mask, int group) {
    if (const auto canvasGroup = object.GetComponent<CanvasGroup>(); canvasGroup && canvasGroup->enabled()) {
      _order._groups.push_back(DrawOrder::Group{canvasGroup.get(), group});
      // Set before the graphics are recorded, so a group also applies to graphics on its own
      // object.
      group = static_cast<int>(_order._groups.size()) - 1;
    }
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) {
      rect->SyncLayout();
      for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || !graphic->IsAlive() || !graphic->enabled()) continue;
        _order._layers[layerIndex].entries.push_back(DrawOrder::Entry{&object, graphic, rect, group, mask});
      }
      if (const auto rectMask = object.GetComponent<RectMask2D>(); rectMask && rectMask->enabled()) {
        // Added after the object's own graphics, so a mask clips its children but not the graphics
        // beside it.
        _order._masks.push_back(DrawOrder::Mask{rect, mask});
        mask = static_cast<int>(_order._masks.size()) - 1;
      }
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) {
      auto& child = *object.children()[i];
      if (!child.activeInHierarchy()) continue;
      // A nested canvas that overrides sorting gets its own layer but keeps the masks and groups
      // above it. A disabled one, or one without the override, is drawn within the current layer.
      const auto canvas = child.GetComponent<Canvas>();
      if (canvas && canvas->enabled() && canvas->overrideSorting())
        StartLayer(child, *canvas, mask, group);
      else
        WalkInLayer(child, layerIndex, mask, group);
    }
  }

  DrawOrder& _order;
};

DrawOrder DrawOrder::Of(const Scene& scene) {
  DrawOrder order;
  DrawOrderWalker walker(order);
  for (const auto& root : scene.roots()) walker.Walk(*root);
  return order;
}

std::vector<DrawOrder::GroupState> DrawOrder::ResolveGroups() const {
  std::vector<GroupState> states;
  states.reserve(_groups.size());
  for (const Group& node : _groups) {
    // The parent's state is already final here. An alpha of 0.5 under a parent at 0.8 gives 0.4;
    // with ignoreParentGroups it starts from 1 and stays 0.5.
    GroupState state = node.group->ignoreParentGroups || node.parent < 0 ? GroupState{} : states[node.parent];
    state.alpha *= node.group->alpha;
    state.blocksRaycasts = state.blocksRaycasts && node.group->blocksRaycasts;
    states.push_back(state);
  }
  return states;
}

std::vector<Rect> DrawOrder::ResolveMasks() const {
  std::vector<Rect> clips;
  clips.reserve(_masks.size());
  for (const Mask& node : _masks) {
    const Rect own = node.rect->worldRect();
    // The parent's clip already includes every mask above it, so one intersection is enough.
    clips.push_back(node.parent < 0 ? own : clips[node.parent].Intersection(own));
  }
  return clips;
}

std::vector<const DrawOrder::Layer*> DrawOrder::SortedLayers() const {
  std::vector<const Layer*> layers;
  layers.reserve(_layers.size());
  for (const Layer& layer : _layers) layers.push_back(&layer);
  // Stability is what keeps ties in hierarchy order: layers with orders 1, 0, 1 come out as
  // second, first, third.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer* a, const Layer* b) { return a->canvas->sortingOrder < b->canvas->sortingOrder; });
  return layers;
}

std::vector<DrawItem> DrawOrder::Resolve() const {
  const auto groups = ResolveGroups();
  const auto clips = ResolveMasks();
  std::vector<DrawItem> items;
  for (const Layer* layer : SortedLayers())
    for (const Entry& entry : layer->entries) {
      // Culling is read here and not in the walk, so an order made earlier still follows it.
      if (entry.object->culledInHierarchy()) continue;
      const std::optional<Rect> clip = entry.mask < 0 ? std::nullopt : std::optional(clips[entry.mask]);
      const Rect world = entry.rect->worldRect();
      // Masked out whole: a long list scrolled through its viewport draws only what shows.
      if (clip && !clip->Overlaps(world)) continue;
      const GroupState group = entry.group < 0 ? GroupState{} : groups[entry.group];
      items.push_back(DrawItem{entry.graphic, layer->canvas, world, clip, group.alpha, group.blocksRaycasts});
    }
  return items;
}

Graphic* DrawOrder::HitTest(Vector2 position) const {
  const auto groups = ResolveGroups();
  const auto clips = ResolveMasks();
  const auto layers = SortedLayers();
  // Both loops run backwards because the last layer and the last entry lie on top; the first match
  // is the answer.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    for (auto entry = (*layer)->entries.rbegin(); entry != (*layer)->entries.rend(); ++entry) {
      // Alpha plays no part in this search, so a fully faded graphic still takes touches while its
      // groups block raycasts.
      if (!entry->graphic->raycastTarget || entry->object->culledInHierarchy()) continue;
      // A graphic whose groups do not block is skipped, and the search goes on to what lies
      // beneath it.
      if (entry->group >= 0 && !groups[entry->group].blocksRaycasts) continue;
      if (!entry->rect->worldRect().Contains(position)) continue;
      if (entry->mask >= 0 && !clips[entry->mask].Contains(position)) continue;
      return entry->graphic;
    }
  return nullptr;
}

std::vector<DrawItem> BuildDrawList(const Scene& scene) { return DrawOrder::Of(scene).Resolve(); }

}  // namespace engine
