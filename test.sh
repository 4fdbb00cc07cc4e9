#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs the tests. Arguments go to CTest.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

tools/install-packages.sh play test
cmake --preset test --log-level=WARNING >/dev/null
cmake --build --preset test
status=0
ctest --preset test --parallel "$(nproc)" "$@" || status=$?

# CTest names the tests that were skipped but not why: each says so in its output, after GoogleTest's "Skipped".
log=build/test/Testing/Temporary/LastTest.log
[[ -f $log ]] && awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3 }
    / Skipped$/ && name != "" { reason = ""; reading = 1; next }
    reading && /^\[  SKIPPED \]/ {
        why[++count] = "  " name ": " (reason == "" ? "(it gives no reason)" : reason)
        reading = 0
        next
    }
    reading { reason = reason (reason == "" ? "" : " ") $0 }
    END {
        if (count > 0)
            print "Why the skipped tests did not run:"
        for (i = 1; i <= count; ++i)
            print why[i]
    }' "$log"
exit "$status"
