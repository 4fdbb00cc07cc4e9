#!/usr/bin/env bash
# Measures the game beside a bare SDL program, under Xvfb. It takes about seven minutes and wants a quiet machine.
# With the argument "rest" it measures only the screens at rest, in about three.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-packages.sh play test check
cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release --target bench >&2

XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
export XDG_DATA_HOME SDL_AUDIODRIVER=dummy
cd build/release
# The window takes four fifths of the display: 1280 x 720.
xvfb-run --auto-servernum --server-args "-screen 0 1600x900x24 -dpi 96 -noreset" python3 ../../bench/compare.py "$@"
[[ ${1:-} == rest ]] && exit
# A display of its own, on which nothing but the floods moves the pointer.
xvfb-run --auto-servernum --server-args "-screen 0 1600x900x24 -dpi 96 -noreset" python3 ../../bench/storm.py
# Windows of 1280 x 720 up to 3840 x 2160, four fifths of each display, where the board zooms and is dragged.
for display in 1600x900 2400x1350 3200x1800 4800x2700; do
    xvfb-run --auto-servernum --server-args "-screen 0 ${display}x24 -dpi 96 -noreset" python3 ../../bench/windows.py
done
