#!/usr/bin/env bash
# Installs packages, builds with warnings as errors and runs every test (logic, embedded database,
# a private Firebird server on a free loopback port, windows on the offscreen platform).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export BUILD_DIR=${BUILD_DIR:-$root/build-test}
BUILD_TYPE=${BUILD_TYPE:-Debug} bash "$root/scripts/build.sh" -DVANOR_WERROR=ON \
  -DCMAKE_CXX_FLAGS="-D_GLIBCXX_ASSERTIONS ${EXTRA_CXX_FLAGS:-}" "$@"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 600
