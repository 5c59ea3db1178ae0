/*
 * Shows a long list of add-ons with a small pool of row objects. ShowAddons lays out the places,
 * sizes the content to hold them and rebinds the rows it keeps; ShowRowsInView then runs on each
 * Update and moves or makes rows for the places near the view. ListPlaces does the arithmetic of
 * places, while Bind turns a place into an add-on and a position. The content's height must be set
 * before rows are bound, because they are placed from its top edge.
 */
#include "catalog/AddonListLoader.h"

#include <algorithm>
#include <stdexcept>

#include "catalog/AddonDataView.h"
#include "catalog/remote/PublishedCatalog.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::RectTransform& RectOf(const engine::GameObject& object) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform());
  if (rect == nullptr) throw std::logic_error("The list's object '" + object.name() + "' has no RectTransform");
  return *rect;
}

}  // namespace

void AddonListLoader::InjectDependencies(engine::DiContainer& container) { container.Inject(_diContainer); }

void AddonListLoader::Load() { ShowAddons(ShownAddons(engine(), _addons->Addons())); }

ListPlaces::Layout AddonListLoader::RowLayout() const {
  const engine::Rect area = RectOf(gameObject()).rect();
  ListPlaces::Layout layout;
  layout.addonHeight = RectOf(_addonViewPrefab->prototype()).RectWithin(area).height;
  // Without an ad template both ad fields keep the layout's defaults.
  if (_nativeAdPrefab) {
    layout.addonsBetweenAds = kAddonsBetweenNativeAds;
    layout.adHeight = RectOf(_nativeAdPrefab->prototype()).RectWithin(area).height;
  }
  layout.spacing = _spacing;
  layout.paddingTop = _padding.top;
  layout.paddingBottom = _padding.bottom;
  return layout;
}

void AddonListLoader::ShowAddons(std::vector<std::shared_ptr<AddonData>> addons) {
  _shown = std::move(addons);
  _places = ListPlaces(_shown.size(), RowLayout());
  // Rows past the new end go before the rebinding below, since Bind would look up an add-on for a
  // place that no longer exists.
  std::erase_if(_rows, [&](const Row& row) {
    if (row.place < _places.count()) return false;
    engine::Destroy(*row.object);
    return true;
  });
  RectOf(gameObject())
      .SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, static_cast<float>(_places.ContentHeight()));
  for (Row& row : _rows) Bind(row, row.place);
  _scrollView->MoveContentToStart();
  ShowRowsInView();
}

void AddonListLoader::ShowRowsInView() {
  const engine::Rect seen = _scrollView->ViewInContent();
  const float top = RectOf(gameObject()).rect().yMax();
  // Turns upward y into distance down from the content's top, widened by one view height each way.
  // With the top at 0 and a view from -1500 to -500, the band runs from -500 to 2500.
  const auto band = _places.Overlapping(top - seen.yMax() - seen.height, top - seen.yMin() + seen.height);
  const std::size_t first = band.first;
  const std::size_t end = band.second;
  const auto inBand = [&](std::size_t place) { return place >= first && place < end; };
  // Indexed from the band's start: with first at 20, place 23 is entry 3.
  std::vector<bool> shown(end - first, false);
  for (const Row& row : _rows)
    if (inBand(row.place)) shown[row.place - first] = true;
  for (std::size_t place = first; place < end; ++place) {
    if (shown[place - first]) continue;
    const bool ad = _places.IsAd(place);
    // A spare must be of the same kind, as ad and add-on rows come from different templates. Once
    // bound, its place is in the band, so it is not taken again in this pass.
    const auto spare = std::find_if(_rows.begin(), _rows.end(), [&](const Row& row) {
      return !inBand(row.place) && _places.IsAd(row.place) == ad;
    });
    if (spare != _rows.end())
      Bind(*spare, place);
    else
      _rows.push_back(MakeRow(place));
  }
}

AddonListLoader::Row AddonListLoader::MakeRow(std::size_t place) {
  const bool ad = _places.IsAd(place);
  Row row{place, _diContainer->InstantiatePrefab(ad ? *_nativeAdPrefab : *_addonViewPrefab, &gameObject()), nullptr};
  if (!ad) {
    row.view = row.object->GetComponent<AddonDataView>();
    if (!row.view) throw std::logic_error("The list item '" + row.object->name() + "' has no AddonDataView");
  }
  Bind(row, place);
  return row;
}

void AddonListLoader::Bind(Row& row, std::size_t place) {
  row.place = place;
  if (row.view) row.view->Initalize(_shown[_places.AddonAt(place)]);
  const engine::Rect area = RectOf(gameObject()).rect();
  engine::RectTransform& rect = RectOf(*row.object);
  const engine::Rect size = rect.RectWithin(area);
  // As a column laid out from the top would place it: centred between the side padding.
  const float innerLeft = area.xMin() + static_cast<float>(_padding.left);
  const float innerWidth = area.width - static_cast<float>(_padding.left + _padding.right);
  // With an area 1000 wide, padding of 20 left and 40 right and a row 900 wide, the inner width is
  // 940 and the row starts 40 from the area's left edge.
  const float left = innerLeft + (innerWidth - size.width) / 2;
  const float bottom = area.yMax() - static_cast<float>(_places.Top(place)) - size.height;
  // The position handed over is the pivot's, not the corner's: a pivot of 0.5 on a row 900 wide
  // adds 450 to left.
  rect.PlaceWithin(area, {left + rect.pivot.x * size.width, bottom + rect.pivot.y * size.height});
}

void AddonListLoader::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonListLoader>("AddonListLoader")
      .Field("_addonViewPrefab", &AddonListLoader::_addonViewPrefab)
      .Field("_addons", &AddonListLoader::_addons)
      .Field("_nativeAdPrefab", &AddonListLoader::_nativeAdPrefab)
      .Field("_scrollView", &AddonListLoader::_scrollView)
      .Field("_padding", &AddonListLoader::_padding)
      .Field("_spacing", &AddonListLoader::_spacing);
}
