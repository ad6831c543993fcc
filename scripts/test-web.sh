#!/usr/bin/env bash
# The phone build's tests: builds build-web/ (scripts/build-web.sh), plays stage 1 with the
# gauntlane command compiled to WebAssembly under node and checks it ends as the desktop
# build's does (and, with build/gauntlane there, that seeds 1-3 and the stage generator give
# the desktop's results), then runs the browser test (web/browser_test.mjs) in Debian's
# headless Chromium. Screenshots, the page's console and the figures go to build-web/test/.
# Usage: scripts/test-web.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
missing=()
for p in chromium nodejs npm; do
  dpkg -s "$p" >/dev/null 2>&1 || command -v "${p/nodejs/node}" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "test-web: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

scripts/build-web.sh "$out"

# A phone downloads the whole folder before the first frame: it stays under 15 MB.
bytes=$(du -cb "$out"/index.html "$out"/gauntlane.{js,wasm,data} | tail -1 | cut -f1)
if [ "$bytes" -ge 15000000 ]; then
  echo "test-web: the page is $bytes bytes, past its budget of 15 MB" >&2
  exit 1
fi

# The simulation in WebAssembly: the same stage, seed and frames give the same result line.
smoke=$(node "$out/node/gauntlane-node.js" play --headless --autoplay --stage 1 --stages 1 \
  --data-dir "$(mktemp -d)" 2>/dev/null | sed -n 1p)
echo "test-web: under node: $smoke"
case $smoke in
  "Stage_1 clear: "*) ;;
  *) echo "test-web: the WebAssembly build did not clear stage 1 under node" >&2; exit 1 ;;
esac
if [ -x build/gauntlane ]; then
  native=$(build/gauntlane play --headless --autoplay --stage 1 --stages 1 --data-dir "$(mktemp -d)" 2>/dev/null | sed -n 1p)
  if [ "$native" != "$smoke" ]; then
    echo "test-web: the desktop build says \"$native\"" >&2
    exit 1
  fi

  # A seed plays the same game in both builds: the 55-stage reports of seeds 1-3 (the lines
  # of ended stages; under node the simulated SDKs print their traffic on the same output)
  # and every file the stage generator writes are identical.
  same=$(mktemp -d)
  pids=()
  for s in 1 2 3; do
    (node "$out/node/gauntlane-node.js" play --headless --autoplay --stages 55 --json --seed $s \
      --data-dir "$(mktemp -d)" 2>/dev/null | grep '^{"stage"' >"$same/node$s.json") &
    pids+=($!)
    (build/gauntlane play --headless --autoplay --stages 55 --json --seed $s --data-dir "$(mktemp -d)" \
      2>/dev/null >"$same/desktop$s.json") &
    pids+=($!)
  done
  (node "$out/node/gauntlane-node.js" generate --out "$same/node-assets" >/dev/null 2>&1) &
  pids+=($!)
  (build/gauntlane generate --out "$same/desktop-assets" >/dev/null 2>&1) &
  pids+=($!)
  for p in "${pids[@]}"; do wait "$p"; done
  for s in 1 2 3; do
    if [ "$(wc -l <"$same/desktop$s.json")" -ne 55 ] || ! cmp -s "$same/node$s.json" "$same/desktop$s.json"; then
      echo "test-web: seed $s plays differently under node; the first lines that differ (node <, desktop >):" >&2
      diff "$same/node$s.json" "$same/desktop$s.json" | head -4 >&2
      exit 1
    fi
  done
  if [ ! -d "$same/desktop-assets/scenes" ] || ! diff -rq "$same/node-assets" "$same/desktop-assets" >&2; then
    echo "test-web: the stage generator writes other files under node" >&2
    exit 1
  fi
  echo "test-web: seeds 1-3 (55 stages) and the generated stages are identical under node and on the desktop"
  rm -rf "$same"
fi

(cd web && npm ci --no-audit --no-fund --silent)
node web/browser_test.mjs "$out" "$out/test"
