#!/usr/bin/env python3
"""Writes a zip of a directory tree that depends only on the files' names
and bytes: entries sorted by name, every time stamp the given one, fixed
permissions, no owners, no extra fields. Two runs over equal trees give the
same zip, byte for byte, whoever runs them and wherever the tree is.

    canonical_zip.py --root DIR --epoch SECONDS OUT.zip
"""
import argparse
import os
import time
import zipfile

FILE_MODE = 0o100644
DIRECTORY_MODE = 0o040755


def entries(root):
    """Paths under root relative to it, '/'-separated, folders ending in '/'."""
    found = []
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        prefix = "" if relative == "." else relative + "/"
        found.extend(prefix + name + "/" for name in subfolders)
        found.extend(prefix + name for name in files)
    return sorted(found, key=lambda name: name.encode("utf-8"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("out")
    args = parser.parse_args()

    # Zip time stamps start in 1980 and count in two-second steps.
    stamp = time.gmtime(max(args.epoch, 315532800))[:6]
    temporary = args.out + ".partial"
    with zipfile.ZipFile(temporary, "w") as archive:
        for name in entries(args.root):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 3  # Unix, so that the permissions below count
            if name.endswith("/"):
                info.external_attr = DIRECTORY_MODE << 16 | 0x10  # MS-DOS directory flag
                archive.writestr(info, b"")
            else:
                info.external_attr = FILE_MODE << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(os.path.join(args.root, name), "rb") as source:
                    archive.writestr(info, source.read(), compresslevel=9)
    os.replace(temporary, args.out)


if __name__ == "__main__":
    main()
