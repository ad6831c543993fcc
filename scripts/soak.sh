#!/usr/bin/env bash
# Soak: the autopilot plays all 55 stages with three seeds, each from a fresh store, in the
# sanitizer build. Any sanitizer report, any error in the game's log or a non-zero exit
# fails the run.
# Usage: scripts/soak.sh [build-dir, default build-asan] [seeds...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-asan}
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
binary="$build_dir/gauntlane"
[ -x "$binary" ] || { echo "soak: $binary is missing; run scripts/sanitize.sh first"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Offline: the day's access ping goes to a closed local port and fails at once.
export GAUNTLANE_ACCESS_ENDPOINT=http://127.0.0.1:9
export GAUNTLANE_NO_BROWSER=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for seed in "${seeds[@]}"; do
  log="$work/seed-$seed.log"
  echo "soak: 55 stages, seed $seed"
  if ! "$binary" play --headless --autoplay --stages 55 --seed "$seed" --data-dir "$work/data-$seed" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "soak: seed $seed FAILED (exit code)"
    exit 1
  fi
  if grep -qE 'gauntlane error:|ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
    grep -E 'gauntlane error:|Sanitizer|runtime error:' "$log" | head -n 40
    echo "soak: seed $seed FAILED (errors in the log)"
    exit 1
  fi
  ended=$(grep -cE '^Stage_[0-9]+ (clear|fail)' "$log" || true)
  if [ "$ended" -ne 55 ]; then
    tail -n 20 "$log"
    echo "soak: seed $seed ended $ended stages, not 55"
    exit 1
  fi
  echo "soak: seed $seed: $(grep -cE '^Stage_[0-9]+ clear' "$log" || true) cleared, $(grep -cE '^Stage_[0-9]+ fail' "$log" || true) lost"
done
echo "soak: ${#seeds[@]} seeds x 55 stages, no error"
