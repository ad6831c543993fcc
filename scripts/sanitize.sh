#!/usr/bin/env bash
# Builds Gauntlane with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# under them. Any report fails the run: UBSan stops at its first finding, ASan always does.
# Usage: scripts/sanitize.sh [build-dir]   (JOBS=N to limit the parallel build and tests)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-asan}
jobs=${JOBS:-$(nproc)}

# The sanitizers' instrumentation makes gcc see "maybe uninitialized" values that the plain
# build does not; the plain build keeps that warning an error.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAUNTLANE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS=-Wno-maybe-uninitialized
cmake --build "$build_dir" -j "$jobs"

# The window tests draw through Mesa, which is not ours: its LLVM renderer frees with free()
# what LLVM made with new, and its driver is unloaded before the leak check can name what
# the driver keeps for life. The plain software renderer and a driver kept loaded leave every
# report to our own code; D-Bus, which SDL opens, also keeps one buffer for life.
suppressions="$(pwd)/$build_dir/leaks.supp"
printf 'leak:libdbus-1.so\n' >"$suppressions"
test_env=(GALLIUM_DRIVER=softpipe
          "ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1}:verify_asan_link_order=0"
          "UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
          "LSAN_OPTIONS=suppressions=$suppressions")
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
[ -n "$driver" ] && test_env+=("LD_PRELOAD=$driver${LD_PRELOAD:+:$LD_PRELOAD}")
env "${test_env[@]}" ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
