/*
 * Carries out the commands that list, check and remove installed add-ons. CatalogAddons supplies
 * the catalog, running engine frames until a published one has been refreshed; the two listing
 * commands join its entries with the state that the host's InstalledAddons reports. Verifying and
 * uninstalling work from the record and the stored files and do not wait for the catalog. Each
 * command writes its lines to `out` and returns the exit status.
 */
#include "InstalledCommands.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <typeindex>

#include "catalog/AddonDataList.h"
#include "catalog/RemoveInstalledAddon.h"
#include "catalog/remote/PublishedCatalog.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/runtime/Engine.h"
#include "host/ProgramHost.h"
#include "loading/InstalledAddons.h"
#include "platform/desktop/localization/Localization.h"

namespace {

using engine::Printable;
using Scripts::FileLoaders::FactsOfStoredFile;
using Scripts::FileLoaders::InstalledAddons;
using Scripts::FileLoaders::StoredState;

// The shipped catalog's asset, which names the digests of the packaged files; content made for a test may
// have none.
constexpr const char* kCatalogAsset = "catalog/Catalog";
// The same catalog as kCatalogAsset, as a path under the content root; the two must change
// together.
constexpr const char* kCatalogFile = "assets/catalog/Catalog.json";
// The longest wait between frames while a command waits for the catalog's refresh; its end ends the wait at once.
constexpr auto kRefreshPoll = std::chrono::milliseconds(5);

}  // namespace

std::vector<std::shared_ptr<AddonData>> CatalogAddons(ProgramHost& host) {
  std::vector<std::shared_ptr<AddonData>> bundled;
  // Looks for the file before asking for the asset, so content without a catalog gives an empty
  // list.
  if (std::filesystem::is_regular_file(host.content().root() / kCatalogFile))
    if (const auto catalog = std::dynamic_pointer_cast<AddonDataList>(
            host.content().GetAssetObject(kCatalogAsset, typeid(AddonDataList))))
      bundled = catalog->Addons();
  PublishedCatalog* published = host.publishedCatalog();
  if (published == nullptr) return bundled;
  engine::Engine& engine = host.engine();
  // The refresh is waited for by running frames here, as no other loop drives the engine during
  // these commands. The frames last zero seconds, so the wait adds no time to the engine's clock.
  while (!published->IsRefreshed()) {
    engine.offThreadWork().WaitForNews(kRefreshPoll);
    engine.Frame(engine::Seconds(0));
  }
  // The bundled entries are handed over so that they can stand in when no published catalog was
  // read.
  return published->Addons(bundled);
}

std::map<std::string, std::optional<engine::FileDigest>> CatalogDigests(ProgramHost& host) {
  std::map<std::string, std::optional<engine::FileDigest>> digests;
  // emplace keeps the first entry when a key occurs twice.
  for (const auto& addon : CatalogAddons(host)) digests.emplace(addon->FileKey(), addon->PackagedDigest());
  return digests;
}

int RunListCatalogCommand(ProgramHost& host, std::ostream& out) {
  const auto addons = CatalogAddons(host);
  const PublishedCatalog* published = host.publishedCatalog();
  const auto* localization = host.localization();
  if (published != nullptr && published->shown().index)
    out << "catalog: " << NameOfOrigin(published->shown().origin) << ' ' << Printable(published->shown().index->version)
        << " from " << Printable(published->address().url) << '\n';
  else
    out << "catalog: bundled " << Printable(host.applicationSettings().OptionalText("catalogVersion")) << '\n';
  InstalledAddons& installed = host.installed();
  for (const auto& addon : addons) {
    const auto digest = addon->PackagedDigest();
    const auto shown = installed.ShownState(addon->FileKey(), digest);
    // The order matters: `update` is looked at only for an installed add-on, so one that is absent
    // is never shown as an update.
    const char* state = !shown.installed ? "not installed" : shown.update ? "update" : "installed";
    const std::string name = localization != nullptr ? localization->Translate(addon->NameKey()) : addon->NameKey();
    // An entry without a digest has no known size and prints 0.
    out << Printable(addon->FileKey()) << '\t' << Printable(name) << '\t' << (digest ? digest->size : 0) << '\t'
        << state << '\n';
  }
  return 0;
}

int RunListInstalledCommand(ProgramHost& host, std::ostream& out) {
  InstalledAddons& installed = host.installed();
  auto keys = CatalogDigests(host);
  // Adds recorded keys that the catalog no longer lists, with no digest to compare. try_emplace
  // leaves a key that is already there alone, so the catalog's digest survives. The map also puts
  // the lines in key order.
  for (const auto& [key, entry] : installed.record().Entries()) keys.try_emplace(key, std::nullopt);
  for (const auto& [key, catalogDigest] : keys) {
    const auto check = installed.Check(key, catalogDigest);
    if (check.state == StoredState::NotStored) continue;
    // Damage is tested first and hides an available update.
    const char* state = check.state == StoredState::Damaged       ? "damaged"
                        : installed.HasUpdate(key, catalogDigest) ? "update"
                                                                  : "installed";
    const auto path = installed.PathOf(key);
    // The size is that of the file on disk, not the catalog's, so a damaged file shows its actual
    // length; 0 means its facts could not be had.
    const auto facts = path ? FactsOfStoredFile(*path) : std::nullopt;
    out << Printable(key) << '\t' << (facts ? facts->size : 0) << '\t' << state << '\n';
  }
  return 0;
}

int RunVerifyCommand(ProgramHost& host, std::ostream& out) {
  InstalledAddons& installed = host.installed();
  bool damaged = false;
  // A copy: a check may restamp an entry.
  const auto entries = installed.record().Entries();
  for (const auto& [key, entry] : entries) {
    const auto check = installed.Verify(key);
    if (check.state != StoredState::Damaged) continue;
    damaged = true;
    out << Printable(key) << ": " << Printable(check.why) << '\n';
  }
  return damaged ? 1 : 0;
}

int RunUninstallCommand(ProgramHost& host, const std::string& fileKey, std::ostream& out) {
  InstalledAddons& installed = host.installed();
  const auto path = installed.PathOf(fileKey);
  // Refuses only when there is neither an entry nor a stored file, so a file without an entry, or
  // an entry whose file is gone, still goes on to removal.
  if (installed.record().Find(fileKey) == nullptr && !(path && FactsOfStoredFile(*path))) {
    out << Printable(fileKey) << " is not installed\n";
    return 1;
  }
  // A returned value is the reason for failure; an empty optional means the removal succeeded.
  if (const auto why = RemoveInstalledAddon(installed, fileKey)) {
    out << "Not removed: " << Printable(*why) << '\n';
    return 1;
  }
  out << "Removed " << Printable(fileKey) << '\n';
  return 0;
}
