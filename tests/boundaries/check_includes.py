#!/usr/bin/env python3
"""Fails when a source file reaches across the layers: a program into another program, the
runner, a back-end or the hand-over type; shared code into a program; the machine into anything
but itself; the school server into a program, the runner or a back-end. Prints each offending include as FILE:LINE: INCLUDE and exits 1.

usage: check_includes.py SRC_DIR [--self-test]
"""
import pathlib
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
BACKENDS = ("platform/sdl/", "platform/headless/", "platform/web/")
HANDOVER = "platform/handover.h"


def program_folders(src):
    return sorted(p.name for p in src.iterdir()
                  if p.is_dir() and p.name not in ("platform", "shared", "app", "server"))


def allowed(folder, included, programs):
    """May a file in src/<folder>/ include "<included>"?"""
    top = included.split("/", 1)[0]
    if folder in programs:
        if top == folder or top == "shared":
            return True
        return top == "platform" and included != HANDOVER and not included.startswith(BACKENDS)
    if folder == "shared":
        return top == "shared" or (top == "platform" and included != HANDOVER
                                   and not included.startswith(BACKENDS))
    if folder == "platform":
        return top == "platform"
    if folder == "server":
        return top in ("server", "shared") or (top == "platform" and included != HANDOVER
                                               and not included.startswith(BACKENDS))
    return True  # src/app/ puts the pieces together


def offences(src):
    programs = program_folders(src)
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(src).parts[0]
        # A back-end may use the machine's own parts and the hand-over; that is its job.
        relative = path.relative_to(src).as_posix()
        in_backend = relative.startswith(BACKENDS) or relative == "platform/machine.cpp"
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            included = match.group(1)
            if in_backend and included.startswith("platform/"):
                continue
            if not allowed(folder, included, programs):
                found.append(f"{relative}:{number}: {included}")
    return found


def self_test():
    """The checker itself must catch each kind of reach it is for."""
    cases = {
        "playhub/a.cpp": ('#include "funpack1/funpack1.h"', True),
        "parents/b.cpp": ('#include "platform/sdl/sdl_backend.h"', True),
        "frlesson/c.cpp": ('#include "platform/handover.h"', True),
        "shared/d.cpp": ('#include "playhub/menus.h"', True),
        "platform/e.cpp": ('#include "shared/disk.h"', True),
        "testpad/f.cpp": ('#include "shared/fractions/tables.h"', False),
        "family/g.cpp": ('#include "platform/machine.h"', False),
        "server/h.cpp": ('#include "app/export_command.h"', True),
        "server/i.cpp": ('#include "playhub/menus.h"', True),
        "server/j.cpp": ('#include "shared/disk_merge.h"', False),
        "wakeup1/k.cpp": ('#include "server/store/store.h"', True),
    }
    with tempfile.TemporaryDirectory() as folder:
        src = pathlib.Path(folder)
        for name in ("platform", "shared", "app", "server"):
            (src / name).mkdir()
        for relative, (line, _) in cases.items():
            path = src / relative
            path.parent.mkdir(exist_ok=True)
            path.write_text(line + "\n")
        found = {entry.split(":", 1)[0] for entry in offences(src)}
    wrong = [r for r, (_, bad) in cases.items() if (r in found) != bad]
    for relative in wrong:
        print(f"self-test: {relative} judged wrongly")
    return not wrong


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    if "--self-test" in sys.argv and not self_test():
        return 1
    found = offences(pathlib.Path(sys.argv[1]))
    for entry in found:
        print(entry)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
