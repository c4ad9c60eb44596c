#!/usr/bin/env python3
"""Fails when a key is spelled as its raw text outside the key header: a string that is only
Esc, Return, Backspace or Tab, an extended key's zero byte and scan code, or an Esc or
Backspace character. Programs and tests say keys::kEsc, keys::kReturn, keys::extended(...).
Prints each one as FILE:LINE: TEXT and exits 1.

usage: check_keys.py SOURCE_DIR [--self-test]
"""
import pathlib
import re
import sys
import tempfile

RAW_KEY = re.compile(
    r'"(?:\\x1[bB]|\\033|\\e|\\r|\\x0[dD]|\\b|\\x08|\\t|\\x09)"'  # a string of one such key
    r"|'(?:\\x1[bB]|\\033|\\e|\\b|\\x08)'"  # Esc or Backspace as a character
    r'|"\\0[^"]"\s*,\s*2\b'  # std::string("\0H", 2): an extended key
    r"|\{\s*'\\0'\s*,")  # std::string{'\0', 72}
# The key header itself, and the tests that check its texts byte by byte against the script
# names, the window's keys and the page's.
OWN_SPELLING = {
    "src/platform/keys.h",
    "tests/platform/script_test.cpp",
    "tests/platform/sdl_keys_test.cpp",
    "tests/platform/sdl_backend_test.cpp",
    "tests/platform/page_keys_test.cpp",
    "tests/rules/check_keys.py",
}


def offences(root):
    found = []
    for folder in ("src", "tests", "bench"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            relative = path.relative_to(root).as_posix()
            if relative in OWN_SPELLING:
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                for match in RAW_KEY.finditer(line):
                    found.append(f"{relative}:{number}: {match.group(0)}")
    return found


def self_test():
    """Each raw spelling is found, and the texts that only hold such a byte are not."""
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / "src" / "p").mkdir(parents=True)
        (root / "tests").mkdir()
        (root / "bench").mkdir()
        raw = [r'if (key == "\x1b") {', r'k = "\r";', r'"\b"', r'"\t"', r"c == '\x1b'",
               r'std::string("\0H", 2)', r"std::string{'\0', 72}", r'"\033"']
        fine = [r'text += "\r\n";', r"c == '\r'", r'"5\r"', r'" \t"', r'keys::kEsc',
                r"std::string(8, '\0')", r'"\x10"']
        (root / "src" / "p" / "a.cpp").write_text("\n".join(raw + fine) + "\n")
        found = offences(root)
        if len(found) != len(raw):
            print("self-test: found", found)
            return False
    return True


def main():
    root = pathlib.Path(sys.argv[1])
    if "--self-test" in sys.argv and not self_test():
        return 1
    found = offences(root)
    if found:
        print("keys spelled raw; say them through src/platform/keys.h:")
        print("\n".join(found))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
