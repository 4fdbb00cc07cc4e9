#!/usr/bin/env python3
"""Runs the game and its two floors in the current folder, and prints their figures side by side."""

import statistics
import subprocess
import sys
import time

FRAME_MS = 1000 / 60
LAUNCHES = 21


def launch_time(program):
    start = time.perf_counter()
    with subprocess.Popen([program, "first-frame"], stdout=subprocess.PIPE) as process:
        process.stdout.readline()
        return (time.perf_counter() - start) * 1000


def figures(program, *arguments):
    lines = subprocess.run([program, *arguments], stdout=subprocess.PIPE, text=True, check=True).stdout.splitlines()
    return {name: float(value) for name, value in map(str.split, lines)}


REST_SCREENS = [("title", "title"), ("mode menu", "mode_menu"), ("level menu", "level_menu"), ("a board", "board"),
                ("a board, with the sound off", "board_silent"), ("memory", "memory")]


def rest_rows(game, floor):
    """The processor's share on each screen left untouched, beside the floor's while it draws."""
    for title, name in REST_SCREENS:
        share = game[f"rest_{name}"]
        ratio = share / floor["rest"]
        print(f"| CPU at rest: {title} | {share:.1f} % ({ratio:.3f} x) | {floor['rest']:.1f} % | at most 0.05 x "
              f"| {'yes' if ratio <= 0.05 else 'no'} |")


RATIO_ROWS = [("launch to first frame", "launch", "ms", 1.25),
              ("drawing a full board with its HUD", "draw", "ms", 1.5),
              ("peak memory after every screen", "memory", "MB", 1.5)]


def ratio_rows(game, floor):
    """The game's figures as shares of the floor's, each against its aim."""
    for title, name, unit, most in RATIO_ROWS:
        ratio = game[name] / floor[name]
        print(f"| {title} | {game[name]:.1f} {unit} ({ratio:.2f} x) | {floor[name]:.1f} {unit} "
              f"| at most {most} x | {'yes' if ratio <= most else 'no'} |")


def software_rows(game, floor, software):
    """The game's own figures against the floor, which loads a software OpenGL, and beside a floor drawn in software."""
    memory, launch = game["memory"], game["launch"]
    print(f"| peak memory after every screen, in all | {memory:.1f} MB ({memory / floor['memory']:.2f} x) "
          f"| {floor['memory']:.1f} MB | at most 0.6 x and 60 MB "
          f"| {'yes' if memory <= 0.6 * floor['memory'] and memory <= 60 else 'no'} |")
    print(f"| threads after every screen | {game['threads']:.0f} | {floor['threads']:.0f} | at most 6 "
          f"| {'yes' if game['threads'] <= 6 else 'no'} |")
    print(f"| launch to first frame, in all | {launch:.1f} ms ({launch / floor['launch']:.2f} x) "
          f"| {floor['launch']:.1f} ms | at most 0.7 x | {'yes' if launch <= 0.7 * floor['launch'] else 'no'} |")
    # No aim: these show what drawing in software costs the game beyond a bare program that does the same.
    for title, name, unit, _ in RATIO_ROWS:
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
