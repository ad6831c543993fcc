#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (every library instrumented for coverage, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each from its seed corpus for a
# bounded time. A crash, a sanitizer report, a time-out or a broken promise fails the run;
# the input that did it is kept under <build-dir>/fuzz-runs/<target>/crashes/.
# Usage: scripts/fuzz.sh [seconds per target, default 60]   (JOBS=N limits the build)
# To replay a saved input: <build-dir>/fuzz/<target> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${JOBS:-$(nproc)}
targets=(layout_text_fuzz scene_file_fuzz settings_file_fuzz)

instrument="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$instrument" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DGAUNTLANE_FUZZ=ON -DGAUNTLANE_VIEWER=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for target in "${targets[@]}"; do
  work="$build_dir/fuzz-runs/$target"
  mkdir -p "$work/corpus" "$work/crashes"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384
        -artifact_prefix="$work/crashes/" -print_final_stats=1)
  [ -f "fuzz/$target.dict" ] && args+=(-dict="fuzz/$target.dict")
  echo "fuzz: $target for ${seconds}s"
  # New inputs go to the run's own corpus; the seeds in the tree stay as they are.
  if ! "$build_dir/fuzz/$target" "${args[@]}" "$work/corpus" "fuzz/corpus/$target" >"$work/log" 2>&1; then
    tail -n 80 "$work/log"
    echo "fuzz: $target FAILED; the input is in $work/crashes/"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done ' "$work/log" || true
done
echo "fuzz: every target ran ${seconds}s clean"
echo "fuzz: ${#targets[@]} passed, 0 failed"
