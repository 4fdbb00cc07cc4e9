#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs the tests. Arguments go to CTest.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

tools/install-packages.sh play test
cmake --preset test --log-level=WARNING >/dev/null
cmake --build --preset test
ctest --preset test --parallel "$(nproc)" "$@"
