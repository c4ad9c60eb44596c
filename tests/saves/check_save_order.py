#!/usr/bin/env python3
"""Reads the call logs the preload shim wrote (io-PID.log) and fails on a save out of order.

Every rename of a file must come after a flush of that file (its bytes are on the disk before
its name points at them), and the folders of every rename must be flushed (the new name itself
is on the disk) before the program goes on to anything else: several renames in the same
folders may share one flush, but a flush of a file, a rename elsewhere, a removal, a folder
made or the end of the program before that flush is a fault. Only the logs of `calculia` are
read; other programs of a test leave theirs aside.
"""
import pathlib
import sys


def faults_of(lines):
    faults = []
    flushed = set()
    # The first rename still waiting for the flush of its folders, and those folders.
    waiting = None
    unflushed = set()

    def unflushed_fault():
        nonlocal waiting
        if waiting is not None:
            faults.append(f"line {waiting[0]}: rename {waiting[1]} -> {waiting[2]}"
                          " not followed by a flush of its folder")
        waiting = None
        unflushed.clear()

    renames = 0
    for number, line in enumerate(lines, 1):
        words = line.split(" ")
        if words[0] == "fsync" and len(words) == 4:
            if words[3] == "file":
                unflushed_fault()
                flushed.add(words[2])
            else:
                unflushed.discard(words[2])
                if not unflushed:
                    waiting = None
        elif words[0] == "rename" and len(words) == 6:
            source, target, kind, folders = words[1], words[2], words[3], set(words[4:6])
            if kind == "missing":
                continue
            if waiting is not None and not folders <= unflushed:
                unflushed_fault()
            if kind == "file" and source not in flushed:
                faults.append(f"line {number}: rename {source} -> {target}"
                              " not preceded by a flush of its file")
            flushed.discard(source)
            if waiting is None:
                waiting = (number, source, target)
            unflushed.update(folders)
            renames += 1
        elif words[0] in ("unlink", "mkdir"):
            unflushed_fault()
    unflushed_fault()
    return faults, renames


def main():
    folder = pathlib.Path(sys.argv[1])
    all_faults = []
    renames = 0
    for log in sorted(folder.rglob("io-*.log")):
        lines = log.read_text(errors="replace").splitlines()
        if not lines or lines[0] != "exe calculia":
            continue
        faults, count = faults_of(lines[1:])
        renames += count
        all_faults += [f"{log.relative_to(folder)}: {fault}" for fault in faults]
    for fault in all_faults[:40]:
        print(fault)
    print(f"{renames} renames checked, {len(all_faults)} out of order")
    if renames == 0:
        print("no save was recorded: the shim was not preloaded")
        return 1
    return 1 if all_faults else 0


if __name__ == "__main__":
    sys.exit(main())
