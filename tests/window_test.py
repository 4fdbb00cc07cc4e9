#!/usr/bin/env python3
"""Plays the real program in a real window with real mouse events. Under an X server: window_test.py GAME PLAYTEST

The deal is random, so the script sees the board as a player does, through screenshots. Where the controls are it
learns from the playtest tool, which follows the same route on a screen of the same size.
"""

import contextlib
import json
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

GAME, PLAYTEST = (Path(program).resolve() for program in sys.argv[1:])
PANEL, SCENE_CHANGE = 0.7, 2.2
# Every program the test starts, each in a group of its own with whatever it starts, as SDL does to show a box: all
# are ended, whatever happens, before their data folder goes.
STARTED = []
# A build with the sanitizers still fails on a leak of the game's own, but not on one of the system's libraries.
LEAKS = {"LSAN_OPTIONS": "suppressions=%s:print_suppressions=0"
                         % (Path(__file__).resolve().parent / "leak_suppressions.txt")}


def output(*command, **options):
    return subprocess.run(list(map(str, command)), stdout=subprocess.PIPE, check=True, **options).stdout


def start(*command, **options):
    STARTED.append(subprocess.Popen(list(map(str, command)), start_new_session=True, **options))
    return STARTED[-1]


def until(what, condition, seconds=20):
    deadline = time.monotonic() + seconds
    while not (result := condition()):
        if time.monotonic() > deadline:
            sys.exit(f"window test: gave up waiting for {what}")
        time.sleep(0.05)
    return result


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.pixels = width, height, rgb

    @staticmethod
    def from_ppm(ppm):
        _, size, _, rgb = ppm.split(b"\n", 3)
        return Picture(*map(int, size.split()), rgb)

    @staticmethod
    def from_xwd(dump):
        """A window dump ends with its pixels, four bytes to each: blue, green, red and a spare."""
        width, height = struct.unpack_from(">II", dump, 16)
        pixels, rgb = dump[-4 * width * height:], bytearray(3 * width * height)
        for channel in range(3):
            rgb[channel::3] = pixels[2 - channel::4]
        return Picture(width, height, rgb)

    def sample(self, rect, count=12):
        """A grid of pixel channels from the middle of a rectangle."""
        left, top, right, bottom = rect
        shares = [0.2 + 0.6 * step / (count - 1) for step in range(count)]
        offsets = [3 * (int(top + (bottom - top) * v) * self.width + int(left + (right - left) * u))
                   for v in shares for u in shares]
        return [channel for offset in offsets for channel in self.pixels[offset:offset + 3]]


def difference(one, other):
    return sum(abs(a - b) for a, b in zip(one, other)) / len(one)


class Guide:
    """The same game without a window."""

    def __init__(self, size, folder):
        self.shot = folder / "guide.png"
        self.process = start(PLAYTEST, "--screen", "%dx%d" % size, "--language", "english", "--data", folder / "guide",
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=os.environ | LEAKS)

    def run(self, command):
        print(command, file=self.process.stdin, flush=True)
        answer = json.loads(self.process.stdout.readline())
        assert answer["ok"], (command, answer)
        return answer

    def rects(self):
        return {entry["path"]: entry["rect"] for entry in self.run("look")["objects"] if "rect" in entry}

    def rect(self, ending):
        return [rect for path, rect in self.rects().items() if path.endswith("/" + ending)][-1]

    def picture(self):
        self.run(f"shot {self.shot}")
        return Picture.from_ppm(output("pngtopnm", self.shot))


