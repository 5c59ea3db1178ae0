#!/usr/bin/env python3
"""Publishes a catalog as a static tree that any web server can serve, signed so the app trusts only its
publisher:

    TREE/index.signed            the index, signed with the publisher's Ed25519 key
    TREE/pictures/<id>/<name>.png  each entry's icon and screenshots
    TREE/<FileKey>               each add-on's file

index.signed is a 64-byte Ed25519 signature followed by the payload it signs (libsodium's combined form, what
PyNaCl's SigningKey.sign makes), UTF-8 JSON: {"format": 1, "catalogVersion": V, "date": "YYYY-MM-DD",
"addons": [{"FileKey", "FileSize", "FileSha256", "Versions", "Name": {locale: text}, "Description": {...},
"Icon": {"path", "size", "sha256"}, "Screenshots": [...]}]}. The app (src/catalog/published/PublishedIndex.h)
refuses an index whose signature is not its key's or any of whose entries breaks its rules.

    publish_catalog.py make-key NAME
        writes NAME.key (the private key's 32-byte seed as 64 hexadecimal digits, mode 0600: keep it secret and
        out of any repository) and NAME.pub (the public key as 64 hexadecimal digits, for the app).
    publish_catalog.py publish --key NAME.key --source DIR --out TREE --version V [--date YYYY-MM-DD]
        publishes the add-ons described in DIR: every DIR/*.json is one add-on, in the order of their file
        names, naming its file, pictures and texts, the paths relative to DIR:
            {"FileKey": "addons/castle.zip", "File": "castle.zip", "Versions": "3.4.x",
             "Name": {"en": "Castle", "ru": "Замок"}, "Description": {"en": "...", "ru": "..."},
             "Icon": "castle/icon.png", "Screenshots": ["castle/1.png", "castle/2.png"]}
        Only "FileKey", "File" and an "en" name are needed.
    publish_catalog.py publish --key NAME.key --from-shipped [--content DIR] --packaged DIR --out TREE ...
        publishes the catalog the app ships: content/assets/catalog in its list's order, the texts of every
        localization table, the sprites, and the packaged files tools/make_packages.py made.

The same input gives the same tree byte for byte (Ed25519 signatures are deterministic; the date defaults to
today's, so give --date for that). Files are written beside their places and renamed into them, the index
last, so a server never serves an index naming files not yet there; a file the tree holds already with the
same bytes is left as it is, and what the tree's previous index named and this one does not is removed after.
With --link-files an add-on's file is a hard link to its source where the file system allows (the build's
demo tree does so): never write into such a file, copy the tree to change it.

Needs PyNaCl (Debian's python3-nacl, for /usr/bin/python3).
"""
import argparse
import contextlib
import datetime
import hashlib
import json
import os
import re
import shutil
import struct
import sys
import tempfile

from make_packages import file_sha256

FORMAT = 1
SIGNATURE_BYTES = 64
REQUIRED_LOCALE = "en"
# The app's bounds (src/catalog/published/PublishedIndex.h, src/engine/ui/TextLayout.h,
# src/engine/render/PictureBound.h): what it would refuse is refused here, before anything is published.
LONGEST_TEXT = 8 * 1024
FILE_LIMIT = 4 << 30
PICTURE_LIMIT = 16 << 20
PICTURE_SIDE_LIMIT = 4096
SCREENSHOT_LIMIT = 32
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
CONTROL = re.compile("[\x00-\x1f\x7f-\x9f]")
VERSION = re.compile(r"^[0-9]{1,18}(\.[0-9]{1,18}){0,7}$")
DATE = re.compile(r"^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$")


class PublishError(Exception):
    pass


def _nacl():
    try:
        import nacl.signing
        return nacl.signing
    except ImportError:
        raise PublishError("PyNaCl is missing: install python3-nacl and run this with /usr/bin/python3 "
                           "(or pip install pynacl)") from None


# ---- keys

def _write_private(path, text):
    handle = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(handle, "w") as out:
        out.write(text)


def make_key(name):
    signing = _nacl()
    key = signing.SigningKey.generate()
    for path in (name + ".key", name + ".pub"):
        if os.path.exists(path):
            raise PublishError(f"{path} exists already; a key is never overwritten")
    _write_private(name + ".key", bytes(key).hex() + "\n")
    _write_atomically(name + ".pub", (bytes(key.verify_key).hex() + "\n").encode())
    print(f"Wrote {name}.key (private, mode 0600) and {name}.pub")


