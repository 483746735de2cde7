#!/usr/bin/env bash
# Plays thirty working days in the debug build (AddressSanitizer and
# UndefinedBehaviorSanitizer), restarting the game every three days on the
# same data folder, and checks that no sanitizer reports, no unexpected error
# line appears, the books balance every day and the live scene objects and
# resident memory stay flat from day 5 on. Prints the curves as a table and
# writes them to soak.csv (or the file given). Usage:
#   scripts/soak.sh [DAYS] [RESTART_EVERY] [CSV]      (default 30, 3, build/debug/soak.csv)
# The CI suite runs the same test on two days with a restart between them.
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
# A day of twelve working hours lasts a minute of game time: long enough for
# the order that comes 25 to 45 s after the opening on a day after a restart's first.
PR_GAME_BINARY="$copy/pantry-run" PR_SOAK_DAYS="$days" PR_SOAK_RESTART_EVERY="$every" PR_SOAK_DAY_SPEED=12 \
  PR_SOAK_CSV="$csv" PR_SOURCE_DIR="$PWD" "$copy/test_scenario" --gtest_filter='SoakTest.*'
echo "curves: $csv"
