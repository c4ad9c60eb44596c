#!/usr/bin/env python3
"""calculia export on a child with hand-made files: every file read back with the csv module,
checked cell by cell; the children's disks are left as they were."""
import csv
import io
import os
import subprocess
import sys
import tempfile

BINARY = os.path.abspath(sys.argv[1])
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, wanted {want!r}")


def num(value):
    """A number as the programs write it: a blank before a number that is not negative."""
    text = f"{value:g}"
    return text if text.startswith("-") else " " + text


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def int16s(*values):
    return b"".join(v.to_bytes(2, "little", signed=True) for v in values)


def make_anna(disk1, disk2):
    write(f"{disk1}/MESS", "ANNA".ljust(41))
    lines = [num(4) + " "]
    for i in range(10):
        for j in range(10):
            lines.append(f"{num((i * 10 + j) % 7)} {num((i + j) % 3)} ")
    write(f"{disk1}/Plusdat", "\r\n".join(lines) + "\r\n")
    div = [num(9) + " "] + [f"{num(0)} {num(0)} "] * 100
    div[1 + 2 * 10 + 5] = f"{num(7)} {num(0)} "
    write(f"{disk1}/DIV.DAT", "\r\n".join(div) + "\r\n")
    times = [f"{num(10 + level)} {num(2.5 if level == 1 else 99)} " for level in range(1, 10)]
    write(f"{disk1}/mathdat", "\r\n".join(times) + "\r\n")
    counters = list(" " * 13)
    for at, value in ((0, 5), (4, 2), (9, 3)):
        counters[at:at + 2] = num(value)
    records = [" 3  2:30".ljust(39), " 5  5:00".ljust(39), " 5  6:00".ljust(39),
               " 5  6:00".ljust(39), "WELL DONE".ljust(39)]
    records += [" 24       5        50".ljust(39)] * 4 + [" " * 39]
    records += ["".join(counters) + "0" * 26] + ["0" * 39] * 3 + ["00".ljust(39)]
    write(f"{disk1}/ALL100.DAT", "".join(records))
    totals = [int16s(0, 0)] * 76
    totals[0] = int16s(4, 1)   # "+", level code 1: node 7
    totals[20] = int16s(2, 2)  # "-", level code 1: node 11
    write(f"{disk1}/TOTAL.DAT", b"".join(totals))
    write(f"{disk2}/name", "Anna".ljust(10))
    results = [" 0   0    "] * 29
    results[0] = " 9   9    "   # shared by the topics no report node counts
    results[19] = " 3   1    "  # node 20
    results[6] = " 2   0    "   # node 7
    write(f"{disk2}/Anna", "".join(results))
    # Another student's results on the same fraction disk, and files that are no results.
    ben = [" 0   0    "] * 29
    ben[19] = " 4   2    "  # node 20
    write(f"{disk2}/Ben", "".join(ben))
    write(f"{disk2}/sound", "1")
    write(f"{disk2}/carstuff", " 10   50  ")
    write(f"{disk2}/ALPH12.IND", "1")


def snapshot(folder):
    files = {}
    for top, _, names in os.walk(folder):
        for name in names:
            with open(os.path.join(top, name), "rb") as f:
                files[os.path.relpath(os.path.join(top, name), folder)] = f.read()
    return files


def read_csv(path):
    with open(path, "rb") as f:
        raw = f.read()
    lines = raw.split(b"\r\n")
    check(f"{path} ends with CR LF", lines[-1], b"")
    check(f"{path} has no bare line feed", b"\n" in raw.replace(b"\r\n", b""), False)
    return list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))


