#!/usr/bin/env python3
"""Makes the packaged file of every catalog entry: for each FileKey in content/assets/catalog/*.json, a zip
archive at PACKAGED_DIR/<FileKey>. The build makes them in its share/addon-catalog/packaged/, where its
binaries look for packaged files by default, and installs them beside the content.

An archive holds a manifest, a readme with the add-on's English name and description, its icon, and stored
(uncompressed) payload files of seeded pseudo-random bytes that bring it to the add-on's size, from 1 MiB to
64 MiB. Every entry has a fixed time stamp, so the same catalog always gives the same bytes. The archive's
comment records a digest of everything it was made from (this script included): an archive whose comment
and size still match is only touched, so a run after an unrelated change costs a few small reads. Each file
is written beside its destination and renamed into place, so a reader never meets half an archive.

The build runs this before the program and the tests when the catalog assets, their icons, the English table
or this script change, or an archive is missing (the packaged-addons target, cmake/PackagedAddons.cmake).
By hand: tools/make_packages.py [--content CONTENT_DIR] [--record-digests] PACKAGED_DIR. It needs only the
standard library.

A catalog entry names its archive's size and SHA-256 ("FileSize", "FileSha256"), which the installer checks
every stored byte against. Nobody types them: after a change that gives an archive other bytes (an entry's
name, description, versions or icon, its key, this script), --record-digests writes them into the entries
from the archives as made, and the test that compares them with the build's archives says when that is due.
"""
import argparse
import glob
import hashlib
import io
import json
import os
import random
import tempfile
import time
import zipfile

MIB = 1 << 20
TIME_STAMP = (2024, 6, 1, 12, 0, 0)
CHUNK = MIB
# The shipped add-ons' sizes in MiB, as such files run: skins and small mini-games are small, maps and
# packs with models large. A key not listed gets a size from its digest, in the same range.
SIZES_MIB = {
    "addons/castle.zip": 38,
    "addons/sky_islands.zip": 24,
    "addons/pastel_blocks.zip": 12,
    "addons/knight_skins.zip": 2,
    "addons/lava_leap.zip": 6,
    "addons/cozy_furniture.zip": 9,
    "addons/steam_railways.zip": 64,
    "addons/harvest_valley.zip": 17,
    "addons/hide_and_seek.zip": 1,
    "addons/dragon_tamers.zip": 45,
    "addons/retro_pixels.zip": 3,
    "addons/orbital_station.zip": 29,
}


def size_of(file_key):
    if file_key in SIZES_MIB:
        return SIZES_MIB[file_key] * MIB
    return (1 + hashlib.sha256(file_key.encode()).digest()[0] % 64) * MIB


