#!/usr/bin/env bash
# Plays thirty working days in the debug build (AddressSanitizer and
# UndefinedBehaviorSanitizer), restarting the game every three days on the
# same data folder; each day one order is packed from the shelves and
# delivered (by bike on the first three days, then by the van bought on the fourth). It
# checks that no sanitizer reports, no unexpected error line appears, the
# books balance every day with each payment in them and the live scene
# objects stay flat from day 5 on. Then it plays the same days in the release
# build without a restart: the sanitizers' own bookkeeping (the quarantine of
# freed memory, the allocation stacks) grows the debug build's resident
# memory with every day of play, so the game's own memory curve is the
# release build's, held flat there. Prints the curves as tables and writes
# them to CSV files. Usage:
#   scripts/soak.sh [DAYS] [RESTART_EVERY] [CSV]      (default 30, 3, build/debug/soak.csv)
# The CI suite runs the same test on seven days with a restart after each.
set -euo pipefail
cd "$(dirname "$0")/.."
days="${1:-30}"
every="${2:-3}"
csv="${3:-$PWD/build/debug/soak.csv}"
# Twelve working hours last 72 s of game time: a day that is not a run's
# first waits 25 to 45 s after the opening for its order.
speed=10
bash scripts/setup.sh
cmake --preset debug
cmake --build --preset debug --target test_scenario
# A copy of the test program, so that the build can go on meanwhile.
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
cp build/debug/src/test_scenario "$copy/"
PR_SOAK_DAYS="$days" PR_SOAK_RESTART_EVERY="$every" PR_SOAK_DAY_SPEED="$speed" PR_SOAK_CSV="$csv" PR_SOURCE_DIR="$PWD" \
  "$copy/test_scenario" --gtest_filter='SoakTest.*'

cmake --preset release >/dev/null
cmake --build --preset release --target test_scenario
cp build/release/src/test_scenario "$copy/test_scenario-release"
PR_SOAK_DAYS="$days" PR_SOAK_RESTART_EVERY="$days" PR_SOAK_DAY_SPEED="$speed" \
  PR_SOAK_CSV="${csv%.csv}-release-one-run.csv" PR_SOURCE_DIR="$PWD" "$copy/test_scenario-release" --gtest_filter='SoakTest.*'
echo "curves: $csv ${csv%.csv}-release-one-run.csv"
