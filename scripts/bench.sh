#!/usr/bin/env bash
# Builds the program and its benchmarks, runs every benchmark once over the large generated
# tournament and prints the figures and the ratios full load / read-and-decode (b)/(a) and
# batch to PDF / direct QPainter (d)/(e).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build >/dev/null
export QT_QPA_PLATFORM=offscreen
out=$(mktemp)
trap 'rm -f "$out"' EXIT
build/bench/towareka_bench --benchmark_out="$out" --benchmark_out_format=json "$@"
echo
# The JSON report: each run's name, then its real time in its own unit.
awk -F'"' '
  BEGIN { f["ns"] = 1e-6; f["us"] = 1e-3; f["ms"] = 1; f["s"] = 1000 }
  $2 == "name" { name = $4; sub(/\/.*/, "", name) }
  $2 == "real_time" { t = $3; gsub(/[:, ]/, "", t) }
  $2 == "time_unit" { ms[name] = t * f[$4] }
  END {
    a = ms["BM_ReadDecode"]; b = ms["BM_FullLoad"]; c = ms["BM_MakeShoujouList"]
    d = ms["BM_PrintShoujouPdf"]; e = ms["BM_DirectQPainterPdf"]
    printf "(a) read and decode the files   %10.3f ms\n", a
    printf "(b) full load                   %10.3f ms\n", b
    printf "(c) certificate rows            %10.3f ms\n", c
    printf "(d) 500 certificates to PDF     %10.3f ms\n", d
    printf "(e) 500 pages direct QPainter   %10.3f ms\n", e
    if (a > 0) printf "(b)/(a) = %.2f\n", b / a
    if (e > 0) printf "(d)/(e) = %.2f\n", d / e
  }' "$out"
