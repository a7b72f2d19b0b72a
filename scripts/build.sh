#!/usr/bin/env bash
# Configures and builds everything into build/ (program, database, tests,
# benchmarks): the "default" preset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default
cmake --build --preset default
