#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text as a search compares it: Unicode case folding (so "Straße" and "STRASSE" meet), compatibility forms
// and accents taken off ("Café" is "cafe", "Ёлка" is "елка"), except the breve of "й", which Russian counts
// as a letter of its own. Invalid UTF-8 folds as replacement characters.
std::string FoldForSearch(std::string_view text);

}  // namespace engine
