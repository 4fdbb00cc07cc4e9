#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs the tests. Arguments go to CTest.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
cmake --preset test --log-level=WARNING >/dev/null
cmake --build --preset test
ctest --preset test --parallel "$(nproc)" "$@"
