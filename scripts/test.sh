#!/usr/bin/env bash
# Builds the debug configuration (AddressSanitizer + UndefinedBehaviorSanitizer,
# warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
