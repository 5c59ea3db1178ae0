/*
 * Computes row positions by arithmetic from the place number, with no stored table of rows. With 7
 * add-ons and an ad after every 3, there are 7 + 7 / 3 = 9 places, and the ads stand at places 3
 * and 7. Overlapping relies on Top growing with the place, so heights and spacing must not be
 * negative.
 */
#include "catalog/ListPlaces.h"

#include <algorithm>

ListPlaces::ListPlaces(std::size_t addons, const Layout& layout)
    : _count(addons + (layout.addonsBetweenAds > 0 ? addons / layout.addonsBetweenAds : 0)), _layout(layout) {}

bool ListPlaces::IsAd(std::size_t place) const {
  return _layout.addonsBetweenAds > 0 && (place + 1) % (_layout.addonsBetweenAds + 1) == 0;
}

// Counts the full groups above the place: with 3 add-ons per ad, place 4 has 4 / 4 = 1 ad above it
// and so shows add-on 3.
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
  // An empty list has no last place, and _count - 1 would wrap around, so only the padding counts.
  const double rows = _count == 0 ? _layout.paddingTop : Top(_count - 1) + Height(_count - 1);
  return rows + _layout.paddingBottom;
}

namespace {

// The first of `count` places for which `above` is false; it holds for a leading run of them.
template <class Above>
std::size_t FirstNotAbove(std::size_t count, Above above) {
  std::size_t low = 0;
  std::size_t high = count;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (above(middle))
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

}  // namespace

std::pair<std::size_t, std::size_t> ListPlaces::Overlapping(double top, double bottom) const {
  const std::size_t first = FirstNotAbove(_count, [&](std::size_t place) { return Top(place) + Height(place) <= top; });
  const std::size_t end = FirstNotAbove(_count, [&](std::size_t place) { return Top(place) < bottom; });
  // A band whose bottom lies above its top could put the end before the first; this makes the
  // range empty instead.
  return {first, std::max(first, end)};
}
