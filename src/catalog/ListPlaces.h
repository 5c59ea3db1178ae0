#pragma once

#include <cstddef>
#include <utility>

// Where each row of the catalog list stands, worked out rather than laid out, so a list of any length
// costs what the rows in view do: the add-ons in order, a native-ad row after every `addonsBetweenAds`-th
// add-on (none when it is 0), the rows `spacing` apart inside the top and bottom padding. Distances are
// from the top edge of the list's content, downwards, in content units.
class ListPlaces {
 public:
  struct Layout {
    std::size_t addonsBetweenAds = 0;
    double addonHeight = 0;
    double adHeight = 0;
    double spacing = 0;
    double paddingTop = 0;
    double paddingBottom = 0;
  };

  ListPlaces() = default;
  ListPlaces(std::size_t addons, const Layout& layout);

  std::size_t count() const { return _count; }
  bool IsAd(std::size_t place) const;
  // The add-on shown at a place that is not an ad: its index in the list shown.
  std::size_t AddonAt(std::size_t place) const;
  double Top(std::size_t place) const;
  double Height(std::size_t place) const { return IsAd(place) ? _layout.adHeight : _layout.addonHeight; }
  // The content's height: every row and the padding.
  double ContentHeight() const;
  // The places that reach into the band from `top` to `bottom`: the first and one past the last.
  std::pair<std::size_t, std::size_t> Overlapping(double top, double bottom) const;

 private:
  // Ad rows above `place`.
  std::size_t AdsBefore(std::size_t place) const;

  std::size_t _count = 0;
  Layout _layout;
};
