#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

tools/install-packages.sh play
cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release --target tovaly-mahjong
exec build/release/tovaly-mahjong
