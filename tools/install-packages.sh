#!/usr/bin/env bash
# Installs whatever is missing of the named groups of packages.txt: install-packages.sh play [test] [check].
# Without apt it only says what is needed; without root rights, what to run as root.
set -euo pipefail
list="$(dirname "$(readlink -f "$0")")/../packages.txt"
read -r -d '' -a packages < <(awk -v wanted=" $* " '
    /^\[.*\]/ { group = substr($1, 2, length($1) - 2); next }
    index(wanted, " " group " ") { sub(/#.*/, ""); print }' "$list") || true
((${#packages[@]} > 0)) || { echo "packages.txt has no group named: $*" >&2; exit 2; }

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "There is no apt here. The game needs the equivalents of these Debian packages:" >&2
    echo "  ${packages[*]}" >&2
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
((${#missing[@]} > 0)) || exit 0

as_root=()
if ((EUID != 0)); then
    as_root=(sudo)
    if ! command -v sudo >/dev/null || ! sudo -v 2>/dev/null; then
        echo "Installing the missing packages needs root rights, which sudo cannot give here. As root, run:" >&2
        echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq || echo "The package lists could not be refreshed; trying with the old ones." >&2
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
