#!/usr/bin/env python3
"""The printed progress report from the parent options' progress charts, read back from its
PDF as a person would: pdftotext for the text, a page rendered with pdftoppm for the bars of
the facts mastered week by week. The history is hand-made, so the counts are known."""
import os
import subprocess
import sys
import tempfile

BINARY = os.path.abspath(sys.argv[1])
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, wanted {want!r}")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode("latin-1"))


def facts(first_cells):
    return " ".join(f"{cell:02d}:RRR" for cell in first_cells)


# Today is Wednesday 18 March 2026: the twelve weeks run from Monday 29 December 2025.
TODAY = "2026-03-18"
HISTORY = [
    "date,time,program,activity,topic,level,problems,right_first_try,missed,seconds,facts",
    # Week 1: 0 + 0 and 0 + 1 mastered.
    f"2026-01-05,16:00:00,PLAYHUB,PROBLEMS,+,1,6,6,0,300,{facts([0, 1])}",
    # Week 5: eight more, and a fact missed last that is not.
    f"2026-02-03,16:00:00,PLAYHUB,PROBLEMS,+,1,28,26,2,600,{facts(range(2, 10))} 55:RRMR",
    # Week 11 (this one): twenty more, and a minute of subtraction; the drill, a time test and
    # a race add 4 + 0, 4 + 1 and 3 + 3, but not 3 + 4 (missed) nor 5 + 5 (right twice since
    # its miss), and 0 + 5, mastered in week 5, is missed in the race (then right again there,
    # which is no first try): no longer mastered.
    f"2026-03-17,16:00:00,PLAYHUB,PROBLEMS,+,1,60,60,0,900,{facts(range(10, 30))}",
    "2026-03-17,17:00:00,PLAYHUB,PROBLEMS,-,1,3,3,0,60,11:RRR",
    "2026-03-16,10:00:00,FUNPACK1,ALL FACTS,+,9,6,6,0,120,40:RRR 41:RRR",
    "2026-03-16,11:00:00,PLAYHUB,TIME TEST,+,3,4,3,1,60,33:RRR 34:M",
    "2026-03-16,12:00:00,PLAYHUB,CAR RACE,+,1,6,5,1,60,05:MRRR 55:RR",
]
MASTERED = [0, 2, 2, 2, 2, 10, 10, 10, 10, 10, 10, 32]

SCRIPT = """
# Ctrl+P from the operation menu, the progress charts, print twelve weeks.
wait 10
key CTRL+P
expect WHICH DO YOU WANT TO RUN?
key G
expect FACTS MASTERED: 32 THIS WEEK
key P
expect PRINT HOW MANY WEEKS (1-12)? 12
key RETURN
expect FACTS MASTERED: 32 THIS WEEK
key ESC
expect WHICH DO YOU WANT TO RUN?
"""


def run(root, script):
    return subprocess.run([BINARY, "--headless", "--data-dir", root, "--date", TODAY,
                           "--script", "-"], input=script, capture_output=True, text=True)


