#!/usr/bin/env python3
"""Writes the download archive and its SHA-256 checksum, byte for byte the same
for the same inputs.

    make_zip.py --source ROOT --output DIST/vexlar-V-win64.zip FILE...

The files go into the archive's top level, in the order given, under their own
names. Every entry carries the same time: SOURCE_DATE_EPOCH when it is set,
else the time of the last commit of the checkout at ROOT, else 1980-01-01, the
earliest time a zip can hold. Nothing else of the machine that builds it (file
times, permissions, user, time zone) reaches the archive.

Beside the archive goes ARCHIVE.sha256, one line in the format of sha256sum,
so that `sha256sum -c` checks it.
"""
import argparse
import datetime
import hashlib
import os
import subprocess
import sys
import zipfile

ZIP_EARLIEST = 315532800  # 1980-01-01 00:00:00 UTC
ZIP_LATEST = 4354819198   # 2107-12-31 23:59:58 UTC


def archive_time(source):
    """The entries' time (seconds since 1970, UTC) and where it came from."""
    text = os.environ.get("SOURCE_DATE_EPOCH", "").strip()
    if text:
        if not text.isdigit():
            sys.exit(f"make_zip: SOURCE_DATE_EPOCH must be whole seconds since 1970, not {text!r}")
        return int(text), "SOURCE_DATE_EPOCH"
    def git(*arguments):
        return subprocess.run(["git", "-C", source, *arguments],
                              capture_output=True, text=True, check=True).stdout.strip()
    try:
        # Only the source's own checkout counts, not one that happens to hold it.
        top = git("rev-parse", "--show-toplevel")
        if os.path.realpath(top) == os.path.realpath(source):
            out = git("log", "-1", "--format=%ct")
            if out.isdigit():
                return int(out), "the last commit"
    except (OSError, subprocess.CalledProcessError):
        pass
    return ZIP_EARLIEST, "not a git checkout: the earliest time a zip can hold"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the source checkout (for the commit time)")
    parser.add_argument("--output", required=True, help="the archive to write")
    parser.add_argument("files", nargs="+", help="files to put in, in this order")
    args = parser.parse_args()

    names = [os.path.basename(f) for f in args.files]
    if len(set(n.lower() for n in names)) != len(names):
        sys.exit(f"make_zip: two files would have the same name in the archive: {names}")

    seconds, origin = archive_time(args.source)
    seconds = min(max(seconds, ZIP_EARLIEST), ZIP_LATEST)
    stamp = datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc).timetuple()[:6]

    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    partial = args.output + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for path, name in zip(args.files, names):
            with open(path, "rb") as f:
                data = f.read()
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            # Made on "Unix" with plain read/write permissions, so that unzip
            # there gives ordinary files; Windows reads neither field.
            entry.create_system = 3
            entry.external_attr = 0o100644 << 16
            archive.writestr(entry, data, compresslevel=9)
    os.replace(partial, args.output)

    with open(args.output, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with open(args.output + ".sha256", "w", newline="\n") as f:
        f.write(f"{digest}  {os.path.basename(args.output)}\n")

    when = datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc).strftime("%Y-%m-%d %H:%M:%S UTC")
    print(f"{args.output}\n  {len(names)} entries dated {when} ({origin})\n  sha256 {digest}")


if __name__ == "__main__":
    main()
