#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs a folder into a zip that is the same byte for byte each time: the
files in sorted order under the folder's name, all dated with the release,
with no owner or access times.

  zip.py <zip file> <folder> <seconds since 1970>
"""
import pathlib
import sys
import time
import zipfile


def main(zip_path, folder, epoch):
    folder = pathlib.Path(folder)
    date_time = time.gmtime(int(epoch))[:6]
    with zipfile.ZipFile(zip_path, "w") as archive:
        for path in sorted(p for p in folder.rglob("*") if p.is_file()):
            entry = zipfile.ZipInfo(f"{folder.name}/{path.relative_to(folder).as_posix()}", date_time)
            entry.external_attr = 0o100644 << 16  # a plain file, rw-r--r--
            archive.writestr(entry, path.read_bytes(), zipfile.ZIP_DEFLATED, 9)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