class Game:
    def __init__(self, folder):
        self.folder = folder
        self.settings = {"XDG_DATA_HOME": str(folder), "LANGUAGE": "en", "SDL_AUDIODRIVER": "none"} | LEAKS
        self.process = start(GAME, env=os.environ | self.settings, cwd=folder, stderr=subprocess.PIPE)
        search = ["xdotool", "search", "--sync", "--onlyvisible", "--pid", self.process.pid]
        self.window = int(output(*search, timeout=30).split()[0])
        first = self.picture()
        self.size = (first.width, first.height)
        self.guide = Guide(self.size, folder)
        self.guide.run("wait 6")

    def picture(self):
        return Picture.from_xwd(output("xwd", "-silent", "-nobdrs", "-id", self.window))

    def mouse(self, rect, *actions):
        centre = [round((rect[0] + rect[2]) / 2), round((rect[1] + rect[3]) / 2)]
        output("xdotool", "mousemove", "--window", self.window, *centre, *actions)

    def await_look_of(self, name, rect=None, scale=1, shift=0):
        """Waits until the window shows that object as the guide does."""
        rect = rect or self.guide.rect(name)
        expected = self.guide.picture().sample(rect)
        there = [rect[0] * scale + shift, rect[1] * scale, rect[2] * scale + shift, rect[3] * scale]
        until(name, lambda: difference(self.picture().sample(there), expected) < (8 if scale == 1 else 20))

    def tap(self, name, seconds=PANEL):
        self.await_look_of(name)
        self.mouse(self.guide.rect(name), "click", 1)
        self.guide.run(f"tap {name}")
        self.guide.run(f"wait {seconds}")
        time.sleep(seconds)

    def back(self):
        output("xdotool", "windowfocus", "--sync", self.window, "key", "Escape")
        self.guide.run("back")
        self.guide.run(f"wait {PANEL}")


