#!/usr/bin/env python3
"""Fails when a file under src/ includes a layer above its own (see docs/ARCHITECTURE.md).

Core folders, lowest first; a core file may include its own folder and those below it, never a
ui/ folder and never a Qt header. A ui/ folder may include its own core, lower core folders and
the ui/ folders of its own and lower subsystems (the window base is store/ui/). src/cli/ sits on
top and may include anything.
"""
import pathlib
import re
import sys

CORE_ORDER = ["store", "platform", "templates", "registry", "filling", "printing", "statistics",
              "exchange", "app"]
TOP = {"cli"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Qt?[A-Z]\w*(/|$)|^Qt\w*/")


def place(parts):
    """(folder, is_ui) of a path given as its parts below src/, or None outside the layers."""
    if not parts or parts[0] not in CORE_ORDER and parts[0] not in TOP:
        return None
    return parts[0], len(parts) > 2 and parts[1] == "ui"


def rank(folder):
    return CORE_ORDER.index(folder) if folder in CORE_ORDER else len(CORE_ORDER)


def violation(source, target, qt):
    folder, ui = source
    if folder in TOP:
        return None
    if qt:
        return None if ui else "the core includes Qt"
    if target is None:
        return None
    to_folder, to_ui = target
    if to_folder in TOP:
        return "includes the command-line tool"
    if not ui:
        if to_ui:
            return "the core includes a window"
        if rank(to_folder) > rank(folder):
            return f"{folder} is below {to_folder}"
        return None
    if rank(to_folder) > rank(folder):
        return f"{folder}/ui is below {to_folder}{'/ui' if to_ui else ''}"
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent / "src")
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in {".h", ".hpp", ".cpp"} or not path.is_file():
            continue
        source = place(path.relative_to(root).parts)
        if source is None:
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            qt = bracket == "<" and QT_HEADER.match(name) is not None
            target = place(pathlib.PurePosixPath(name).parts) if bracket == '"' else None
            reason = violation(source, target, qt)
            if reason:
                faults.append(f"{path.relative_to(root.parent)}:{number}: {name}: {reason}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the layers", file=sys.stderr)
        return 1
    print("check_layers: every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
