#!/usr/bin/env python3
"""Floods the game's window with input faster than anyone could give it, then measures how soon after the flood the
game is at rest, and what it holds in memory before and after; the same for the floor. Prints rows of the table that
compare.py begins. Run under an X server, in the build folder: storm.py [FLOODS [SECONDS]]

The input is sent through the X server's test extension, as from a real mouse and keyboard: clicks, drags, turns of
the wheel and Escape, at random places in the window. A warm-up flood first takes the game through its screens, so
that what they load is in memory before it is measured. The game is at rest once it has taken in all the input that
waited, which it reports, and its processor time has fallen to the level that it keeps on the screen where the flood
left it; a screen that draws every frame keeps a high one.
"""

import ctypes
import os
import random
import subprocess
import sys
import tempfile
import threading
import time

EVENTS_PER_SECOND = 4000
WARM_UP_SECONDS = 15
BUCKET = 0.05  # Seconds of each share of processor time looked at after a flood.
# Once the game has taken in the last of a flood it is watched for this long while what that set off comes to its end,
# and then for as long again while it shows the level that it keeps at rest.
SETTLING_SECONDS = 3
LEVEL_SECONDS = 3
LONGEST_WAIT = 150


class Display:
    """The X server's test extension, through which input is sent as from real devices."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        for name in ("XTestFakeButtonEvent", "XTestFakeKeyEvent"):
            getattr(self.xtst, name).argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.connection = self.x11.XOpenDisplay(None)
        if not self.connection:
            sys.exit("storm: no X server")
        self.escape = self.x11.XKeysymToKeycode(self.connection, self.x11.XStringToKeysym(b"Escape"))

    def move(self, point):
        self.xtst.XTestFakeMotionEvent(self.connection, -1, *point, 0)

    def button(self, number, down):
        self.xtst.XTestFakeButtonEvent(self.connection, number, down, 0)

    def key(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.connection, code, down, 0)

    def sync(self):
        self.x11.XSync(self.connection, 0)


class Program:
    """A program in its window, with a data folder of its own, whose processor time and memory can be read."""

    def __init__(self, command, folder):
        settings = {"XDG_DATA_HOME": folder, "SDL_AUDIODRIVER": "dummy", "LANGUAGE": "en", "BROWSER": "true"}
        self.process = subprocess.Popen(command, env=os.environ | settings, cwd=os.getcwd(),
                                        stdout=subprocess.PIPE, text=True)
        self.idle_since = 0.0  # On the monotonic clock; the floor never reports, as it never keeps anything waiting.
        threading.Thread(target=self._listen, daemon=True).start()
        search = ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid)]
        window = subprocess.run(search, stdout=subprocess.PIPE, text=True, timeout=30, check=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], stdout=subprocess.PIPE,
                               text=True, check=True).stdout
        place = dict(line.split("=") for line in shape.split())
        self.left, self.top, self.width, self.height = (int(place[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def _listen(self):
        """Follows the game's reports of whether its input has been taken in whole."""
        for line in self.process.stdout:
            name, value = line.split()
            if name in ("idle", "busy"):
                self.idle_since = float(value) if name == "idle" else None

    def seconds_of_processor(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def resident_megabytes(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        return 0

    def end(self):
        # SDL turns a request to terminate into a quit, which the game ignores while it is flooded.
        self.process.kill()
        self.process.wait()


def flood(display, program, seconds, chance):
    """Sends mixed input at EVENTS_PER_SECOND for `seconds`. Returns how many events it sent, and when it ended."""
    def anywhere():
        return (program.left + chance.randrange(program.width), program.top + chance.randrange(program.height))

    sent = 0
    start = time.monotonic()
    while (elapsed := time.monotonic() - start) < seconds:
        while sent < elapsed * EVENTS_PER_SECOND:
            kind = chance.random()
            if kind < 0.5:
                display.move(anywhere())
                display.button(1, True)
                display.button(1, False)
                sent += 3
            elif kind < 0.8:
                display.move(anywhere())
                display.button(1, True)
                for _ in range(5):
                    display.move(anywhere())
                display.button(1, False)
                sent += 8
            elif kind < 0.97:
                notch = chance.choice((4, 5))
                display.button(notch, True)
                display.button(notch, False)
                sent += 2
            else:
                display.key(display.escape, True)
                display.key(display.escape, False)
                sent += 2
        display.sync()
        time.sleep(0.01)
    display.sync()
    return sent, time.monotonic()


def watch(program, flood_end):
    """After a flood: the seconds until the game has taken in all that waited, and until its processor time has also
    fallen to the level that it then keeps; and that level, in percent of a core."""
    shares = []
    then, before = time.monotonic(), program.seconds_of_processor()
    while then - flood_end < LONGEST_WAIT:
        idle_since = program.idle_since
        if idle_since is not None and then - max(idle_since, flood_end) > SETTLING_SECONDS + LEVEL_SECONDS:
            break
        time.sleep(BUCKET)
        now, at = program.seconds_of_processor(), time.monotonic()
        shares.append((at - flood_end, 100 * (now - before) / (at - then)))
        before, then = now, at
    caught_up = LONGEST_WAIT if idle_since is None else max(0.0, idle_since - flood_end)
    # At rest a screen may still draw now and then, when a clock ticks: the level is its busiest moment.
    level = max(share for _, share in shares[-round(LEVEL_SECONDS / BUCKET):])
    busy = [end for end, share in shares if share > level * 1.5 + 10]
    return {"rest": max([caught_up] + busy), "caught_up": caught_up, "level": level}


def measure(command, floods, seconds, display):
    """After each of `floods` floods of `seconds`, the time to rest and the level; and the memory before and after."""
    with tempfile.TemporaryDirectory() as folder:
        # A player's first launch on a display finds out what its OpenGL is like for the launches after it.
        subprocess.run([command[0], "first-frame"], env=os.environ | {"XDG_DATA_HOME": folder},
                       stdout=subprocess.DEVNULL, check=True)
        time.sleep(2)
        program = Program(command, folder)
        chance = random.Random(1)
        time.sleep(6)
        watch(program, flood(display, program, WARM_UP_SECONDS, chance)[1])
        figures = {"before": program.resident_megabytes(), "events": 0, "rests": []}
        for _ in range(floods):
            events, end = flood(display, program, seconds, chance)
            figures["events"] += events
            figures["rests"].append(watch(program, end))
        figures["after"] = program.resident_megabytes()
        program.end()
        return figures


def main():
    floods = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    display = Display()
    game = measure(["./bench-game", "storm"], floods, seconds, display)
    floor = measure(["./bench-floor", "storm"], floods, seconds, display)
    rest, floor_rest = (max(after["rest"] for after in figures["rests"]) for figures in (game, floor))
    caught_up = max(after["caught_up"] for after in game["rests"])
    # Each time is the end of the share of processor time in which the game was last seen busy.
    print(f"| at rest after each of {floods} floods of {seconds:.0f} s, {game['events']} clicks, drags, wheel turns "
          f"and Escapes in all | {rest:.2f} s, the input taken in after {caught_up:.2f} s | {floor_rest:.2f} s "
          f"| within 0.5 s | {'yes' if round(rest, 2) <= 0.5 else 'no'} |")
    # A few megabytes come and go with the pictures of the screens that the game happens to be on.
    growth = game["after"] - game["before"]
    print(f"| resident memory before and after the floods | {game['before']:.1f} to {game['after']:.1f} MB "
          f"| {floor['before']:.1f} to {floor['after']:.1f} MB | flat | {'yes' if growth < 5 else 'no'} |")
    each = ", ".join(f"{after['rest']:.2f} s at {after['level']:.0f} %" for after in game["rests"])
    print(f"storm: the game was at rest after each flood in {each} of a core", file=sys.stderr)


if __name__ == "__main__":
    main()
