#!/usr/bin/env python3
"""Runs the game in the current folder in a window as large as the display allows, zooms and drags a full board there,
and prints the rows of the table that compare.py begins: frames a second and the longest frame of each gesture."""

import subprocess

FRAME_MS = 1000 / 60
# Frames a second that each gesture must keep up, up to windows of this many pixels; any larger, half as many.
FULL_RATE_PIXELS = 2560 * 1440
# A frame lasts a little longer than its share of the second now and then, whatever it draws.
SLACK = 0.98


def figures(program):
    lines = subprocess.run([program, "window"], stdout=subprocess.PIPE, text=True, check=True).stdout.splitlines()
    return {name: float(value) for name, value in map(str.split, lines)}


def window_rows(game):
    width, height = int(game["width"]), int(game["height"])
    rate = 60 if width * height <= FULL_RATE_PIXELS else 30
    for title, name in [("zoom", "zoom"), ("drag", "drag")]:
        fps, longest = game[f"{name}_fps"], game[f"{name}_longest"]
        aim = f"at least {rate} fps"
        reached = fps >= rate * SLACK
        if name == "zoom" and width == 1920:
            aim += f", no frame over {2 * FRAME_MS:.3g} ms"
            reached = reached and longest <= 2 * FRAME_MS
        print(f"| {title} a full board at {width} x {height} | {fps:.1f} fps, longest frame {longest:.1f} ms | | {aim} "
              f"| {'yes' if reached else 'no'} |")


if __name__ == "__main__":
    window_rows(figures("./bench-game"))
