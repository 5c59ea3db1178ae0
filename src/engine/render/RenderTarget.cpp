/*
 * Turns a target's failed save, reported as false with a collected reason, into an exception
 * carrying that reason.
 */
#include "engine/render/RenderTarget.h"

#include <string>

namespace engine {

void SavePng(const RenderTarget& target, const std::filesystem::path& file) {
  const std::string name = file.string();
  TextCollector error;
  if (!target.SavePng(name.data(), name.size(), error)) throw std::runtime_error(error.text());
}

}  // namespace engine
