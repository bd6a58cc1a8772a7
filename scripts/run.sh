#!/usr/bin/env bash
# Builds the program with its sample game and starts it: scripts/run.sh [arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/quorvane "$@"
