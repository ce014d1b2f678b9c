#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into build-fuzz/ and runs each one for a
# bounded time from the committed seed corpus. A crash, a sanitizer report, a leak, an input that
# runs longer than 10 s (30 s for a picture, decoded four times), a single allocation of more than 100 MB (no input of ours needs that
# much in all; the picture target, under the programs' own picture limit, may hold a picture of
# A3 at 600 dpi, 266 MiB) or a process of more than 2 GB fails the run; the input is kept under
# build-fuzz/artifacts/.
#   scripts/fuzz.sh [seconds per target] [target...]     (default 30 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
root=$PWD
seconds=${1:-30}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(taikai kai kankyou shoujou gaiji picture kumiawase team insatsu_seigyo)
fi

CXX=clang++ scripts/build.sh build-fuzz -DTOWAREKA_FUZZ=ON

artifacts=$root/build-fuzz/artifacts
mkdir -p "$artifacts"
# A smaller quarantine keeps the resident size of long runs well under the limit.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
failed=()
for t in "${targets[@]}"; do
  # New inputs go to a scratch copy; the committed corpus stays as it is.
  work=$(mktemp -d)
  cp "$root/fuzz/corpus/$t/"* "$work/"
  dict=()
  if [ -f "$root/fuzz/dict/$t.dict" ]; then dict=(-dict="$root/fuzz/dict/$t.dict"); fi
  malloc=100
  timeout=10
  # A picture input is decoded four times (three boxes and whole): one that fills 56 million
  # pixels from a few hundred kB takes a second in a plain build and over ten under the
  # sanitizers on a busy machine.
  if [ "$t" = picture ]; then malloc=300; timeout=30; fi
  echo "== fuzz_$t for ${seconds}s"
  if (cd "$work" && "$root/build-fuzz/fuzz/fuzz_$t" "$work" "${dict[@]}" -max_total_time="$seconds" -timeout=$timeout \
        -rss_limit_mb=2048 -malloc_limit_mb=$malloc -print_final_stats=1 -artifact_prefix="$artifacts/$t-" \
        >"$artifacts/$t.log" 2>&1); then
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units)' "$artifacts/$t.log" || true
  else
    failed+=("$t")
    tail -n 60 "$artifacts/$t.log"
  fi
  rm -rf "$work"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $artifacts)" >&2
  exit 1
fi
echo "fuzzing: no faults"
