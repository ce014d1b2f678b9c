#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds and runs every test, then the whole
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The code keeps the formatter's style (.clang-format): a file it would change fails the run.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "formatting: every source file as the formatter writes it"

scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs")

scripts/build.sh build-asan -DTOWAREKA_SANITIZE=ON
# The leak checker does not walk thread-local storage: the print service's library leaves a stale
# dynamic TLS block behind that crashes its tracer. Memory held only there is then reported, so the
# system libraries' per-thread caches are in the suppressions.
(cd build-asan &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/../scripts/lsan.supp":use_tls=0 \
  ctest --output-on-failure -j "$jobs")
