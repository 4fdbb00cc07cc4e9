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
    # A rule without a password is asked first: "sudo -v" wants a password wherever any rule of the user needs one,
    # even beside a rule that needs none. A password is asked only where one can be typed.
    if ! command -v sudo >/dev/null || ! { sudo -n true 2>/dev/null || { [[ -t 0 ]] && sudo -v; }; }; then
        echo "Installing the missing packages needs root rights, which sudo cannot give here. As root, run:" >&2
        echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq || echo "The package lists could not be refreshed; trying with the old ones." >&2

# Shows apt's summary (how many packages, how much to download) and the progress in steps of a fifth; dpkg's own
# lines go to a log that is shown only if the install fails.
log=$(mktemp)
status=0
# apt's status goes to a descriptor of its own (a maintainer script that writes to standard output fails where the
# status shares it), opened beside apt since sudo closes every other.
# shellcheck disable=SC2016 # the script in quotes expands its own arguments
"${as_root[@]}" sh -c 'export DEBIAN_FRONTEND=noninteractive; exec apt-get "$@" 3>&1' apt-get install -y -q \
    --no-install-recommends -o Dpkg::Use-Pty=0 -o APT::Status-Fd=3 "${missing[@]}" </dev/null 2>&1 |
    awk -v logfile="$log" '
    /^(dlstatus|pmstatus):/ {
        split($0, field, ":")
        stage = field[1] == "dlstatus" ? "downloaded" : "installed"
        for (percent = field[3]; percent >= shown[stage] + 20; shown[stage] += 20)
            printf "  %s %d %%\n", stage, shown[stage] + 20
        fflush()
        next
    }
    / newly installed, |^Need to get |^After this operation/ { print; fflush() }
    { print > logfile }' || status=$?
if ((status != 0)); then
    echo "apt-get could not install them. What it said last, of all that $log holds:" >&2
    tail -n 20 "$log" >&2
    exit "$status"
fi
rm -f "$log"
echo "Installed."