def read_key(path):
    signing = _nacl()
    if os.stat(path).st_mode & 0o077:
        raise PublishError(f"{path} may be read by others; make it the owner's alone (chmod 600)")
    with open(path, encoding="ascii") as key_file:
        text = key_file.read().strip()
    if not re.fullmatch("[0-9a-fA-F]{64}", text):
        raise PublishError(f"{path}: expected a private key, 64 hexadecimal digits")
    return signing.SigningKey(bytes.fromhex(text))


# ---- checks of what goes into the index

def check_path(path, what):
    """The app's file-key rules, which picture paths follow too (src/loading/FileKeyPaths.h)."""
    if not isinstance(path, str) or not path:
        raise PublishError(f"{what}: expected a relative path")
    parts = path.split("/")
    if CONTROL.search(path) or path.startswith("/") or "\\" in path or any(p in ("", ".", "..") for p in parts):
        raise PublishError(f"{what}: {path!r} is no relative path of plain parts joined by '/'")
    return path


def check_text(text, what, line_breaks):
    if not isinstance(text, str):
        raise PublishError(f"{what}: expected a text")
    if len(text.encode()) > LONGEST_TEXT:
        raise PublishError(f"{what}: is {len(text.encode())} bytes long; the app takes at most {LONGEST_TEXT}")
    if CONTROL.search(text.replace("\n", "") if line_breaks else text):
        raise PublishError(f"{what}: holds a control character" + (" other than a line feed" if line_breaks else ""))
    return text


def check_texts(texts, what, is_name):
    if not isinstance(texts, dict):
        raise PublishError(f"{what}: expected texts by locale code")
    for locale, text in texts.items():
        if not re.fullmatch("[A-Za-z0-9_-]{1,16}", locale):
            raise PublishError(f"{what}: {locale!r} is no locale code")
        check_text(text, f"{what}/{locale}", not is_name)
        if is_name and not text:
            raise PublishError(f"{what}/{locale}: is empty")
    if is_name and REQUIRED_LOCALE not in texts:
        raise PublishError(f"{what}: has no {REQUIRED_LOCALE!r} name, which every entry needs")
    return dict(sorted(texts.items()))


def check_picture(data, what):
    if not data.startswith(PNG_SIGNATURE) or len(data) < 24 or data[12:16] != b"IHDR":
        raise PublishError(f"{what}: is no PNG picture")
    width, height = struct.unpack(">II", data[16:24])
    if not 0 < width <= PICTURE_SIDE_LIMIT or not 0 < height <= PICTURE_SIDE_LIMIT:
        raise PublishError(f"{what}: is {width} × {height}; the app takes at most {PICTURE_SIDE_LIMIT} a side")
    if len(data) > PICTURE_LIMIT:
        raise PublishError(f"{what}: is {len(data)} bytes; the app takes at most {PICTURE_LIMIT}")


# ---- what is published

class Entry:
    """One add-on as published: its texts, its file's source and the pictures' bytes by their tree paths."""

    def __init__(self, ident, file_key, source_file, names, descriptions, versions, icon, screenshots):
        self.file_key = check_path(file_key, f"{ident}: FileKey")
        if not os.path.isfile(source_file):
            raise PublishError(f"{ident}: its file {source_file} is not there")
        self.source_file = source_file
        self.size = os.path.getsize(source_file)
        if not 0 < self.size <= FILE_LIMIT:
            raise PublishError(f"{ident}: its file is {self.size} bytes; the app takes 1 to {FILE_LIMIT}")
        self.sha256 = file_sha256(source_file)
        self.names = check_texts(names, f"{ident}: Name", True)
        self.descriptions = check_texts(descriptions or {}, f"{ident}: Description", False)
        self.versions = check_text(versions or "", f"{ident}: Versions", True)
        if len(screenshots) > SCREENSHOT_LIMIT:
            raise PublishError(f"{ident}: has {len(screenshots)} screenshots; the app takes at most {SCREENSHOT_LIMIT}")
        self.pictures = {}  # tree path: bytes
        self.icon = self._picture(ident, icon) if icon else None
        self.screenshots = [self._picture(ident, screenshot) for screenshot in screenshots]

    def _picture(self, ident, source):
        name = os.path.basename(source)
        if not name.endswith(".png"):
            raise PublishError(f"{ident}: the picture {source} is no .png")
        path = check_path(f"pictures/{ident}/{name}", f"{ident}: picture")
        if path in self.pictures:
            raise PublishError(f"{ident}: two pictures are named {name}")
        with open(source, "rb") as picture:
            data = picture.read(PICTURE_LIMIT + 1)
        check_picture(data, source)
        self.pictures[path] = data
        return {"path": path, "size": len(data), "sha256": hashlib.sha256(data).hexdigest()}

    def index_entry(self):
        entry = {"FileKey": self.file_key, "FileSize": self.size, "FileSha256": self.sha256}
        if self.versions:
            entry["Versions"] = self.versions
        entry["Name"] = self.names
        if self.descriptions:
            entry["Description"] = self.descriptions
        if self.icon:
            entry["Icon"] = self.icon
        if self.screenshots:
            entry["Screenshots"] = self.screenshots
        return entry


