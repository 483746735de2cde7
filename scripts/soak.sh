#!/usr/bin/env bash
# Plays thirty working days in the debug build (AddressSanitizer and
# UndefinedBehaviorSanitizer), restarting the game every three days on the
# same data folder, and checks that no sanitizer reports, no unexpected error
# line appears, the books balance every day and the live scene objects and
# resident memory stay flat from day 5 on. Then plays the same days in the
# release build in one run of the program, without a restart: the sanitizers'
# own bookkeeping (the quarantine of freed memory, the allocation stacks)
# grows the debug build's resident memory by about 12 MB a day of play, so the
# game's own memory curve within one run is the release build's. Prints the
# curves as tables and writes them to CSV files. Usage:
#   scripts/soak.sh [DAYS] [RESTART_EVERY] [CSV]      (default 30, 3, build/debug/soak.csv)
# The CI suite runs the same test on seven days with a restart after each.
set -euo pipefail
cd "$(dirname "$0")/.."
days="${1:-30}"
every="${2:-3}"
csv="${3:-$PWD/build/debug/soak.csv}"
bash scripts/setup.sh
cmake --preset debug
cmake --build --preset debug --target pantry-run test_scenario
# A copy of the program, so that the build can go on meanwhile.
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
cp build/debug/src/pantry-run build/debug/src/test_scenario "$copy/"
# A day of twelve working hours lasts twelve seconds of game time.
PR_GAME_BINARY="$copy/pantry-run" PR_SOAK_DAYS="$days" PR_SOAK_RESTART_EVERY="$every" PR_SOAK_DAY_SPEED=60 \
  PR_SOAK_CSV="$csv" PR_SOURCE_DIR="$PWD" "$copy/test_scenario" --gtest_filter='SoakTest.*'

cmake --preset release >/dev/null
cmake --build --preset release --target pantry-run
cp build/release/src/pantry-run "$copy/pantry-run-release"
PR_GAME_BINARY="$copy/pantry-run-release" PR_SOAK_DAYS="$days" PR_SOAK_RESTART_EVERY="$days" PR_SOAK_DAY_SPEED=60 \
  PR_SOAK_CSV="${csv%.csv}-release-one-run.csv" PR_SOURCE_DIR="$PWD" "$copy/test_scenario" --gtest_filter='SoakTest.*'
echo "curves: $csv ${csv%.csv}-release-one-run.csv"
