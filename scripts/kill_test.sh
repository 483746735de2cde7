#!/usr/bin/env bash
# Kills the game at random moments of a scripted stocking run with pauses and
# checks after each kill that the next start finds every save file whole and
# every product on its shelf or in its carton. Usage:
#   scripts/kill_test.sh [KILLS] [SEED]      (default 1000 kills, seed 11)
# Runs the debug build (sanitizers on) from a copy, so the build can go on
# meanwhile; build it first with
#   cmake --preset debug && cmake --build --preset debug
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
seed="${2:-11}"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
cp build/debug/src/pantry-run build/debug/src/test_scenario "$copy/"
PR_GAME_BINARY="$copy/pantry-run" PR_KILLS="$kills" PR_KILL_SEED="$seed" "$copy/test_scenario" --gtest_filter='KillTest.*'
