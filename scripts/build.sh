#!/usr/bin/env bash
# Configures and builds everything into build/ (program, database, tests, benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
