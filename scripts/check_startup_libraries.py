#!/usr/bin/env python3
"""Fails when cenzurka-cli loads at start a library that only some commands use.

Those libraries (the Firebird and SSH clients, ZIP, XLSX, EXSLT, libsodium, ICU's i18n, and
the libcrypto and libgcrypt that several of them bring) are opened when first needed: loading them
slowed every start, and a missing one must not keep the program from starting.

Usage: check_startup_libraries.py PROGRAM
"""
import re
import subprocess
import sys

OPENED_WHEN_USED = ["libfbclient", "libssh", "libcrypto", "libssl", "libzip", "libxlsxwriter",
                    "libicui18n", "libexslt", "libgcrypt", "libsodium"]


def main():
    program = sys.argv[1]
    # ldd lists what the loader maps at start, the libraries' own dependencies included.
    listing = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    loaded = [line.split()[0] for line in listing.splitlines() if line.strip()]
    faults = [name for name in loaded
              if any(re.match(re.escape(lib) + r"[.-]", name) for lib in OPENED_WHEN_USED)]
    for name in faults:
        print(f"{program}: loads {name} at start")
    if faults:
        return 1
    print(f"check_startup_libraries: {len(loaded)} libraries at start, none of those opened "
          "when used")
    return 0


if __name__ == "__main__":
    sys.exit(main())
