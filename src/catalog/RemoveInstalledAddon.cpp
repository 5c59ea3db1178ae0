/*
 * Removes the add-on first and touches the shared current-choice state only after that has
 * succeeded, so a failure leaves the state unchanged.
 */
#include "catalog/RemoveInstalledAddon.h"

#include <filesystem>

#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/core/Object.h"

std::optional<std::string> RemoveInstalledAddon(Scripts::FileLoaders::InstalledAddons& installed,
                                                const std::string& fileKey) {
  // Looked up before Remove drops the record entry.
  const auto path = installed.PathOf(fileKey);
  if (auto why = installed.Remove(fileKey)) return why;
  const auto& stored = CurrentAddonPathToFileContainer::PathToFile();
  // Compared as paths, so repeated separators make no difference.
  if (stored && path && std::filesystem::path(*stored) == *path) CurrentAddonPathToFileContainer::Clear();
  const auto& current = CurrentAddonContainer::CurrentAddon();
  if (engine::Exists(current) && current->FileKey() == fileKey) CurrentAddonContainer::SetIsDownloaded(false);
  return std::nullopt;
}
