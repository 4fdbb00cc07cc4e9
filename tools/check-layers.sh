#!/usr/bin/env bash
# Fails if a folder of src/ includes one that is not below it, or a library that belongs to platform/ alone.
set -euo pipefail
cd "$(dirname "$0")/../src"

layers=("engine" "platform sdk" "core layouts" "services ondevice" "ingame" "mahjong memory" "menus" "app")
below=""
status=0
for layer in "${layers[@]}"; do
    for folder in $layer; do
        allowed="$folder$below"
        [[ $folder != app ]] || allowed+="|platform|ondevice"
        if grep -rn '^#include "' "$folder" | grep -vE "#include \"($allowed)/"; then status=1; fi
        if [[ $folder != platform ]] && grep -rnE '^#include <(SDL|sqlite|curl)' "$folder"; then status=1; fi
    done
    for folder in $layer; do
        [[ $folder == platform || $folder == ondevice ]] || below+="|$folder"
    done
done
exit $status
