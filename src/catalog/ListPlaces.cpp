#include "catalog/ListPlaces.h"

#include <algorithm>
#include <ranges>

ListPlaces::ListPlaces(std::size_t addons, const Layout& layout)
    : _count(addons + (layout.addonsBetweenAds > 0 ? addons / layout.addonsBetweenAds : 0)), _layout(layout) {}

bool ListPlaces::IsAd(std::size_t place) const {
  return _layout.addonsBetweenAds > 0 && (place + 1) % (_layout.addonsBetweenAds + 1) == 0;
}

std::size_t ListPlaces::AdsBefore(std::size_t place) const {
  return _layout.addonsBetweenAds > 0 ? place / (_layout.addonsBetweenAds + 1) : 0;
}

std::size_t ListPlaces::AddonAt(std::size_t place) const { return place - AdsBefore(place); }

double ListPlaces::Top(std::size_t place) const {
  const std::size_t ads = AdsBefore(place);
  return _layout.paddingTop + static_cast<double>(ads) * _layout.adHeight +
         static_cast<double>(place - ads) * _layout.addonHeight + static_cast<double>(place) * _layout.spacing;
}

double ListPlaces::ContentHeight() const {
  const double rows = _count == 0 ? _layout.paddingTop : Top(_count - 1) + Height(_count - 1);
  return rows + _layout.paddingBottom;
}

std::pair<std::size_t, std::size_t> ListPlaces::Overlapping(double top, double bottom) const {
  const auto places = std::views::iota(std::size_t{0}, _count);
  const auto first =
      *std::ranges::partition_point(places, [&](std::size_t place) { return Top(place) + Height(place) <= top; });
  const auto end = *std::ranges::partition_point(places, [&](std::size_t place) { return Top(place) < bottom; });
  return {first, std::max(first, end)};
}
