#!/usr/bin/env python3
"""Runs the game and its two floors in the current folder, and prints their figures side by side."""

import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

FRAME_MS = 1000 / 60
LAUNCHES = 21
FIRST_LAUNCHES = 11
SCREEN = "1600x900x24"  # as bench/run.sh's: a window of 1280 x 720


# What the game's record of the display says while the probe that a launch started is still at work.
PROBE_AT_WORK = "unusable: the probe ended before it could answer"


def launch_time(program, environment=None):
    start = time.perf_counter()
    with subprocess.Popen([program, "first-frame"], stdout=subprocess.PIPE, env=environment) as process:
        process.stdout.readline()
        return (time.perf_counter() - start) * 1000


def on_own_server(run):
    """Runs `run(environment, data)` on an X server of its own that nothing has used, with a data folder `data` that
    knows nothing, and returns what it returns."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN, "-dpi", "96", "-nolisten",
                               "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer, tempfile.TemporaryDirectory() as data:
        environment = os.environ | {"DISPLAY": ":" + answer.readline().strip(), "XDG_DATA_HOME": data}
        try:
            return run(environment, Path(data))
        finally:
            server.terminate()
            server.wait()


def first_launch():
    """The game's first launch on a display: a data folder that knows nothing, on an X server of its own. Returns the
    time to the first frame in milliseconds, and what the process holds two seconds later."""
    def run(environment, data):
        start = time.perf_counter()
        with subprocess.Popen(["./bench-game", "first-launch"], stdout=subprocess.PIPE, text=True,
                              env=environment) as game:
            game.stdout.readline()
            launch = (time.perf_counter() - start) * 1000
            held = {name: float(value) for name, value in map(str.split, game.stdout.read().splitlines())}
        # The probe that the launch started ends by itself, at the lowest priority, before the next launch. Its answer
        # is the record's last line.
        record = data / "tovaly-mahjong" / "display"
        for _ in range(100):
            if record.is_file() and record.read_text().splitlines()[-1:] not in ([], [PROBE_AT_WORK]):
                break
            time.sleep(0.1)
        return launch, held
    return on_own_server(run)


def floor_first_frame():
    """The floor's first frame on an X server of its own, as the game's first launch gets."""
    return on_own_server(lambda environment, data: launch_time("./bench-floor", environment))


def first_launch_rows(floor):
    """The first launch on a display, beside the floor that loads a software OpenGL. The floor's first frame is
    measured as the game's first launch is, each launch on a server of its own, in turn with the game's."""
    launches, held, floor_launches = [], [], []
    for _ in range(FIRST_LAUNCHES):
        launch, holds = first_launch()
        launches.append(launch)
        held.append(holds)
        floor_launches.append(floor_first_frame())
    launch = statistics.median(launches)
    floor_launch = statistics.median(floor_launches)
    memory = max(each["memory"] for each in held)
    threads = max(each["threads"] for each in held)
    loaded = sum(each["opengl"] > 0 for each in held)
    print(f"| first launch on a display: launch to first frame, with a fresh data folder, beside the floor's, each on "
          f"an X server of its own | {launch:.1f} ms ({launch / floor_launch:.2f} x) | {floor_launch:.1f} ms "
          f"| at most 0.7 x | {'yes' if launch <= 0.7 * floor_launch else 'no'} |")
    print(f"| first launch on a display: peak memory | {memory:.1f} MB ({memory / floor['memory']:.2f} x) "
          f"| {floor['memory']:.1f} MB | at most 0.6 x and 60 MB "
          f"| {'yes' if memory <= 0.6 * floor['memory'] and memory <= 60 else 'no'} |")
    print(f"| first launch on a display: threads | {threads:.0f} | {floor['threads']:.0f} | at most 6 "
          f"| {'yes' if threads <= 6 else 'no'} |")
    print(f"| first launch on a display: launches that load OpenGL | {loaded} of {len(held)} | | none "
          f"| {'yes' if loaded == 0 else 'no'} |")


def figures(program, *arguments):
    lines = subprocess.run([program, *arguments], stdout=subprocess.PIPE, text=True, check=True).stdout.splitlines()
    return {name: float(value) for name, value in map(str.split, lines)}


# Each screen's aim: a share of the floor's while it draws, and for a board a share of a core as well.
REST_SCREENS = [("title", "title", None), ("mode menu", "mode_menu", None), ("level menu", "level_menu", None),
                ("a board", "board", 1.2), ("a board, with the sound off", "board_silent", 0.4),
                ("memory", "memory", None)]


def rest_rows(game, floor):
    """The processor's share on each screen left untouched, beside the floor's while it draws."""
    for title, name, most in REST_SCREENS:
        share = game[f"rest_{name}"]
        ratio = share / floor["rest"]
        aim = "at most 0.05 x" + (f" and {most} %" if most else "")
        reached = ratio <= 0.05 and (not most or share <= most)
        print(f"| CPU at rest: {title} | {share:.2f} % ({ratio:.3f} x) | {floor['rest']:.1f} % | {aim} "
              f"| {'yes' if reached else 'no'} |")
    print(f"| CPU at rest: waking 60 times a second and doing nothing else | {floor['pace']:.2f} % | | shown | |")


# The aim against the floor, and where the floor's software OpenGL alone holds about 50 MB and 30 threads, the aim
# that the game's own figures must meet in all.
RATIO_ROWS = [("launch to first frame", "launch", "ms", 1.25, lambda value, floor: value <= 0.7 * floor,
               "; in all, at most 0.7 x"),
              ("drawing a full board with its HUD", "draw", "ms", 1.5, lambda value, floor: True, ""),
              ("peak memory after every screen", "memory", "MB", 1.5,
               lambda value, floor: value <= 0.6 * floor and value <= 60, "; in all, at most 0.6 x and 60 MB")]


def ratio_rows(game, floor):
    """The game's figures as shares of the floor's, each against its aims."""
    for title, name, unit, most, in_all, said in RATIO_ROWS:
        ratio = game[name] / floor[name]
        reached = ratio <= most and in_all(game[name], floor[name])
        print(f"| {title} | {game[name]:.1f} {unit} ({ratio:.2f} x) | {floor[name]:.1f} {unit} "
              f"| at most {most} x{said} | {'yes' if reached else 'no'} |")


def software_rows(game, floor, software):
    """The game's threads against the floor, which loads a software OpenGL, and its figures beside a floor drawn in
    software."""
    print(f"| threads after every screen | {game['threads']:.0f} | {floor['threads']:.0f} | at most 6 "
          f"| {'yes' if game['threads'] <= 6 else 'no'} |")
    # No aim: these show what drawing in software costs the game beyond a bare program that does the same.
    for title, name, unit, *_ in RATIO_ROWS:
        print(f"| {title}, beside the floor in software | {game[name]:.1f} {unit} ({game[name] / software[name]:.2f} x) "
              f"| {software[name]:.1f} {unit} | shown | |")


def main():
    if sys.argv[1:] == ["rest"]:
        print("| measure | game | floor | aim | reached |\n|---|---|---|---|---|")
        rest_rows(figures("./bench-game", "rest"), figures("./bench-floor"))
        return
    programs = ["./bench-game", "./bench-floor", "./bench-floor-software"]
    launches = [[launch_time(program) for program in programs] for _ in range(LAUNCHES)]
    game, floor, software = map(figures, programs)
    game["launch"], floor["launch"], software["launch"] = map(statistics.median, zip(*launches))

    print("| measure | game | floor | aim | reached |\n|---|---|---|---|---|")
    ratio_rows(game, floor)
    software_rows(game, floor, software)
    first_launch_rows(floor)
    rest_rows(game, floor)
    for title, name, limit in [("slowest frame's logic during a match", "logic", FRAME_MS / 100),
                               ("longest frame in play, with game over and save", "longest_frame", 2 * FRAME_MS),
                               ("slowest scene load, with its first picture", "scene_load", 100)]:
        print(f"| {title} | {game[name]:.3g} ms | | under {limit:.3g} ms | {'yes' if game[name] < limit else 'no'} |")
    # The heap, most of it the graphics driver's, drifts by a few kilobytes either way.
    steady = game["object_growth"] <= 0 and game["heap_growth"] < game["heap"] / 1000
    print(f"| 200 round trips from title to board | {game['heap_growth']:+.0f} kB of {game['heap']:.0f} kB, "
          f"{game['object_growth']:+.0f} objects | | no growth | {'yes' if steady else 'no'} |")


if __name__ == "__main__":
    main()
