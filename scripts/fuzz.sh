#!/usr/bin/env bash
# Builds the fuzz targets of the save record readers, the stored settings and
# the input recording reader
# with clang and libFuzzer (apart from the main g++ build) and runs each for
# SECONDS (default 3) from the checked-in seed corpus in tests/fuzz/corpus.
# New inputs go to a scratch folder; a crash leaves its input in build/fuzz.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-3}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(PlayerData SessionStats BoxData ShelvingSystemData CrateData StoredSettings InputRecording)
fi
cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t"
  echo "fuzz_$t: ${seconds} s"
  status=0
  (cd build/fuzz && ./"fuzz_$t" -max_total_time="$seconds" -max_len=8192 \
      "$scratch/$t" "../../tests/fuzz/corpus/$t") >"$scratch/$t.log" 2>&1 || status=$?
  grep -E "^Done|ERROR|round trip|SUMMARY|crash-" "$scratch/$t.log" || true
  if [ "$status" -ne 0 ]; then
    tail -40 "$scratch/$t.log"
    exit "$status"
  fi
done
