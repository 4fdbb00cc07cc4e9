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

# The mounts are made in a namespace of their own and kept from the rest of the system. Where / is a mount point, as on
# any system booted on it, every mount is made private at once. Where it is not, as in a chroot, the mount that holds /
# lies outside and cannot be changed from here: the mounts that can be seen are made private one by one, and the one
# that holds / must be known to share nothing already, from what process 1 sees of it: a mount's number is unique on
# the system, so process 1 sees it only where it is in the same namespace.
# shellcheck disable=SC2016 # the script in quotes expands its own arguments
script='
    umask 022
    each=$1 checkout=$2 closed=$3 user=$4 count=$5
    shift 5
    scratch=("${@:1:count}")
    shift "$count"
    if [[ $each == each ]]; then
        while read -r point; do
            mount --make-private "$(printf "%b" "$point")"
        done < <(awk "{ print \$5 }" /proc/self/mountinfo)
    fi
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
    exec runuser -u "$user" -- "$@"'
arguments=("$checkout" "$closed" "$user" "${#scratch[@]}" "${scratch[@]}"
    env -i PATH="$PATH" HOME="$home" USER="$user" LOGNAME="$user" "$@")
if awk '$5 == "/" { found = 1 } END { exit !found }' /proc/self/mountinfo; then
    exec unshare --mount --propagation private bash -euo pipefail -c "$script" as-player all "${arguments[@]}"
fi
exec {root}</
holder=$(awk '$1 == "mnt_id:" { print $2 }' "/proc/$$/fdinfo/$root")
exec {root}<&-
if ! awk -v id="$holder" '$1 == id { found = 1; for (i = 7; $i != "-"; ++i) shared = shared || $i ~ /^shared:/ }
        END { exit !(found && !shared) }' /proc/1/mountinfo; then
    echo "as-player.sh: / is not a mount point here, and the mount that holds it may be shared with the system" \
        "outside, where what this mounts would show too. Bind the chroot's folder onto itself" \
        "(mount --rbind DIR DIR) before entering it." >&2
    exit 1
fi
exec unshare --mount --propagation unchanged bash -euo pipefail -c "$script" as-player each "${arguments[@]}"
