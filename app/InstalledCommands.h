#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "engine/files/Sha256.h"

class ProgramHost;

// The command line's look at the data folder's installed add-ons, on a host with no scene, beside the catalog
// of its content. Keys and reasons are printed escaped: a line break in either must not pass for a line of ours.

// Every key the content's catalog names, with the digest of its packaged file when the entry has one.
std::map<std::string, std::optional<engine::FileDigest>> CatalogDigests(ProgramHost& host);

// `--list-installed`: one line per installed key, the record's and those of the catalog's files found stored,
// "KEY<TAB>SIZE<TAB>STATE" with the size in bytes and the state installed, damaged or update. Returns 0.
int RunListInstalledCommand(ProgramHost& host, std::ostream& out);

// `--verify`: reads every recorded file and checks it against its entry; one line "KEY: why" per damaged one.
// Returns 1 when any is damaged, else 0.
int RunVerifyCommand(ProgramHost& host, std::ostream& out);

// `--uninstall KEY`: removes the key's file and entry, as the add-on page's Remove does. Returns 0 once they
// are gone, 1 when the key was not installed or could not be removed (saying why).
int RunUninstallCommand(ProgramHost& host, const std::string& fileKey, std::ostream& out);
