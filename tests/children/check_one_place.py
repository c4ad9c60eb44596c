#!/usr/bin/env python3
"""One child in one place at a time, with real programs side by side on one data folder (whose
path holds blanks and letters beyond ASCII): a second program for the same child is refused and
nothing is lost; a killed program lets the disks go at once; two different children play at
the same time and both keep every answer; the export and another child's parent options read
while a child plays; a child picked on the choosing screen while busy is told on the screen and
opens by itself once free; a second child added in the parent options is asked for at the next
start.
usage: check_one_place.py CALCULIA"""
import os
import csv
import re
import shutil
import signal
import subprocess
import sys
import tempfile

BINARY = os.path.abspath(sys.argv[1])
TIMEOUT_S = 60
BUSY = "ANNA IS PLAYING ON ANOTHER COMPUTER OR WINDOW"
failures = []


def check(what, ok, detail=""):
    if not ok:
        failures.append(f"{what} {detail}".rstrip())


class Program:
    """calculia headless, its key script fed line by line through standard input."""

    def __init__(self, data, *args):
        self.proc = subprocess.Popen(
            [BINARY, "--headless", "--data-dir", data, "--script", "-", "--trace", *args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            text=True, encoding="utf-8", bufsize=1)
        self.answered = 0

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def read_until(self, pattern):
        """The first output line from now on that matches; fails the run at the end of output."""
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError(f"output ended before {pattern!r}: {self.proc.stderr.read()}")
            match = re.search(pattern, line)
            if match:
                return match

    def start_problems(self, op):
        self.send(f"key {op}", "key 2", "key 1")

    def answer(self, count):
        """Answers `count` problems right, from the problem the trace draws in big digits."""
        for _ in range(count):
            problem = self.read_until(r'^@big 30 80 1 "\s*(\d+) (.) (\d+) ="').groups()
            a, sign, b = int(problem[0]), problem[1], int(problem[2])
            result = {"+": a + b, "-": a - b, "X": a * b}[sign]
            self.send(f"type {result}", "key RETURN")
            self.answered += 1
            if self.answered % 10 == 0:  # "VERY GOOD!! ALL 10 WERE CORRECT!!"
                self.send("key SPACE")

    def stop(self):
        """Stops the activity (which saves it) and ends the run at the menu."""
        self.send("key ESC", "key Y", "expect PLEASE CHOOSE ONE OF THE FOLLOWING", "quit")
        return self.wait()

    def at_menu(self):
        self.send("expect WHICH WOULD YOU LIKE TO LEARN?", "screen")
        self.read_until(r"^--- screen")

    def wait(self):
        try:
            out, err = self.proc.communicate(timeout=TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out, err = self.proc.communicate()
        return self.proc.returncode, err


def run_once(data, *args, script=""):
    """A whole run with its script; exit status and standard error."""
    done = subprocess.run([BINARY, "--headless", "--data-dir", data, "--script", "-", *args],
                          input=script, capture_output=True, text=True, timeout=TIMEOUT_S)
    return done.returncode, done.stderr


def rights(data, child, file="Plusdat"):
    """The right answers the child's per-fact file holds, all facts together."""
    with open(os.path.join(data, "children", child, "disk1", file), encoding="latin-1") as f:
        lines = f.read().splitlines()[1:101]
    return sum(int(float(line.split()[0])) for line in lines)


def new_install(data):
    os.makedirs(data)
    for name in ("ANNA", "BEN"):
        status, err = run_once(data, "--children", script=f"key +\ntype {name}\nkey RETURN\n")
        check(f"adding {name}", status == 0, err)


def refused_second_window(data):
    """The two-window case: A answers 6, B is refused, A answers 6 more; after A, B answers 8."""
    before = rights(data, "ANNA")
    first = Program(data, "--child", "ANNA")
    first.start_problems("+")
    first.answer(6)
    status, err = run_once(data, "--child", "anna", script="key +\nkey 2\nkey 1\n")
    check("second program for one child: exit status", status == 3, f"{status} {err!r}")
    check("second program for one child: one line", err == f"calculia: {BUSY}\n", repr(err))
    first.answer(6)
    status, err = first.stop()
    check("first program ends", status == 0, err)
    check("after the first, nothing lost", rights(data, "ANNA") == before + 12,
          f"{rights(data, 'ANNA')} != {before} + 12")
    second = Program(data, "--child", "ANNA")
    second.start_problems("+")
    second.answer(8)
    status, err = second.stop()
    check("second program after the first", status == 0, err)
    check("both sets kept", rights(data, "ANNA") == before + 20,
          f"{rights(data, 'ANNA')} != {before} + 20")


def killed_program_lets_go(data):
    first = Program(data, "--child", "ANNA")
    first.at_menu()
    os.kill(first.proc.pid, signal.SIGKILL)
    first.proc.wait()
    status, err = run_once(data, "--child", "ANNA",
                           script="expect WHICH WOULD YOU LIKE TO LEARN?\n")
    check("after kill -9 the next program starts at once", status == 0, f"{status} {err!r}")


def two_children_at_once(data):
    anna_before = rights(data, "ANNA")
    ben_before = rights(data, "BEN", "minus.dat")
    anna = Program(data, "--child", "ANNA")
    ben = Program(data, "--child", "BEN")
    anna.start_problems("+")
    ben.start_problems("-")
    for _ in range(3):
        anna.answer(4)
        ben.answer(5)
    check("Anna's program", anna.stop()[0] == 0)
    check("Ben's program", ben.stop()[0] == 0)
    check("Anna keeps all her answers", rights(data, "ANNA") == anna_before + 12)
    check("Ben keeps all his answers", rights(data, "BEN", "minus.dat") == ben_before + 15)


def exported_rights(out, child, operation="+"):
    """The right answers of the export's facts.csv for one operation."""
    with open(os.path.join(out, child, "facts.csv"), encoding="utf-8", newline="") as f:
        return sum(int(row["right"]) for row in csv.DictReader(f) if row["operation"] == operation)


def reading_while_a_child_plays(data):
    """While Anna's program has her disks, the export reads them whole and Ben's parent options
    list her; only taking her disks away is refused."""
    anna = Program(data, "--child", "ANNA")
    anna.start_problems("+")
    anna.answer(5)
    anna.send("key ESC", "key Y", "expect PLEASE CHOOSE ONE OF THE FOLLOWING", "screen")
    anna.read_until(r"^--- screen")
    out = os.path.join(os.path.dirname(data), "results while playing")
    done = subprocess.run([BINARY, "export", "--data-dir", data, "--out", out],
                          capture_output=True, text=True, timeout=TIMEOUT_S)
    check("export while a child plays", done.returncode == 0, done.stderr)
    if done.returncode == 0:
        check("the export has every answer so far",
              exported_rights(out, "ANNA") == rights(data, "ANNA"),
              f"{exported_rights(out, 'ANNA')} != {rights(data, 'ANNA')}")
        check("the export has Ben too", os.path.exists(os.path.join(out, "BEN", "facts.csv")))
    status, err = run_once(data, "--child", "BEN", script=(
        "expect WHICH WOULD YOU LIKE TO LEARN?\nkey CTRL+P\nkey C\n"
        "expect 1. ANNA\nexpect 2. BEN\nexpect BEN IS AT THE COMPUTER NOW.\n"
        "key -\nkey 1\nkey Y\nkey Y\nexpect ANNA IS PLAYING ON ANOTHER\n"
        "expect 1. ANNA\nkey ESC\nexpect WHICH DO YOU WANT TO RUN?\n"))
    check("another child's parent options while Anna plays", status == 0, f"{status} {err!r}")
    anna.send("quit")
    check("Anna's program ends", anna.wait()[0] == 0)
    check("Anna is still on the list", os.path.isdir(os.path.join(data, "children", "ANNA")))


def busy_on_the_choosing_screen(data):
    """Picked on the choosing screen while busy: told on the screen; C goes back to the list,
    and once the other program ends the disks open by themselves."""
    first = Program(data, "--child", "ANNA")
    first.at_menu()
    second = Program(data)
    second.send("expect WHO IS USING CALCULIA TODAY?", "key 1",
                "expect ANNA IS PLAYING ON ANOTHER", "expect COMPUTER OR WINDOW", "key R",
                "expect NOT YET: ANNA STILL PLAYS.", "key C", "expect 2. BEN", "key 1",
                "expect ANNA IS PLAYING ON ANOTHER", "screen")
    second.read_until(r"^--- screen")
    first.send("quit")
    check("first program ends", first.wait()[0] == 0)
    second.send("wait 3", "expect WHICH WOULD YOU LIKE TO LEARN?", "quit")
    status, err = second.wait()
    check("the busy screen opens the disks once free", status == 0, f"{status} {err!r}")


def second_child_from_the_parent_options(root):
    """A new install started from the menu: the parent adds Ben in the parent options, and the
    next start, without --children, asks who is playing."""
    data = os.path.join(root, "new install")
    status, err = run_once(data, script="expect WHICH WOULD YOU LIKE TO LEARN?\nkey CTRL+P\n"
                           "key C\nkey +\ntype BEN\nkey RETURN\nexpect BEN IS ADDED\n")
    check("adding from the parent options", status == 0, err)
    status, err = run_once(data, script="expect WHO IS USING CALCULIA TODAY?\nexpect 1. FRIEND\n"
                           "expect 2. BEN\nkey 2\nexpect WHICH WOULD YOU LIKE TO LEARN?\n")
    check("the next start asks who plays", status == 0, err)


def shared_folder_from_the_environment(root):
    """CALCULIA_DATA_DIR names the data folder for every computer, the export's too."""
    shared = os.path.join(root, "srv share", "calculia")
    env = dict(os.environ, CALCULIA_DATA_DIR=shared, XDG_DATA_HOME=os.path.join(root, "xdg"))
    done = subprocess.run([BINARY, "--headless", "--child", "ANNA", "--script", "-"],
                          input="", env=env, capture_output=True, text=True, timeout=TIMEOUT_S)
    check("a child of the shared folder", done.returncode == 2 and "no child named" in done.stderr,
          done.stderr)
    done = subprocess.run([BINARY, "--headless", "--script", "-"], input="key CTRL+P\n", env=env,
                          capture_output=True, text=True, timeout=TIMEOUT_S)
    check("the shared folder is the data folder", done.returncode == 0 and
          os.path.exists(os.path.join(shared, "disk1", "Plusdat")), done.stderr)
    check("nothing in XDG_DATA_HOME", not os.path.exists(os.path.join(root, "xdg")))
    out = os.path.join(root, "results")
    done = subprocess.run([BINARY, "export", "--out", out], env=env, capture_output=True,
                          text=True, timeout=TIMEOUT_S)
    check("export reads the shared folder", done.returncode == 0 and
          os.path.exists(os.path.join(out, "FRIEND", "facts.csv")), done.stderr)


def main():
    root = tempfile.mkdtemp()
    try:
        data = os.path.join(root, "école des enfants", "données Calculia")
        new_install(data)
        for test in (refused_second_window, killed_program_lets_go, two_children_at_once,
                     reading_while_a_child_plays, busy_on_the_choosing_screen):
            try:
                test(data)
            except (RuntimeError, subprocess.TimeoutExpired) as error:
                failures.append(f"{test.__name__}: {error}")
        second_child_from_the_parent_options(root)
        shared_folder_from_the_environment(root)
    finally:
        shutil.rmtree(root)
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
