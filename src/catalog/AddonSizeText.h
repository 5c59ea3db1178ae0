#pragma once

#include <cstdint>
#include <string>

// An add-on's size as its pages show it, rounded to whole units with the unit translated: "38 MiB", "512 KiB",
// "900 B" (in Russian "38 МиБ", ...).
std::string AddonSizeText(std::uint64_t bytes);
// How much of an add-on of `size` bytes has arrived, in the size's own unit, the received part to a tenth cut
// down (never ahead of what arrived): "2.1 of 6 MiB" (in Russian "2,1 из 6 МиБ").
std::string AddonReceivedText(std::uint64_t received, std::uint64_t size);