with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "data")
    anna = os.path.join(root, "children", "ANNA")
    make_anna(f"{anna}/disk1", f"{anna}/disk2")
    write(f"{root}/children/BEN/disk1/MESS", "BEN".ljust(41))
    before = snapshot(root)

    out = os.path.join(tmp, "out")
    run = subprocess.run([BINARY, "export", "--data-dir", root, "--child", "anna", "--out", out],
                         capture_output=True, text=True)
    check("exit status", run.returncode, 0)
    names = ["facts.csv", "mastery.csv", "time_tests.csv", "all_facts_goals.csv", "report_card.csv",
             "fraction_topics.csv", "history.csv", "focus.csv"]
    check("files told", run.stdout.split(), [os.path.join(out, "ANNA", n) for n in names])
    files = {n: read_csv(os.path.join(out, "ANNA", n)) for n in names}

    facts = files["facts.csv"]
    check("facts header", facts[0], ["operation", "first", "second", "fact", "right", "missed"])
    check("facts rows", len(facts), 1 + 3 * 100 + 90)
    by_fact = {(r[0], r[1], r[2]): r for r in facts[1:]}
    check("3 + 4", by_fact[("+", "3", "4")], ["+", "3", "4", "3 + 4", "6", "1"])
    check("9 + 9", by_fact[("+", "9", "9")], ["+", "9", "9", "9 + 9", "1", "0"])
    check("10 / 2", by_fact[("/", "2", "5")], ["/", "2", "5", "10 / 2", "7", "0"])
    check("no division by 0", ("/", "0", "5") in by_fact, False)
    # minus.dat is not on the disk: a new disk's counts, as the programs would take them.
    check("7 - 3", by_fact[("-", "3", "4")], ["-", "3", "4", "7 - 3", "0", "1"])

    times = files["time_tests.csv"]
    check("time header", times[0], ["operation", "level", "goal_seconds", "record_seconds"])
    check("time rows", len(times), 1 + 36)
    check("+ level 1", times[1], ["+", "1", "11", "2.5"])
    check("+ level 9", times[9], ["+", "9", "19", "99"])

    goals = files["all_facts_goals.csv"]
    check("goals", goals, [["operation", "most_misses", "goal_time"], ["+", "3", " 2:30"],
                           ["-", "5", " 5:00"], ["X", "5", " 6:00"], ["/", "5", " 6:00"]])

    card = {(r[0], r[2]): r[3:] for r in files["report_card.csv"][1:] if r[1] != "Ben"}
    check("card header", files["report_card.csv"][0],
          ["disk", "student", "node", "name", "correct", "wrong"])
    check("card rows", len(files["report_card.csv"]), 1 + 22 + 2 * 29)
    students = sorted({(r[0], r[1]) for r in files["report_card.csv"][1:]})
    check("every student", students, [("1", "ANNA"), ("2", "Anna"), ("2", "Ben")])
    bens = {r[2]: r[3:] for r in files["report_card.csv"][1:] if r[1] == "Ben"}
    check("Ben's introduction", bens["20"], ["INTRODUCTION", "4", "2"])
    check("Ben's fractions", bens["2"], ["FRACTIONS", "4", "2"])
    check("+ introduction", card[("1", "6")], ["INTRODUCTION", "5", "3"])
    check("+ two digit", card[("1", "7")], ["TWO DIGIT", "4", "1"])
    check("+ regroup", card[("1", "8")], ["REGROUP ", "0", "0"])
    check("addition", card[("1", "2")], ["ADDITION", "9", "4"])
    check("- introduction", card[("1", "10")], ["INTRODUCTION", "0", "0"])
    check("- two digit", card[("1", "11")], ["TWO DIGIT", "2", "2"])
    check("subtraction", card[("1", "3")], ["SUBTRACTION", "2", "2"])
    check("whole-number topics", card[("1", "1")], ["TOPICS", "11", "6"])
    check("fraction introduction", card[("2", "20")], ["INTRODUCTION", "3", "1"])
    check("forming", card[("2", "6")], ["FORMING", "3", "1"])
    check("fractions", card[("2", "2")], ["FRACTIONS", "5", "1"])
    check("fraction topics", card[("2", "1")], ["TOPICS", "5", "1"])
    check("adding/subtracting", card[("2", "10")], ["ADDING/SUBTRACTING", "0", "0"])

    topics = files["fraction_topics.csv"]
    check("topics header", topics[0],
          ["student", "topic", "name", "node", "node_name", "correct", "wrong"])
    check("topics rows", len(topics), 1 + 2 * 28)
    check("topic 1", topics[1],
          ["Anna", "1", "Forming: Introduction", "20", "INTRODUCTION", "3", "1"])
    check("topic 5", topics[5], ["Anna", "5", "Reducing, demonstration", "", "", "", ""])
    check("topic 6", topics[6], ["Anna", "6", "Reducing, problems", "7", "REDUCING", "2", "0"])
    check("topic 28", topics[28], ["Anna", "28", "Ratios", "5", "RATIOS", "0", "0"])
    check("Ben's topic 1", topics[29],
          ["Ben", "1", "Forming: Introduction", "20", "INTRODUCTION", "4", "2"])
    with open(os.path.join(out, "ANNA", "fraction_topics.csv"), "rb") as f:
        check("a comma is quoted",
              b'\r\nAnna,5,"Reducing, demonstration",,,,\r\n' in f.read(), True)

    # Every child, into the current folder; the disks stay as they were.
    run = subprocess.run([BINARY, "export", "--data-dir", root], cwd=tmp, capture_output=True,
                         text=True)
    check("all children", run.returncode, 0)
    check("both children and the class", sorted(os.listdir(os.path.join(tmp))),
          ["ANNA", "BEN", "class.csv", "data", "out"])
    ben = {r[0] + r[1] + r[2]: r for r in read_csv(os.path.join(tmp, "BEN", "facts.csv"))[1:]}
    check("a new disk's counts for BEN", ben["+34"][4:], ["0", "1"])
    check("the disks are untouched", snapshot(root) == before, True)

    # Files there but unreadable (a folder in their place): named, status 1, and their rows
    # left out rather than filled with a new disk's values.
    lone = os.path.join(tmp, "lone")
    make_anna(f"{lone}/disk1", f"{lone}/disk2")
    for damaged in (f"{lone}/disk1/Plusdat", f"{lone}/disk1/TOTAL.DAT", f"{lone}/disk2/Anna"):
        os.remove(damaged)
        os.makedirs(damaged)
    for damaged in (f"{lone}/disk1/HISTORY.CSV", f"{lone}/disk1/FOCUS.DAT"):
        os.makedirs(damaged)
    # A per-fact file cut off after its first facts: its missing facts are not 0 and 0.
    write(f"{lone}/disk1/MULT.DAT", "\r\n".join([num(9) + " "] + [f"{num(3)} {num(1)} "] * 30))
    with open(f"{lone}/disk1/ALL100.DAT", "r+b") as f:  # a damaged byte in a goal time
        f.seek(4)
        f.write(b"\x81")
    run = subprocess.run([BINARY, "export", "--data-dir", lone, "--out", os.path.join(tmp, "o2")],
                         capture_output=True, text=True)
    check("unreadable files: status", run.returncode, 1)
    for name in ("disk1/Plusdat", "disk1/TOTAL.DAT", "disk2/Anna", "disk1/HISTORY.CSV",
                 "disk1/FOCUS.DAT", "disk1/MULT.DAT"):
        check(f"{name} is named", os.path.join(lone, name) in run.stderr, True)
    lone_files = {n: read_csv(os.path.join(tmp, "o2", "ANNA", n)) for n in names}
    signs = [r[0] for r in lone_files["facts.csv"][1:]]
    check("no addition rows", "+" in signs, False)
    check("no rows of the cut-off file", "X" in signs, False)
    check("the other facts", len(signs), 100 + 90)
    check("no mastery rows without a history", len(lone_files["mastery.csv"]), 1)
    card = {(r[0], r[2]): r[3:] for r in lone_files["report_card.csv"][1:] if r[1] != "Ben"}
    check("introductions kept", card.get(("1", "6")), ["INTRODUCTION", "5", "3"])
    check("no leaf of TOTAL.DAT", ("1", "7") in card, False)
    check("no sum with it", ("1", "2") in card or ("1", "1") in card, False)
    check("no fraction rows of Anna", any(k[0] == "2" for k in card), False)
    check("Ben's topics only", [r[0] for r in lone_files["fraction_topics.csv"][1:]],
          ["Ben"] * 28)
    check("code page 437 as UTF-8", lone_files["all_facts_goals.csv"][1], ["+", "3", " \u00fc:30"])
    check("no history rows", len(lone_files["history.csv"]), 1)
    check("no focus rows, not all facts", len(lone_files["focus.csv"]), 1)
    check("no counts in class.csv", read_csv(os.path.join(tmp, "o2", "class.csv"))[1],
          ["ANNA", "ANNA", "", "", "", "", ""])

    for args, status in ((["--child", "../children/ANNA"], 2), (["--colour"], 2),
                         (["--out"], 2)):
        run = subprocess.run([BINARY, "export", "--data-dir", root] + args, cwd=tmp,
                             capture_output=True, text=True)
        check(f"export {' '.join(args)}", run.returncode, status)


