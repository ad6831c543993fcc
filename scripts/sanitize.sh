#!/usr/bin/env bash
# Builds Gauntlane with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# under them. Any report fails the run: UBSan stops at its first finding, ASan always does.
# Usage: scripts/sanitize.sh [build-dir]   (JOBS=N to limit the parallel build and tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-asan}
jobs=${JOBS:-$(nproc)}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The sanitizers' instrumentation makes gcc see "maybe uninitialized" values that the plain
# build does not; the plain build keeps that warning an error.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAUNTLANE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS=-Wno-maybe-uninitialized
cmake --build "$build_dir" -j "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
