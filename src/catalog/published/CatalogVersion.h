#pragma once

#include <compare>
#include <string_view>

// A catalog's version: decimal numbers joined by dots ("2027.2"), each of at most 18 digits, at most 8 of them.
// Versions compare number by number, numerically ("2027.10" is after "2027.9"), a missing number counting as 0
// ("1.2" is "1.2.0"), so a publisher may add a number without going backwards.
bool IsCatalogVersion(std::string_view version);

// How `a` and `b` compare. Throws std::invalid_argument when either is no version (IsCatalogVersion).
std::strong_ordering CompareCatalogVersions(std::string_view a, std::string_view b);
