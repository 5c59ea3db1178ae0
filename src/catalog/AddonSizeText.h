#pragma once

#include <cstdint>
#include <string>

// An add-on's size as its pages show it, rounded to whole units with the unit translated: "38 MiB", "512 KiB",
// "900 B" (in Russian "38 МиБ", ...).
std::string AddonSizeText(std::uint64_t bytes);