def ppm(path):
    """Width, height and the RGB triples of a binary PPM as pdftoppm writes it."""
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "data")
    write(f"{root}/disk1/MESS", "ANNA".ljust(41))
    write(f"{root}/disk1/HISTORY.CSV", "\r\n".join(HISTORY) + "\r\n")
    done = run(root, SCRIPT)
    check("the script", (done.returncode, done.stderr), (0, ""))
    printer = os.path.join(root, "printer")
    jobs = sorted(n for n in os.listdir(printer) if n.endswith(".pdf")) if os.path.isdir(
        printer) else []
    check("one printed job", len(jobs), 1)
    if jobs:
        pdf = os.path.join(printer, jobs[0])
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                              text=True, check=True).stdout
        pages = text.split("\f")
        check("pages (two operations each, fractions and card, mastery pictures)",
              len([p for p in pages if p.strip()]), 4)
        first = pages[0]
        for wanted in ("PROGRESS REPORT FOR : ANNA",
                       "THE 12 WEEKS FROM 12/29/2025 TO 03/22/2026",
                       "ADDITION: FACTS MASTERED BY THE END OF EACH WEEK (0-100)",
                       "SUBTRACTION: FACTS MASTERED"):
            check(f"{wanted!r} on page 1", wanted in first, True)
        addition = first[:first.find("SUBTRACTION:")]
        rows = {line.split()[0]: line.split()[1:] for line in addition.splitlines()
                if line.strip()[:3] in ("12/", "01/", "02/", "03/") and len(line.split()) == 5}
        # Week of, mastered, problems, right at the first try, minutes: addition's table first.
        check("addition, the week of 01/05", rows.get("01/05/2026"), ["2", "6", "6", "5"])
        check("addition, the week of 02/02", rows.get("02/02/2026"), ["10", "28", "26", "10"])
        check("no stand-in rows of # in the PDF", "##" in text, False)
        check("the report card", "REPORT CARD" in text, True)
        check("the mastery pictures", "MASTERY PICTURES" in text, True)
        # The PDF prints the numbers down beside its boxes too.
        down = [line.strip() for line in pages[-2].splitlines() if line.strip().isdigit()]
        check("the PDF's numbers down", down, [str(n) for n in range(10)] * 4)
        check("the PDF's headings", ["TAKEN AWAY DOWN" in text, "DIVISOR DOWN" in text],
              [True, True])
        # Each picture: its count, how to find a fact, the numbers across and down, and a mark
        # a fact; the count is the chart's, and as many facts are marked mastered.
        job_lines = open(pdf[:-4] + ".txt", encoding="utf-8").read().splitlines()
        pictures = {}
        for name, sign, mastered, heading in (
                ("ADDITION", "+", 32, "FIRST NUMBER DOWN, SECOND NUMBER ACROSS"),
                ("SUBTRACTION", "-", 1,
                 "NUMBER TAKEN AWAY DOWN, ANSWER ACROSS: 12 - 4 = 8 IS ROW 4, COLUMN 8"),
                ("MULTIPLICATION", "X", 0, "FIRST NUMBER DOWN, SECOND NUMBER ACROSS"),
                ("DIVISION", "/", 0, "DIVISOR DOWN, ANSWER ACROSS: 12 / 4 = 3 IS ROW 4, COLUMN 3")):
            title = f"{name} ({sign}), FACTS MASTERED: {mastered}"
            if title not in job_lines:
                failures.append(f"no picture titled {title!r}")
                continue
            at = job_lines.index(title)
            check(f"{name}'s heading", job_lines[at + 1], heading)
            check(f"{name}'s numbers across", job_lines[at + 2], "    0 1 2 3 4 5 6 7 8 9")
            rows = job_lines[at + 3:at + 13]
            check(f"{name}'s numbers down", [r[:4] for r in rows], [f"  {n} " for n in range(10)])
            check(f"{name}'s marks of mastered facts", "".join(rows).count("*"), mastered)
            pictures[name] = rows
        if "ADDITION" in pictures:
            # 3 + 4 missed, 0 + 5 missed at last, 5 + 5 right twice since its miss.
            marks = {(i, j): pictures["ADDITION"][i][4 + 2 * j] for i in range(10)
                     for j in range(10)}
            check("marks of 3 + 3, 3 + 4, 0 + 5, 5 + 5, 9 + 9",
                  [marks[(3, 3)], marks[(3, 4)], marks[(0, 5)], marks[(5, 5)], marks[(9, 9)]],
                  ["*", "#", "o", "o", "."])
        with open(pdf[:-4] + ".txt", encoding="utf-8") as f:
            job = f.read()
        # The text job draws the bars as rows of "##" under the sheet's first six lines (the
        # chart's title and a line that keeps a full bar clear of it): a row an eighth of the
        # scale, a bar above 0 at least one.
        stand_in = [" " * 9 + "|" + "   " * 12] * 5 + [" " * 9 + "|" + "   " * 11 + "## "] * 2
        stand_in += [" " * 9 + "|   " + "## " * 11]
        check("the text job's stand-in chart", job.splitlines()[6:14], stand_in)
        check("the chart's title, then a line clear", job.splitlines()[4:6],
              ["ADDITION: FACTS MASTERED BY THE END OF EACH WEEK (0-100)", ""])

        # Page 1 at 144 dots an inch: two dots a point. The sheet's margin is 18 points, its
        # first line's top 36, a line 12 points high and a column 7.2 wide; addition's chart
        # stands on the job's lines 6-13, week w's bar from column 10.2 + 3w, 2.2 columns wide.
        base = os.path.join(tmp, "page")
        subprocess.run(["pdftoppm", "-r", "144", "-f", "1", "-l", "1", "-singlefile", pdf,
                        base], check=True)
        width, height, at = ppm(base + ".ppm")
        blue = (0, 115, 179)  # addition's colour

        def near(rgb, want):
            return all(abs(a - b) <= 40 for a, b in zip(rgb, want))

        bottom = int((36 + 12 * 14) * 2) - 1
        for w, mastered in enumerate(MASTERED):
            x = int((18 + 7.2 * (10 + 3 * w + 1.3)) * 2)
            high = sum(1 for y in range(bottom - 8 * 12 * 2, bottom + 1) if near(at(x, y), blue))
            # 8 lines of 12 points for 100 facts; the axis hides a dot or two at the foot.
            want = mastered * 8 * 12 * 2 / 100
            if abs(high - want) > 3:
                failures.append(f"week {w}'s bar is {high} dots high, wanted about {want:.1f}")
        # Between the bars, paper.
        x = int((18 + 7.2 * (10 + 3 * 11 + 2.8)) * 2)
        check("paper between bars", near(at(x, bottom - 10), (255, 255, 255)), True)

# A printer folder that takes no file: the parent is told, and Esc gives the printout up.
with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "data")
    write(f"{root}/disk1/MESS", "ANNA".ljust(41))
    write(f"{root}/disk1/HISTORY.CSV", "\r\n".join(HISTORY) + "\r\n")
    write(f"{root}/printer", "a file where the folder would go")
    unsaved = SCRIPT.replace("key RETURN\n", "key RETURN\nexpect THE PRINTOUT COULD NOT BE SAVED."
                             "\nkey SPACE\nexpect THE PRINTOUT COULD NOT BE SAVED.\nkey ESC\n")
    done = run(root, unsaved)
    check("an unsaved report", done.returncode, 0)
    if done.returncode:
        failures.append(done.stdout[-2000:])

if failures:
    print("\n".join(failures))
    sys.exit(1)
