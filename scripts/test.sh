#!/usr/bin/env bash
# Builds everything and runs every test; window tests need no display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --preset default
