#!/usr/bin/env bash
# For root: runs a command in this checkout as the ordinary user "player", made if missing:
#   as-player.sh [--scratch FOLDER]... COMMAND...
# Root reads every file, so a test of who may read or write what proves something only when run like this too.
# The command runs in a mount namespace of its own, in which each scratch folder of the checkout is an empty one that
# the player may write, and a folder on the way to the checkout that is closed to the player, as a home of mode 700
# is, is replaced by an open one holding just the way on. The player sees the same files, and nothing changes outside.
set -euo pipefail
((EUID == 0)) || { echo "as-player.sh is for root; an ordinary user can run the command itself" >&2; exit 2; }
scratch=()
while [[ ${1-} == --scratch ]]; do
    scratch+=("$(realpath -m "$2")")
    shift 2
done
(($# > 0)) || { echo "usage: as-player.sh [--scratch FOLDER]... COMMAND..." >&2; exit 2; }

user=player
id -u "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
checkout=$(pwd -P)

closed="" way=""
IFS=/ read -r -a folders <<<"${checkout#/}"
for folder in "${folders[@]}"; do
    way+="/$folder"
    runuser -u "$user" -- test -x "$way" || { closed=$way; break; }
done

# shellcheck disable=SC2016 # the script in quotes expands its own arguments
exec unshare --mount --propagation private bash -euo pipefail -c '
    umask 022
    checkout=$1 closed=$2 user=$3 count=$4
    shift 4
    scratch=("${@:1:count}")
    shift "$count"
    if [[ -n $closed ]]; then
        kept=$(mktemp -d)
        mount --bind "$checkout" "$kept"
        mount -t tmpfs -o mode=755 open "$closed"
        mkdir -p "$checkout"
        mount --bind "$kept" "$checkout"
        umount "$kept"
        rmdir "$kept"
    fi
    for folder in "${scratch[@]}"; do
        mkdir -p "$folder"
        mount -t tmpfs -o "mode=755,uid=$(id -u "$user"),gid=$(id -g "$user")" scratch "$folder"
    done
    cd "$checkout"
    exec runuser -u "$user" -- "$@"' \
    as-player "$checkout" "$closed" "$user" "${#scratch[@]}" "${scratch[@]}" env -i PATH="$PATH" HOME="$home" USER="$user" \
    LOGNAME="$user" "$@"
