#!/usr/bin/env python3
"""Reads the call logs the preload shim wrote (io-PID.log) and fails on a save out of order.

Every rename of a file must come after a flush of that file (its bytes are on the disk before
its name points at them), and every rename must be followed by a flush of a folder before the
next rename or the end (the new name itself is on the disk). Only the logs of `calculia` are
read; other programs of a test leave theirs aside.
"""
import pathlib
import sys


def faults_of(lines):
    faults = []
    flushed = set()
    waiting = None  # the rename whose folder is still to be flushed
    renames = 0
    for number, line in enumerate(lines, 1):
        words = line.split(" ")
        if words[0] == "fsync" and len(words) == 4:
            if words[3] == "file":
                flushed.add(words[2])
            else:
                waiting = None
        elif words[0] == "rename" and len(words) == 4:
            source, target, kind = words[1], words[2], words[3]
            if kind == "missing":
                continue
            if waiting is not None:
                faults.append(f"line {waiting[0]}: rename {waiting[1]} -> {waiting[2]}"
                              " not followed by a flush of its folder")
            if kind == "file" and source not in flushed:
                faults.append(f"line {number}: rename {source} -> {target}"
                              " not preceded by a flush of its file")
            flushed.discard(source)
            waiting = (number, source, target)
            renames += 1
    if waiting is not None:
        faults.append(f"line {waiting[0]}: rename {waiting[1]} -> {waiting[2]}"
                      " not followed by a flush of its folder")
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
