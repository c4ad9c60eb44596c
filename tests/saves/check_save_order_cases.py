#!/usr/bin/env python3
"""The save-order check on call logs made by hand: the orders it must pass and those it must fail."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from check_save_order import faults_of  # noqa: E402

FLUSH_A = "fsync 3 .A.1.tmp file"
FLUSH_B = "fsync 4 .B.2.tmp file"
RENAME_A = "rename .A.1.tmp A file disk1 disk1"
RENAME_B = "rename .B.2.tmp B file disk1 disk1"
FLUSH_DISK = "fsync 5 disk1 dir"

CASES = [
    ("one save", [FLUSH_A, RENAME_A, FLUSH_DISK], 0),
    ("a batch sharing one folder flush", [FLUSH_A, FLUSH_B, RENAME_A, RENAME_B, FLUSH_DISK], 0),
    ("a folder moved, both folders flushed",
     ["rename disk1 disk1 dir data FRIEND", "fsync 3 FRIEND dir", "fsync 4 data dir"], 0),
    ("a rename of a file never flushed", [RENAME_A, FLUSH_DISK], 1),
    ("no folder flush at the end", [FLUSH_A, RENAME_A], 1),
    ("another file flushed before the folder", [FLUSH_A, RENAME_A, FLUSH_B, RENAME_B, FLUSH_DISK], 1),
    ("a rename in another folder before the flush",
     [FLUSH_A, RENAME_A, "fsync 6 .C.3.tmp file", "rename .C.3.tmp C file printer printer",
      "fsync 7 printer dir", FLUSH_DISK], 1),
    ("a removal before the flush", [FLUSH_A, RENAME_A, "unlink chain.dat", FLUSH_DISK], 1),
    ("another folder's flush only", [FLUSH_A, RENAME_A, "fsync 7 printer dir"], 1),
    ("a folder moved, one folder flushed", ["rename disk1 disk1 dir data FRIEND", "fsync 3 FRIEND dir"], 1),
]


def main():
    wrong = 0
    for what, lines, expected in CASES:
        faults, _ = faults_of(lines)
        if len(faults) != expected:
            print(f"{what}: {len(faults)} faults, {expected} expected: {faults}")
            wrong += 1
    print(f"{len(CASES)} orders, {wrong} judged wrong")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
