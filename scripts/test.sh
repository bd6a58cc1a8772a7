#!/usr/bin/env bash
# Builds and runs every test: the normal build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs")

scripts/build.sh build-asan -DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# Leak checking stays on for the program's own code; what SDL and the
# system libraries keep until exit is suppressed.
(cd build-asan && LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" ctest --output-on-failure -j "$jobs")

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh
fi