def _read_json(path):
    try:
        with open(path, encoding="utf-8") as data:
            return json.load(data)
    except (OSError, ValueError) as error:
        raise PublishError(f"{path}: {error}") from None


def entries_of_source(source):
    entries = []
    for name in sorted(os.listdir(source)):
        if not name.endswith(".json"):
            continue
        ident = name[:-len(".json")]
        data = _read_json(os.path.join(source, name))
        if not isinstance(data, dict) or "FileKey" not in data or "File" not in data:
            raise PublishError(f"{name}: expected an object naming at least its FileKey and File")
        at = lambda path: os.path.join(source, path)  # noqa: E731
        entries.append(Entry(ident, data["FileKey"], at(data["File"]), data.get("Name"), data.get("Description"),
                             data.get("Versions"), at(data["Icon"]) if data.get("Icon") else None,
                             [at(path) for path in data.get("Screenshots", [])]))
    if not entries:
        raise PublishError(f"{source}: holds no add-on's .json")
    return entries


def entries_of_shipped(content, packaged):
    """The shipped catalog: its list's entries, their texts from every table by their keys, their sprites and the
    packaged files, each checked against the size and digest its asset records."""
    tables = []
    for name in sorted(os.listdir(os.path.join(content, "localization"))):
        if name.endswith(".json"):
            table = _read_json(os.path.join(content, "localization", name))
            tables.append((table["locale"], table.get("strings", {})))
    catalog = _read_json(os.path.join(content, "assets", "catalog", "Catalog.json"))
    sprite = lambda reference: os.path.join(content, "sprites", reference["sprite"] + ".png")  # noqa: E731
    entries = []
    for reference in catalog["Addons"]:
        asset_path = os.path.join(content, "assets", reference["asset"] + ".json")
        asset = _read_json(asset_path)
        file_key = asset["FileKey"]
        ident = os.path.splitext(os.path.basename(file_key))[0]
        texts = lambda key: {locale: strings[key] for locale, strings in tables if key and key in strings}  # noqa: E731
        entry = Entry(ident, file_key, os.path.join(packaged, *file_key.split("/")), texts(asset["NameKey"]),
                      texts(asset.get("DescriptionKey")), asset.get("Versions"),
                      sprite(asset["Icon"]) if asset.get("Icon") else None,
                      [sprite(screenshot) for screenshot in asset.get("Screenshots", [])])
        recorded = (asset.get("FileSize"), asset.get("FileSha256"))
        if recorded != (None, None) and recorded != (entry.size, entry.sha256):
            raise PublishError(f"{asset_path}: records another size or digest than {entry.source_file} has; make "
                               "the packaged files again (tools/make_packages.py)")
        entries.append(entry)
    return entries


# ---- the tree

@contextlib.contextmanager
def _replacing(path):
    """A temporary file's path beside `path`, which then takes `path`'s place; gone again when writing it fails."""
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", suffix=".tmp", dir=folder)
    os.close(handle)
    try:
        yield temporary
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


def _write_atomically(path, data):
    with _replacing(path) as temporary:
        with open(temporary, "wb") as out:
            out.write(data)
            out.flush()
            os.fsync(out.fileno())
        os.chmod(temporary, 0o644)


def _holds(path, size, sha256):
    return os.path.isfile(path) and os.path.getsize(path) == size and file_sha256(path) == sha256


def _place_file(source, path, link):
    with _replacing(path) as temporary:
        if link:
            os.unlink(temporary)
            try:
                os.link(source, temporary)
            except OSError:
                shutil.copyfile(source, temporary)
        else:
            shutil.copyfile(source, temporary)
            os.chmod(temporary, 0o644)


def _previous_paths(out):
    """What the tree's current index names, so that what the new one drops can go; nothing when it is unreadable
    (then nothing is removed: the tree may hold what its owner put there)."""
    try:
        with open(os.path.join(out, "index.signed"), "rb") as index:
            payload = json.loads(index.read()[SIGNATURE_BYTES:].decode())
        paths = set()
        for addon in payload["addons"]:
            paths.add(check_path(addon["FileKey"], "FileKey"))
            for picture in ([addon["Icon"]] if addon.get("Icon") else []) + addon.get("Screenshots", []):
                paths.add(check_path(picture["path"], "picture"))
        return paths
    except (OSError, ValueError, KeyError, TypeError, AttributeError, PublishError):
        return set()


