#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ (the "sanitize" preset, no
# benchmarks) and runs every test; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
