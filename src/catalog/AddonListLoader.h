#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "catalog/AddonData.h"
#include "catalog/AddonDataList.h"
#include "catalog/ListPlaces.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class TypeRegistry;
}

class AddonDataView;

// Fills the list page, on its own object (the content of `_scrollView`), with the add-ons shown, in their
// order; with a native-ad template, every tenth row of the list is a native ad. Only the rows in view and a
// viewport's height either side of it are made; as the list scrolls, a row whose place left that band is moved
// to one that entered it and shown again there, so any length of list costs what its view does.
class AddonListLoader : public engine::Component {
 public:
  static constexpr int kAddonsBetweenNativeAds = 9;

  void InjectDependencies(engine::DiContainer& container) override;
  void Start() override { Load(); }
  void Update() override { ShowRowsInView(); }

  // Shows the whole catalog: a published one when it has been read, else the bundled one.
  void Load();
  // Shows `addons` instead of what the list showed, from its top.
  void ShowAddons(std::vector<std::shared_ptr<AddonData>> addons);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  struct Row {
    std::size_t place;
    std::shared_ptr<engine::GameObject> object;
    std::shared_ptr<AddonDataView> view;  // none on an ad row
  };

  ListPlaces::Layout RowLayout() const;
  // Gives every place in the band around the view a row: one of its kind whose place has left the band, or
  // a new one.
  void ShowRowsInView();
  Row MakeRow(std::size_t place);
  // Shows the place's add-on in the row (when it is not an ad) and puts the row where the place is.
  void Bind(Row& row, std::size_t place);

  std::shared_ptr<engine::Template> _addonViewPrefab;
  std::shared_ptr<AddonDataList> _addons;
  std::shared_ptr<engine::Template> _nativeAdPrefab;  // none: no ads in the list
  engine::Ref<engine::ScrollRect> _scrollView;
  engine::RectOffset _padding;
  float _spacing = 0;
  engine::Ref<engine::DiContainer> _diContainer;

  std::vector<std::shared_ptr<AddonData>> _shown;
  ListPlaces _places;
  std::vector<Row> _rows;
};