def history(*rows):
    header = "date,time,program,activity,topic,level,problems,right_first_try,missed,seconds,facts"
    return "\r\n".join([header] + list(rows)) + "\r\n"


# A class of four: the history gives each child's facts mastered (the last three first tries
# right; a miss takes it back) and the minutes, both as they stood at the end of the week of the
# day asked for.
with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "data")
    kids = os.path.join(root, "children")
    make_anna(f"{kids}/ANNA/disk1", f"{kids}/ANNA/disk2")
    write(f"{kids}/ANNA/disk1/FOCUS.DAT", "X EASY N7\r\n/ SQUARES\r\n- MAKETEN NINE N0\r\n")
    write(f"{kids}/ANNA/disk1/HISTORY.CSV", history(
        "2026-01-05,16:00:00,PLAYHUB,PROBLEMS,+,1,9,7,2,120,12:RRR 34:RR 44:RMR",
        "2026-01-10,10:00:00,PLAYHUB,PROBLEMS,/,1,3,3,0,60,25:RRR",
        "2026-01-13,16:00:00,PLAYHUB,PROBLEMS,+,1,3,3,0,300,34:R 44:RR",
        "2026-01-14,garbage,PLAYHUB",
        "2026-01-14,17:30:00,PLAYHUB,\"CAR RACE, A FRIEND\",X,4,4,3,1,90,77:RRRM",
        "2026-01-19,09:00:00,PLAYHUB,TIME TEST,+,3,10,10,0,600,",
        # The next week: after the day asked for.
        "2026-01-19,10:00:00,FUNPACK1,ALL FACTS,+,9,6,6,0,60,55:RRR 66:RRR"))
    write(f"{kids}/ANNA/disk2/HISTORY.CSV", history(
        "2026-01-15,11:00:00,FRLESSON,PROBLEMS,6,0,5,4,1,150,"))
    write(f"{kids}/BEN/disk1/MESS", "BEN".ljust(41))
    write(f"{kids}/KIM/disk1/MESS", "KIM LEE PARK".ljust(41))  # the programs keep "KIM LEE "
    write(f"{kids}/CARL/disk1/MESS", "CARL \x81".ljust(41))  # u with two dots
    write(f"{kids}/CARL/disk1/HISTORY.CSV", history(
        "2026-01-08,16:00:00,PLAYHUB,PROBLEMS,-,1,3,3,0,1000,53:RRR",
        # Written when the corrections after a miss were kept too: 11 - 3 missed, corrected,
        # then right twice in the same activity is no mastered fact.
        "2026-01-09,16:00:00,PLAYHUB,PROBLEMS,-,1,6,5,1,10,38:MRRR 11:RRR",
        "2026-01-12,16:00:00,PLAYHUB,PROBLEMS,-,1,2,2,0,31,",
        "2026-01-18,16:00:00,PLAYHUB,SECRET MESSAGE,-,1,1,1,0,60,"))
    before = snapshot(root)

    out = os.path.join(tmp, "class")
    run = subprocess.run([BINARY, "export", "--data-dir", root, "--out", out,
                          "--date", "2026-01-15"], capture_output=True, text=True)
    check("class exit status", run.returncode, 0)
    check("class told last", run.stdout.split()[-1], os.path.join(out, "class.csv"))
    check("a folder per child", sorted(os.listdir(out)),
          ["ANNA", "BEN", "CARL", "KIM", "class.csv"])
    check("class.csv", read_csv(os.path.join(out, "class.csv")), [
        ["child", "folder", "add_mastered", "subtract_mastered", "multiply_mastered",
         "divide_mastered", "minutes_this_week"],
        # 300 + 90 + 150 seconds this week; 1 + 2 and 3 + 4 mastered; 4 + 4 missed and then
        # right again in the same activity, which is no first try, and right twice since; 7 X 7
        # missed at last; 5 + 5 and 6 + 6 only the week after.
        ["ANNA", "ANNA", "2", "0", "0", "1", "9"],
        ["BEN", "BEN", "0", "0", "0", "0", "0"],
        ["CARL \u00fc", "CARL", "0", "2", "0", "0", "2"],  # 8 - 5 and 3 - 3
        ["KIM LEE PARK", "KIM", "0", "0", "0", "0", "0"],
    ])
    mastery = {(r[0], r[1], r[2]): r[3:] for r in read_csv(os.path.join(out, "ANNA",
                                                                       "mastery.csv"))[1:]}
    check("mastery rows", len(mastery), 3 * 100 + 90)
    for cell, want in ((("+", "4", "4"), ["4 + 4", "3", "1", "learning"]),
                       (("X", "7", "7"), ["7 X 7", "3", "1", "learning"]),
                       (("+", "5", "5"), ["5 + 5", "3", "0", "mastered"]),
                       (("+", "0", "0"), ["0 + 0", "0", "0", "never asked"])):
        check(f"mastery of {want[0]}", mastery.get(cell), want)
    carl = {(r[0], r[1], r[2]): r[3:] for r in read_csv(os.path.join(out, "CARL",
                                                                     "mastery.csv"))[1:]}
    check("a miss, its correction and the same fact again", carl.get(("-", "3", "8")),
          ["11 - 3", "0", "1", "often missed"])

    rows = read_csv(os.path.join(out, "ANNA", "history.csv"))
    check("history header", rows[0], ["disk", "date", "time", "program", "activity", "topic",
                                       "level", "problems", "right_first_try", "missed",
                                       "seconds", "facts"])
    check("history rows, the damaged one left out", len(rows), 1 + 6 + 1)
    check("a quoted activity", rows[4], ["1", "2026-01-14", "17:30:00", "PLAYHUB",
                                         "CAR RACE, A FRIEND", "X", "4", "4", "3", "1", "90",
                                         "77:RRRM"])
    check("the fraction disk's line", rows[7], ["2", "2026-01-15", "11:00:00", "FRLESSON",
                                                "PROBLEMS", "6", "0", "5", "4", "1", "150", ""])
    check("no history", read_csv(os.path.join(out, "BEN", "history.csv")), [rows[0]])

    check("focus.csv", read_csv(os.path.join(out, "ANNA", "focus.csv")), [
        ["operation", "focus", "sets", "facts"],
        ["+", "ALL", "all facts", "50"],  # Plusdat's level 4: first numbers 0-4
        # 10 - 1 to 10 - 9, 19 with a 9 taken away or left, and 19 with a 0 (two of each with
        # both).
        ["-", "MAKETEN NINE N0", "from ten; minus 9, or 9 left; the 0s", "43"],
        # 64 with a 0, 1, 2 or 5 and 11 more with a 7.
        ["X", "EASY N7", "0s 1s 2s 5s 10s; the 7s", "75"],
        ["/", "SQUARES", "squares", "9"],
    ])
    check("the class's disks are untouched", snapshot(root) == before, True)

    # One child named: no class summary.
    run = subprocess.run([BINARY, "export", "--data-dir", root, "--out", out + "2", "--child",
                          "ben"], capture_output=True, text=True)
    check("one child", (run.returncode, sorted(os.listdir(out + "2"))), (0, ["BEN"]))
    run = subprocess.run([BINARY, "export", "--data-dir", root, "--date", "2026-02-30"],
                         cwd=tmp, capture_output=True, text=True)
    check("a day that is not", run.returncode, 2)

if failures:
    print("\n".join(failures))
    sys.exit(1)
