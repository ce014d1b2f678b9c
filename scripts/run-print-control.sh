#!/usr/bin/env bash
# Installs what is missing, builds the print-control program alone (no tests) and starts it on
# the sample tournament (the executable runs from build/suite-bin, a copy of examples/suite).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
TARGETS=towareka-print-control scripts/build.sh build
bin="$PWD/build/suite-bin"
exec "$bin/towareka-print-control" "$bin/data/2024市民大会.tai"