class Package:
    """What one archive is made from: the add-on's data asset and the content it names."""

    def __init__(self, content, output, addon, strings):
        self.file_key = addon["FileKey"]
        parts = self.file_key.split("/")
        if os.path.isabs(self.file_key) or any(part in ("", ".", "..") for part in parts):
            raise ValueError(f"the file key {self.file_key!r} must be a relative path inside the packaged folder")
        self.path = os.path.join(output, *parts)
        self.name = strings.get(addon.get("NameKey", ""), addon.get("NameKey", ""))
        self.description = strings.get(addon.get("DescriptionKey", ""), "")
        self.versions = [line for line in (addon.get("Versions") or "").splitlines() if line.strip()]
        icon = addon.get("Icon")
        self.icon = None
        if icon:
            with open(os.path.join(content, "sprites", icon["sprite"] + ".png"), "rb") as picture:
                self.icon = picture.read()
        self.size = size_of(self.file_key)
        self.id = os.path.splitext(os.path.basename(self.file_key))[0]
        self.payload_names = [f"data/part-{index:02d}.bin" for index in range(max(1, self.size // (8 * MIB)))]
        self.digest = self._digest()

    def manifest(self):
        return {
            "format": 1,
            "id": self.id,
            "name": self.name,
            "gameVersions": self.versions,
            "size": self.size,
            "files": self.payload_names,
        }

    def readme(self):
        lines = [self.name, "=" * len(self.name), "", self.description, ""]
        if self.versions:
            lines += ["Game versions:"] + [f"  {version}" for version in self.versions] + [""]
        lines += ["Open this file with the game to add it to your worlds.", ""]
        return "\n".join(lines)

    def _digest(self):
        """Everything the archive's bytes follow from, this script's own text included."""
        with open(os.path.abspath(__file__), "rb") as script:
            recipe = hashlib.sha256(script.read())
        recipe.update(json.dumps([self.file_key, self.name, self.description, self.versions, self.size],
                                 ensure_ascii=False).encode())
        recipe.update(self.icon or b"")
        return recipe.hexdigest()


def _strings(content, language):
    path = os.path.join(content, "localization", f"{language}.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as table:
        return json.load(table).get("strings", {})


def _entry(name, compress):
    info = zipfile.ZipInfo(name, date_time=TIME_STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED if compress else zipfile.ZIP_STORED
    info.external_attr = 0o644 << 16
    return info


def _write(archive, package, payload_sizes):
    archive.comment = package.digest.encode()
    manifest = json.dumps(package.manifest(), ensure_ascii=False, indent=2) + "\n"
    archive.writestr(_entry("manifest.json", True), manifest)
    archive.writestr(_entry("README.txt", True), package.readme())
    if package.icon:
        archive.writestr(_entry("icon.png", False), package.icon)
    rng = random.Random(package.file_key)
    for name, size in zip(package.payload_names, payload_sizes):
        with archive.open(_entry(name, False), "w") as payload:
            for offset in range(0, size, CHUNK):
                payload.write(rng.randbytes(min(CHUNK, size - offset)))


def _payload_sizes(package):
    """Payload sizes that bring the archive to exactly its size. Headers, directory and the small files take
    the same room whatever the payload files hold, so the archive with empty ones measures that room."""
    empty = io.BytesIO()
    with zipfile.ZipFile(empty, "w") as archive:
        _write(archive, package, [0] * len(package.payload_names))
    room = package.size - len(empty.getvalue())
    rng = random.Random(package.file_key + "/sizes")
    weights = [rng.uniform(0.6, 1.4) for _ in package.payload_names]
    sizes = [int(room * weight / sum(weights)) for weight in weights]
    sizes[-1] = room - sum(sizes[:-1])
    return sizes


def is_current(path, package):
    if not os.path.isfile(path) or os.path.getsize(path) != package.size:
        return False
    try:
        with zipfile.ZipFile(path) as archive:
            return archive.comment == package.digest.encode()
    except zipfile.BadZipFile:
        return False


def make(path, package):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    handle, temporary = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", suffix=".tmp",
                                         dir=os.path.dirname(path))
    try:
        with os.fdopen(handle, "wb") as out:
            with zipfile.ZipFile(out, "w") as archive:
                _write(archive, package, _payload_sizes(package))
        if os.path.getsize(temporary) != package.size:
            raise RuntimeError(f"{path}: made {os.path.getsize(temporary)} bytes instead of {package.size}")
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def catalog_entries(content):
    """The catalog's entries that name a packaged file, each with the asset file it comes from."""
    entries = []
    for path in sorted(glob.glob(os.path.join(content, "assets", "catalog", "*.json"))):
        with open(path, encoding="utf-8") as asset:
            data = json.load(asset)
        if data.get("type") == "AddonData" and data.get("FileKey"):
            entries.append((path, data))
    return entries


def file_sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as packaged:
        for block in iter(lambda: packaged.read(CHUNK), b""):
            digest.update(block)
    return digest.hexdigest()


def record_digests(entries, packages):
    """Writes each archive's size and SHA-256 into its entry, in the assets' own layout; an entry that names
    them already is left untouched. Returns how many entries changed."""
    changed = 0
    for (path, data), package in zip(entries, packages):
        recorded = {"FileSize": os.path.getsize(package.path), "FileSha256": file_sha256(package.path)}
        if all(data.get(name) == value for name, value in recorded.items()):
            continue
        data.update(recorded)
        handle, temporary = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", suffix=".tmp",
                                             dir=os.path.dirname(path))
        with os.fdopen(handle, "w", encoding="utf-8") as asset:
            asset.write(json.dumps(data, ensure_ascii=False, indent=2) + "\n")
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
        changed += 1
        print(f"Recorded the size and SHA-256 of {package.file_key} in {os.path.basename(path)}", flush=True)
    return changed


def main():
    parser = argparse.ArgumentParser(description="Makes the catalog entries' packaged files.")
    parser.add_argument("output", metavar="PACKAGED_DIR", help="the folder the archives go in, by their file keys")
    parser.add_argument("--content", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"),
                        help="the content folder whose catalog they are made from (default: the repository's)")
    parser.add_argument("--record-digests", action="store_true",
                        help="write each archive's size and SHA-256 into its catalog entry")
    arguments = parser.parse_args()
    content = os.path.normpath(arguments.content)
    output = os.path.normpath(arguments.output)
    started = time.monotonic()
    strings = _strings(content, "English")
    entries = catalog_entries(content)
    packages = [Package(content, output, addon, strings) for _, addon in entries]
    made = 0
    for package in packages:
        if is_current(package.path, package):
            os.utime(package.path)  # newer than what it was made from, so the build sees it done
        else:
            make(package.path, package)
            made += 1
            print(f"Made {os.path.relpath(package.path, output)} ({package.size // MIB} MiB)", flush=True)
    if made:
        print(f"Made {made} of {len(packages)} packaged files in {time.monotonic() - started:.1f} s")
    if arguments.record_digests:
        record_digests(entries, packages)


if __name__ == "__main__":
    main()