def _remove_dropped(out, dropped):
    for path in sorted(dropped):
        target = os.path.join(out, *path.split("/"))
        if os.path.isfile(target):
            os.unlink(target)
            folder = os.path.dirname(target)
            while folder != out and os.path.isdir(folder) and not os.listdir(folder):
                os.rmdir(folder)
                folder = os.path.dirname(folder)


def payload_of(entries, version, date):
    if not VERSION.match(version):
        raise PublishError(f"the version {version!r} is no catalog version: decimal numbers joined by dots")
    if not DATE.match(date):
        raise PublishError(f"the date {date!r} is not of the form YYYY-MM-DD")
    named = {}
    for entry in entries:
        for path, digest in [(entry.file_key, (entry.size, entry.sha256))] + [
                (path, (len(data), hashlib.sha256(data).hexdigest())) for path, data in entry.pictures.items()]:
            if named.setdefault(path, digest) != digest:
                raise PublishError(f"{path} is named twice, with other bytes")
    if len({entry.file_key for entry in entries}) != len(entries):
        raise PublishError("two entries name one FileKey")
    index = {"format": FORMAT, "catalogVersion": version, "date": date,
             "addons": [entry.index_entry() for entry in entries]}
    # Compact: white space would be a quarter of a large index, all of it signed, fetched and read.
    return json.dumps(index, ensure_ascii=False, separators=(",", ":")).encode()


def publish(key, entries, out, version, date, link):
    payload = payload_of(entries, version, date)
    out = os.path.abspath(out)
    previous = _previous_paths(out)
    written = set()
    for entry in entries:
        target = os.path.join(out, *entry.file_key.split("/"))
        written.add(entry.file_key)
        same = os.path.exists(target) and os.path.samefile(entry.source_file, target)
        if not same and not _holds(target, entry.size, entry.sha256):
            _place_file(entry.source_file, target, link)
        for path, data in entry.pictures.items():
            written.add(path)
            target = os.path.join(out, *path.split("/"))
            if not _holds(target, len(data), hashlib.sha256(data).hexdigest()):
                _write_atomically(target, data)
    _write_atomically(os.path.join(out, "index.signed"), key.sign(payload))
    _remove_dropped(out, previous - written)
    print(f"Published {len(entries)} add-ons, catalog version {version}, in {out}")


def main():
    parser = argparse.ArgumentParser(description="Publishes a catalog as a signed static tree.")
    commands = parser.add_subparsers(dest="command", required=True)
    make = commands.add_parser("make-key", help="make a key pair: NAME.key (private) and NAME.pub")
    make.add_argument("name", metavar="NAME")
    publishing = commands.add_parser("publish", help="publish a catalog into a tree")
    publishing.add_argument("--key", required=True, help="the private key, NAME.key")
    sources = publishing.add_mutually_exclusive_group(required=True)
    sources.add_argument("--source", help="a folder of one .json per add-on, with their files and pictures")
    sources.add_argument("--from-shipped", action="store_true", help="the catalog the app ships")
    publishing.add_argument("--content", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                             "content"),
                            help="with --from-shipped: the content folder (default: the repository's)")
    publishing.add_argument("--packaged", help="with --from-shipped: the packaged files' folder")
    publishing.add_argument("--out", required=True, help="the tree to write")
    publishing.add_argument("--version", required=True, help="the catalog's version, e.g. 2027.2")
    publishing.add_argument("--date", default=datetime.date.today().isoformat(), help="YYYY-MM-DD (default: today)")
    publishing.add_argument("--link-files", action="store_true",
                            help="hard-link the add-ons' files into the tree instead of copying them")
    arguments = parser.parse_args()
    try:
        if arguments.command == "make-key":
            make_key(arguments.name)
            return 0
        key = read_key(arguments.key)
        if arguments.from_shipped:
            if not arguments.packaged:
                raise PublishError("--from-shipped needs --packaged, the folder tools/make_packages.py made")
            entries = entries_of_shipped(os.path.normpath(arguments.content), arguments.packaged)
        else:
            entries = entries_of_source(arguments.source)
        publish(key, entries, arguments.out, arguments.version, arguments.date, arguments.link_files)
        return 0
    except (PublishError, OSError) as error:
        print(f"publish_catalog.py: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
