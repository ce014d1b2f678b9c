#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the benchmarks and the fuzzers need;
# only what is missing. libc6-dbg lets the leak checker name the loader's frames, so that its
# standard suppression of the loader's thread-local blocks applies; without it the sanitizer run
# reports them as leaks.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git util-linux libc6-dbg
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n libjpeg62-turbo-dev libpng-dev
  libgif-dev libisal-dev
  libgtest-dev googletest
  fonts-ipafont fonts-ipaexfont poppler-utils
  clang clang-format libclang-rt-14-dev libbenchmark-dev zlib1g-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
