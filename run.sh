#!/usr/bin/env bash
# Installs what is missing, builds the game and its playtest and screenshot tools, and starts the game.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

tools/install-packages.sh play
cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release --target tovaly-mahjong playtest screenshots
exec build/release/tovaly-mahjong
