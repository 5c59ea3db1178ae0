#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/Sha256.h"

class AddonData;
class ProgramHost;

// The command line's look at the data folder's installed add-ons, on a host with no scene, beside the catalog
// of its content. Keys and reasons are printed escaped: a line break in either must not pass for a line of ours.

// The catalog the app would show: the published one once the host's refresh (which this waits for) read one,
// or else the content's.
std::vector<std::shared_ptr<AddonData>> CatalogAddons(ProgramHost& host);

// Every key of CatalogAddons, with the digest of its file when the entry has one.
std::map<std::string, std::optional<engine::FileDigest>> CatalogDigests(ProgramHost& host);

// `--list-catalog`: a line naming where the catalog came from and its version, then one line per entry,
// "KEY<TAB>NAME<TAB>SIZE<TAB>STATE" with the name in the current language, the file's size in bytes and the
// state installed, update or not installed. Returns 0.
int RunListCatalogCommand(ProgramHost& host, std::ostream& out);

// `--list-installed`: one line per installed key, the record's and those of the catalog's files found stored,
// "KEY<TAB>SIZE<TAB>STATE" with the size in bytes and the state installed, damaged or update. Returns 0.
int RunListInstalledCommand(ProgramHost& host, std::ostream& out);

// `--verify`: reads every recorded file and checks it against its entry; one line "KEY: why" per damaged one.
// Returns 1 when any is damaged, else 0.
int RunVerifyCommand(ProgramHost& host, std::ostream& out);

// `--uninstall KEY`: removes the key's file and entry, as the add-on page's Remove does. Returns 0 once they
// are gone, 1 when the key was not installed or could not be removed (saying why).
int RunUninstallCommand(ProgramHost& host, const std::string& fileKey, std::ostream& out);
