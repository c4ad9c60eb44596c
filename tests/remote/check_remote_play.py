#!/usr/bin/env python3
"""A pupil's disks on the school server, played from calculia --headless --server: the answers
reach the server; a second device is refused while the first holds the pupil; play goes on while
the server is stopped and the answers arrive after it starts again; a device that played with
the server away while another device held the pupil loses nothing, and neither does the other.
Each run has a real server of its own on a free port and a fresh SQLite data folder.
usage: check_remote_play.py CALCULIA"""
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

BINARY = os.path.abspath(sys.argv[1])
TIMEOUT_S = 60
BUSY = "ANN IS PLAYING ON ANOTHER COMPUTER OR WINDOW"
AWAY = "@notice THE SCHOOL SERVER CANNOT BE REACHED: PLAYING ON HERE"
failures = []


def check(what, ok, detail=""):
    if not ok:
        failures.append(f"{what} {detail}".rstrip())


def classroom(data, *args):
    done = subprocess.run([BINARY, "classroom", "--data-dir", data, *args], capture_output=True,
                          text=True, timeout=TIMEOUT_S)
    if done.returncode != 0:
        raise RuntimeError(f"classroom {args}: {done.stderr}")
    return done.stdout


class Server:
    """calculia serve on the loopback: on a free port at first, on the same port again after."""

    def __init__(self, data, port=0):
        self.data = data
        self.proc = subprocess.Popen(
            [BINARY, "serve", "--data-dir", data, "--listen", f"127.0.0.1:{port}"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = self.proc.stdout.readline()
        match = re.search(r"listening on (http://127\.0\.0\.1:(\d+))", line)
        if not match:
            self.proc.kill()
            raise RuntimeError(f"the server did not start: {line}{self.proc.stdout.read()}")
        self.url, self.port = match.group(1), int(match.group(2))
        self.log = []
        threading.Thread(target=lambda: self.log.extend(self.proc.stdout), daemon=True).start()

    def stop(self):
        """SIGTERM, as a school's service manager stops it: a clean end."""
        self.proc.terminate()
        status = self.proc.wait(timeout=TIMEOUT_S)
        check("the server stops cleanly", status == 0, f"{status}: {''.join(self.log)}")

    def request(self, method, path, body=None, token=None):
        headers = {"Content-Type": "application/json"}
        if token:
            headers["Authorization"] = "Bearer " + token
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.url + path, data=data, method=method,
                                         headers=headers)
        with urllib.request.urlopen(request, timeout=TIMEOUT_S) as answer:
            return answer.read()

    def pupil_file(self, pupil, code, disk, name):
        """The server's copy of a pupil's file, read as a teacher's tool would: signed in, no
        lease taken."""
        token = json.loads(self.request("POST", "/api/sign-in",
                                        {"class": "3B", "pupil": pupil, "code": code}))["token"]
        try:
            return self.request("GET", f"/api/files/{disk}/{name}", token=token)
        finally:
            self.request("POST", "/api/sign-out", token=token)


def rights(plusdat):
    """The right answers a per-fact file holds, all facts together."""
    lines = plusdat.decode("latin-1").splitlines()[1:101]
    return sum(int(float(line.split()[0])) for line in lines)


def history(server, pupil, code):
    text = server.pupil_file(pupil, code, "disk1", "HISTORY.CSV").decode("latin-1")
    return [line for line in text.splitlines() if ",PLAYHUB,PROBLEMS," in line]


class Device:
    """One computer's calculia, headless, its key script fed line by line."""

    def __init__(self, data, server_url, pupil, code, *args):
        self.proc = subprocess.Popen(
            [BINARY, "--headless", "--data-dir", data, "--script", "-", "--trace",
             "--server", server_url, "--class", "3b", "--child", pupil, "--code", code, *args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            text=True, encoding="utf-8", bufsize=1)
        self.seen = []

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def read_until(self, pattern):
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError(f"output ended before {pattern!r}: {self.proc.stderr.read()}")
            self.seen.append(line.rstrip("\n"))
            match = re.search(pattern, line)
            if match:
                return match

    def at_menu(self):
        self.send("expect WHICH WOULD YOU LIKE TO LEARN?", "screen")
        self.read_until(r"^--- screen")

    def play_problems(self, count=10):
        """A set of addition problems, every answer right; the set saves as it ends."""
        self.send("key +", "key 2", "key 1")
        for done in range(1, count + 1):
            a, sign, b = self.read_until(r'^@big 30 80 1 "\s*(\d+) (.) (\d+) ="').groups()
            self.send(f"type {int(a) + int(b)}", "key RETURN")
        self.send("key SPACE", "key ESC", "key Y", "expect PLEASE CHOOSE ONE OF THE FOLLOWING",
                  "key ESC", "expect WHICH WOULD YOU LIKE TO LEARN?")
        self.read_until(r"^@write HISTORY\.CSV")

    def quit(self):
        self.send("quit")
        try:
            out, err = self.proc.communicate(timeout=TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out, err = self.proc.communicate()
        self.seen += out.splitlines()
        return self.proc.returncode, err


def run_once(data, server_url, pupil, code, script=""):
    done = subprocess.run(
        [BINARY, "--headless", "--data-dir", data, "--script", "-", "--server", server_url,
         "--class", "3B", "--child", pupil, "--code", code],
        input=script, capture_output=True, text=True, timeout=TIMEOUT_S)
    return done.returncode, done.stderr


def answers_reach_the_server(server, root, ann):
    device = Device(os.path.join(root, "first"), server.url, "ANN", ann)
    device.play_problems()
    status, err = device.quit()
    check("a run on the server's disks ends", status == 0, err)
    plusdat = server.pupil_file("ANN", ann, "disk1", "Plusdat")
    check("the ten answers are on the server", rights(plusdat) == 10, str(rights(plusdat)))
    check("with their history line", len(history(server, "ANN", ann)) == 1)


def second_device_refused(server, root, ann):
    first = Device(os.path.join(root, "first"), server.url, "ANN", ann)
    first.at_menu()
    status, err = run_once(os.path.join(root, "second"), server.url, "ANN", ann)
    check("a second device: exit status 3", status == 3, f"{status} {err!r}")
    check("a second device: told in one line", err == f"calculia: {BUSY}\n", repr(err))
    status, err = first.quit()
    check("the first device ends", status == 0, err)
    status, err = run_once(os.path.join(root, "second"), server.url, "ANN", ann,
                           "expect WHICH WOULD YOU LIKE TO LEARN?\n")
    check("once the first ends, the second plays", status == 0, f"{status} {err!r}")


def bad_sign_in(server, root, ann):
    for pupil, code, why in (("ANN", "0000" if ann != "0000" else "1111", "wrong sign-in code"),
                             ("NOBODY", ann, "has no pupil named NOBODY")):
        status, err = run_once(os.path.join(root, "bad"), server.url, pupil, code)
        check(f"{pupil} {code}: exit status 2", status == 2, f"{status} {err!r}")
        check(f"{pupil} {code}: told why", why in err, repr(err))


def play_on_while_the_server_is_stopped(server, root, ann):
    before = rights(server.pupil_file("ANN", ann, "disk1", "Plusdat"))
    device = Device(os.path.join(root, "first"), server.url, "ANN", ann)
    device.at_menu()
    server.stop()
    device.play_problems()
    check("told the server cannot be reached", AWAY in device.seen)
    device.play_problems()
    server = Server(server.data, server.port)
    # The device finds the server again by itself, while the child stays on the menu.
    deadline = time.monotonic() + TIMEOUT_S
    after = before
    while after != before + 20 and time.monotonic() < deadline:
        time.sleep(0.2)
        after = rights(server.pupil_file("ANN", ann, "disk1", "Plusdat"))
    check("the answers arrive once the server is back", after == before + 20,
          f"{after} != {before} + 20")
    status, err = device.quit()
    told = [line for line in device.seen if line == AWAY]
    check("play goes on with the server stopped", status == 0, err)
    check("told once", len(told) == 1, str(told))
    return server


def offline_device_while_another_plays(server, root, ben):
    # The first device has played BEN once, so it has a copy to play on without the server.
    status, err = run_once(os.path.join(root, "first"), server.url, "BEN", ben,
                           "expect WHICH WOULD YOU LIKE TO LEARN?\n")
    check("BEN's first run", status == 0, err)
    port = server.port
    server.stop()
    offline = Device(os.path.join(root, "first"), server.url, "BEN", ben)
    offline.play_problems()
    server = Server(server.data, port)
    other = Device(os.path.join(root, "second"), server.url, "BEN", ben)
    other.play_problems()
    other.play_problems()
    status, err = offline.quit()  # sends its set while the other device holds BEN
    check("the offline device ends", status == 0, err)
    check("the offline device was told it played on here", AWAY in offline.seen)
    other.play_problems()
    status, err = other.quit()
    check("the other device ends", status == 0, err)
    plusdat = server.pupil_file("BEN", ben, "disk1", "Plusdat")
    check("no answer of either device is lost", rights(plusdat) == 40, str(rights(plusdat)))
    lines = history(server, "BEN", ben)
    check("the history lines of both devices", len(lines) == 4, "\n".join(lines))
    return server


def main():
    with tempfile.TemporaryDirectory(prefix="calculia remote ") as root:
        data = os.path.join(root, "server data")
        classroom(data, "add-class", "3B")
        ann = classroom(data, "add-pupil", "3B", "ANN").strip()
        ben = classroom(data, "add-pupil", "3B", "BEN").strip()
        server = Server(data)
        try:
            answers_reach_the_server(server, root, ann)
            second_device_refused(server, root, ann)
            bad_sign_in(server, root, ann)
            server = play_on_while_the_server_is_stopped(server, root, ann)
            server = offline_device_while_another_plays(server, root, ben)
        finally:
            server.stop()
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