def check_window_changes(game):
    width, height = game.size
    output("xdotool", "windowsize", "--sync", game.window, width, height // 2)
    game.await_look_of("but_play", scale=0.5, shift=width / 4)
    assert max(game.picture().sample([0, 0, width / 4, height / 2])) == 0, "the bars are black"
    output("xdotool", "windowsize", "--sync", game.window, width, height)
    output("xdotool", "windowunmap", "--sync", game.window, "windowmap", "--sync", game.window)
    game.await_look_of("but_play")


def match_a_pair(game):
    """Learns a pair from the hint button, which makes it blink, and then matches it with two clicks."""
    game.await_look_of("hint_but")
    tiles = [rect for path, rect in game.guide.rects().items() if path.split("/")[-1].startswith("tile_")]
    near = (tiles[0][2] - tiles[0][0]) / 4
    tops = [rect for index, rect in enumerate(tiles)
            if all(max(abs(rect[0] - later[0]), abs(rect[1] - later[1])) >= near for later in tiles[index + 1:])]
    # No neighbour ever covers the upper left quarter of a stack's top tile.
    quarters = [[left, top, (left + right) / 2, (top + bottom) / 2] for left, top, right, bottom in tops]
    full = game.picture()

    def changed(least):
        now = game.picture()
        ranked = sorted((difference(now.sample(rect), full.sample(rect)), rect) for rect in quarters)
        return sorted(rect for amount, rect in ranked[-2:] if amount > least)

    game.mouse(game.guide.rect("hint_but"), "click", 1)
    pair = until("a blinking pair", lambda: len(seen := changed(12)) == 2 and seen)

    # Selecting another tile ends the hint, and three corners of the wall are sure to offer a free one.
    corners = [quarters[tops.index(tiles[index])] for index in (143, 116, 124)]
    game.mouse(next(corner for corner in corners if corner not in pair), "click", "--repeat", 2, "--delay", 200, 1)
    time.sleep(0.3)
    until("the hint to end", lambda: not changed(1))
    for rect in pair:
        game.mouse(rect, "click", 1, "sleep", 0.1)
    time.sleep(2.5)
    until("the pair to have gone", lambda: changed(6) == pair)


def check_wheel_and_drag(game):
    middle = [0, 0, *game.size]
    board = [game.size[0] * 0.3, game.size[1] * 0.2, game.size[0] * 0.7, game.size[1] * 0.8]
    fitted = game.picture().sample(board)
    for command in ("touch 0 9 300", "touch 1 99 300", "wait 0.1", "lift 0", "lift 1", "wait 0.1"):
        game.guide.run(command)
    drag = ["mousedown", 1, *["sleep", 0.1, "mousemove_relative", 60, 0] * 3, "sleep", 0.1, "mouseup", 1]
    for gesture in (["click", "--repeat", 4, "--delay", 30, 4], drag):
        game.mouse(middle, *gesture)
        until("the board to move", lambda: difference(game.picture().sample(board), fitted) > 15)
        game.await_look_of("but_pan")
        game.mouse(game.guide.rect("but_pan"), "click", 1)
        until("the board to be back", lambda: difference(game.picture().sample(board), fitted) < 1)


def check_second_copy(game, folder):
    """A second launch on the same folder says so in a box of the system's and leaves when it is closed."""
    second = start(GAME, env=os.environ | game.settings, cwd=folder, stderr=subprocess.PIPE)
    def boxes():
        tree = output("xwininfo", "-root", "-tree", text=True).splitlines()
        named = [int(line.split()[0], 16) for line in tree if '"Tovaly Mahjong"' in line]
        return [window for window in named if window != game.window]
    box = until("the box", boxes)[0]
    time.sleep(0.5)
    assert second.poll() is None, "it waits for the box to be closed"
    output("xdotool", "windowfocus", "--sync", box, "key", "Return")
    _, complaint = second.communicate(timeout=20)
    assert second.returncode == 1 and b"already running" in complaint, (second.returncode, complaint)


def check_startup_error(folder):
    """A display that the game cannot draw on stops it at launch, and a player who started it from a menu learns why
    in a box of the system's as well as on the terminal; the game leaves once the box is closed."""
    server = start("Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x8", "-nolisten", "tcp",
                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = {"DISPLAY": ":" + server.stdout.readline().decode().strip()}
    game = start(GAME, env=os.environ | display | LEAKS | {"XDG_DATA_HOME": str(folder)}, cwd=folder,
                 stderr=subprocess.PIPE)
    def boxes():
        tree = output("xwininfo", "-root", "-tree", text=True, env=os.environ | display).splitlines()
        return [int(line.split()[0], 16) for line in tree if '"Tovaly Mahjong"' in line]
    box = until("the box", boxes)[0]
    time.sleep(0.5)
    assert game.poll() is None, "it waits for the box to be closed"
    output("xdotool", "windowfocus", "--sync", box, "key", "Return", env=os.environ | display)
    _, complaint = game.communicate(timeout=20)
    assert game.returncode == 1 and complaint.startswith(b"tovaly-mahjong: cannot open a window"), \
        (game.returncode, complaint)
    server.kill()
    server.wait()


def play(game):
    game.await_look_of("but_play")
    check_second_copy(game, game.folder)
    check_window_changes(game)
    game.tap("but_play", SCENE_CHANGE)
    game.tap("Classic/button", SCENE_CHANGE)
    game.tap("r_arrow")
    game.tap("the_wall", SCENE_CHANGE)
    match_a_pair(game)
    check_wheel_and_drag(game)
    game.tap("but_exit")
    # A run's first minutes bring no interstitial: the first return to the title shows its promotion dialog alone.
    game.tap("but_confirm", SCENE_CHANGE)
    game.tap("but_negate")
    game.back()
    game.tap("but_confirm")
    _, complaints = game.process.communicate(timeout=20)
    assert game.process.returncode == 0 and not complaints, (game.process.returncode, complaints)


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("window test: stopped"))
    with tempfile.TemporaryDirectory() as folder:
        no_display = {name: value for name, value in os.environ.items() if "DISPLAY" not in name}
        refusal = subprocess.run([GAME], env=no_display | {"XDG_DATA_HOME": folder} | LEAKS,
                                 stderr=subprocess.PIPE, text=True, timeout=20)
        assert refusal.returncode == 1 and refusal.stderr.count("\n") == 1, refusal
        check_startup_error(Path(folder))

        try:
            play(Game(Path(folder)))
        finally:
            for process in STARTED:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(process.pid, signal.SIGKILL)
                process.communicate()
    print("window test: passed")


if __name__ == "__main__":
    main()
