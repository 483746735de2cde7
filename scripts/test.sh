#!/usr/bin/env bash
# Builds the debug configuration (AddressSanitizer + UndefinedBehaviorSanitizer,
# warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset debug
cmake --build --preset debug

# The window tests need an X server: start a virtual one (software OpenGL)
# when there is no display.
if [ -z "${DISPLAY:-}" ]; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY="$display"
  for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
fi
export LIBGL_ALWAYS_SOFTWARE=1
ctest --preset debug

# The fuzz targets of the save record readers and the stored settings (clang
# and libFuzzer, a separate small build), a few seconds each.
bash scripts/fuzz.sh 3
