#!/usr/bin/env bash
# The whole-game scenario in a window, for a person to watch: the scenario
# test (tests/scenario/WholeGameScenarioTest.cpp) plays a new game through the
# tutorial and three working days headless and keeps the input recording of
# each run of the game (a quit and a restart start a new run); then each
# recording is replayed in a window, one run after the other, at the pace it
# was played (a frame of the window for each recorded frame).
#
#   bash scripts/autoplay.sh [OPTIONS...]
#
# OPTIONS go to each replay (e.g. --width 1280 --height 720, --screenshot
# FILE@SECONDS). PRESET=debug uses the sanitizer build instead of the release
# one; RECORDINGS=DIR keeps the recordings there (default: a temporary folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
preset="${PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target test_scenario pantry-run

recordings="${RECORDINGS:-$(mktemp -d -t pantry-run-autoplay-XXXXXX)}"
mkdir -p "$recordings"
rm -f "$recordings"/session-*.jsonl
echo "autoplay: playing the whole game headless, recording each run into $recordings"
PR_WHOLE_GAME_RECORDINGS="$recordings" "build/$preset/src/test_scenario" \
  --gtest_filter='WholeGame.*' --gtest_brief=1

if [ -z "${DISPLAY:-}" ]; then
  echo "autoplay: no display (DISPLAY is not set); the recordings are in $recordings" >&2
  exit 1
fi
# The sanitizer build counts the GL driver's own allocations at exit as leaks.
if [ "$preset" = debug ]; then export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"; fi
mapfile -t runs < <(ls -v "$recordings"/session-*.jsonl)
for i in "${!runs[@]}"; do
  echo "autoplay: run $((i + 1)) of ${#runs[@]}: ${runs[$i]}"
  rm -rf "$recordings/replay-$((i + 1))"
  "build/$preset/src/pantry-run" --replay "${runs[$i]}" --data-dir "$recordings/replay-$((i + 1))" "$@"
done
