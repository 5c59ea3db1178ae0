#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Specialise with `static constexpr std::array members = {std::pair{"Name", Enum::Name}, ...};` to make an
// enumeration readable from content by member name and printable by name.
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = requires {
  EnumTraits<E>::members;
};

template <NamedEnum E>
std::string EnumName(E value) {
  for (const auto& [name, member] : EnumTraits<E>::members)
    if (member == value) return std::string(name);
  return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::string EnumMemberList() {
  std::string list;
  for (const auto& [name, member] : EnumTraits<E>::members) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

}  // namespace engine
