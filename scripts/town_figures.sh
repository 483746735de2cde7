#!/usr/bin/env bash
# The full town's figures beside their goals: builds the release
# configuration, runs the town, save, start and stock benchmarks and prints
# one table. The window is measured at 1280x720 (and 800x600) with Mesa's
# software rasteriser; without a display a virtual one (Xvfb) is started.
# The pause save is measured after each kind of change to the shop; the
# table's figure is the dearest of them (every line is in save.txt). Usage:
#   scripts/town_figures.sh [OUTDIR]      (default build/release/figures)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-$PWD/build/release/figures}"
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target full_town_bench save_bench cold_start_bench stock_bench pantry-run
mkdir -p "$out"
bin=build/release/bench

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

echo "running the benchmarks (a few minutes) ..."
# One program run per benchmark: a CSV table holds the counters of one kind of run.
"$bin/full_town_bench" --benchmark_filter=HeadlessFrame --benchmark_format=csv >"$out/headless.csv" 2>"$out/headless.err"
"$bin/full_town_bench" --benchmark_filter=WindowFrame --benchmark_format=csv >"$out/window.csv" 2>"$out/window.err"
"$bin/save_bench" --benchmark_filter=PauseSave/ --benchmark_format=csv >"$out/save.csv" 2>"$out/save.err"
"$bin/stock_bench" --benchmark_filter=StressFrame --benchmark_format=csv >"$out/stock.csv" 2>"$out/stock.err"
"$bin/cold_start_bench" stress 9 >"$out/cold_start.txt" 2>"$out/cold_start.err"

# counter FILE BENCHMARK COLUMN: one value of a benchmark's CSV row.
counter() {
  awk -F, -v want="$2" -v col="$3" '
    /^name,/ { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); at[h] = i }; next }
    at["name"] { n = $1; gsub(/"/, "", n); if (n == want) { v = $(at[col]); gsub(/"/, "", v); print v; exit } }
  ' "$1"
}
num() { awk -v v="$1" 'BEGIN { if (v == "") print "nan"; else printf "%s", v }'; }

# Range 1: the van driven; 0 (the figures without it) when TOWN_VAN=0.
van="${TOWN_VAN:-1}"
p99=$(num "$(counter "$out/headless.csv" "HeadlessFrame/$van/iterations:1800" p99_us)")
p50=$(num "$(counter "$out/headless.csv" "HeadlessFrame/$van/iterations:1800" p50_us)")
fps=$(num "$(counter "$out/window.csv" "WindowFrame/$van/1280/720/iterations:300" fps_median)")
fps800=$(num "$(counter "$out/window.csv" "WindowFrame/$van/800/600/iterations:300" fps_median)")
walking=$(num "$(counter "$out/headless.csv" "HeadlessFrame/$van/iterations:1800" walking_least)")
pool=$(num "$(counter "$out/headless.csv" "HeadlessFrame/$van/iterations:1800" pool)")
# The pause save after each kind of change (see bench/save_bench.cpp), flushed as the game does.
changes=(nothing "the clock" "the statistics" "one unit" "one carton" "each kind at once" "every unit and carton")
: >"$out/save.txt"
worst=-1
for c in 0 1 2 3 4 5 6; do
  row="PauseSave/flush:1/change:$c/iterations:20"
  r=$(num "$(counter "$out/save.csv" "$row" cpu_ratio)")
  printf '%-24s cpu %sx of the whole save (%s us against %s us), %sx of the files it wrote, wall %sx, files %s\n' \
    "${changes[$c]}" "$r" "$(counter "$out/save.csv" "$row" pause_cpu_us)" "$(counter "$out/save.csv" "$row" plain_cpu_us)" \
    "$(counter "$out/save.csv" "$row" written_cpu_ratio)" "$(counter "$out/save.csv" "$row" wall_ratio)" \
    "$(counter "$out/save.csv" "$row" files_written)" >>"$out/save.txt"
  if awk -v a="$r" -v b="$worst" 'BEGIN { exit !(a > b) }'; then worst=$r; worst_change=${changes[$c]}; worst_row=$row; fi
done
cpu_ratio=$worst
wall_ratio=$(num "$(counter "$out/save.csv" "$worst_row" wall_ratio)")
single=$(awk -F'cpu |x of' '{ print $2 }' "$out/save.txt" | sed -n '2,5p' | sort -g | tail -1)
first_ms=$(sed -n 's/.*first frame \([0-9.]*\) ms median.*/\1/p' "$out/cold_start.txt")
restored_ms=$(sed -n 's/.*restored frame \([0-9.]*\) ms median.*/\1/p' "$out/cold_start.txt")
s100=$(num "$(counter "$out/stock.csv" "StressFrame/100/iterations:600" p50_us)")
s10k=$(num "$(counter "$out/stock.csv" "StressFrame/10000/iterations:600" p50_us)")
n100=$(num "$(counter "$out/stock.csv" "StressFrame/100/iterations:600" stock)")
n10k=$(num "$(counter "$out/stock.csv" "StressFrame/10000/iterations:600" stock)")

awk -v van="$van" -v p99="$p99" -v p50="$p50" -v fps="$fps" -v fps800="$fps800" -v walking="$walking" -v pool="$pool" \
    -v worst="$worst_change" -v single="$single" \
    -v cr="$cpu_ratio" -v wr="$wall_ratio" -v first="${first_ms:-nan}" -v restored="${restored_ms:-nan}" \
    -v s100="$s100" -v s10k="$s10k" -v n100="$n100" -v n10k="$n10k" 'BEGIN {
  verdict = "%-62s | %-26s | %-40s | %s\n"
  printf verdict, "measure", "goal", "figure", "met"
  printf verdict, "headless frame, p99 (" walking "/" pool " walking, stress shop, ads" (van ? ", van" : "") ")", "under 1 ms",
         sprintf("%.3f ms (p50 %.3f ms)", p99 / 1000, p50 / 1000), (p99 < 1000 ? "yes" : sprintf("no, %.1fx", p99 / 1000))
  printf verdict, "window 1280x720, software rasteriser, median", "at least 60 fps",
         sprintf("%.1f fps", fps), (fps >= 60 ? "yes" : sprintf("no, %.0f%% of it", 100 * fps / 60))
  printf verdict, "window 800x600, software rasteriser, median", "at least 60 fps",
         sprintf("%.1f fps", fps800), (fps800 >= 60 ? "yes" : sprintf("no, %.0f%% of it", 100 * fps800 / 60))
  printf verdict, "pause save against one plain write (CPU), dearest: " worst, "at most 2x",
         sprintf("%.2fx (wall %.2fx)", cr, wr), (cr <= 2 ? "yes" : sprintf("no, by %.2fx", cr / 2))
  printf verdict, "pause save after one kind of change, dearest", "at most 2x",
         sprintf("%.2fx", single), (single <= 2 ? "yes" : sprintf("no, by %.2fx", single / 2))
  printf verdict, "start to the first frame, stress save on disk", "under 0.5 s",
         sprintf("%.0f ms (shop restored at %.0f ms)", first, restored), (first < 500 ? "yes" : sprintf("no, %.0f ms over", first - 500))
  e = (s100 > 0 && n100 > 0 && n10k > n100) ? log(s10k / s100) / log(n10k / n100) : -1
  printf verdict, "frame cost, " n100 " to " n10k " shelved products (p50)", "no worse than linear",
         sprintf("%.0f to %.0f us, exponent %.2f", s100, s10k, e), (e >= 0 && e <= 1 ? "yes" : "no")
}' | tee "$out/table.txt"
cat "$out/save.txt"
echo "raw figures: $out"
