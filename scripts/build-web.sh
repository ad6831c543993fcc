#!/usr/bin/env bash
# Builds the browser version of Gauntlane into build-web/: index.html, gauntlane.js,
# gauntlane.wasm and gauntlane.data (the assets and a font), the app's manifest, icons and
# service worker, and a .br and .gz beside each file. On a fresh Debian 12 machine it
# installs emscripten and its helpers, fetches the Debian sources of Bullet, SQLite and libmd,
# and builds them for WebAssembly once; those builds are kept under
# ${GAUNTLANE_WEB_CACHE:-$XDG_CACHE_HOME/gauntlane-web} (~/.cache when XDG_CACHE_HOME is unset
# or not an absolute path), keyed on the source package versions.
# Usage: scripts/build-web.sh [build-dir]   (relative to the project root, or absolute)
# JOBS=N sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-build-web}
[[ $out == /* ]] || out=$root/$out
cache_home=${XDG_CACHE_HOME:-}
[[ $cache_home == /* ]] || cache_home=$HOME/.cache
cache=${GAUNTLANE_WEB_CACHE:-$cache_home/gauntlane-web}
jobs=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

packages=(emscripten tcl dpkg-dev xz-utils libfast-float-dev nlohmann-json3-dev libglm-dev libstb-dev
  fonts-dejavu-core cmake ninja-build python3)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done

# Source packages come from the same archive, suites and components as the machine's packages.
src_list=/etc/apt/sources.list.d/gauntlane-src.sources
have_src() { grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; }
if ! have_src; then
  debian=/etc/apt/sources.list.d/debian.sources
  [ -f "$debian" ] || { echo "build-web: no $debian to copy a deb-src entry from" >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$debian" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
  "${sudo_cmd[@]}" apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "build-web: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

# The version of a source package as apt knows it (the key of its cached build).
src_version() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2; exit}'; }

# Unpacks the upstream tarball of source package $1 into $2 (download kept in the cache).
fetch_source() {
  local pkg=$1 dest=$2 dl=$cache/downloads/$1
  mkdir -p "$dl"
  if ! ls "$dl"/*.orig.tar.* >/dev/null 2>&1; then
    (cd "$dl" && apt-get source --download-only -q "$pkg" >/dev/null 2>"$dl/fetch.log") ||
      { cat "$dl/fetch.log" >&2; exit 1; }
  fi
  rm -rf "$dest" && mkdir -p "$dest"
  tar -xf "$(ls "$dl"/*.orig.tar.* | head -1)" -C "$dest" --strip-components=1
}

# Bullet: the three libraries the engine links.
bullet_ver=$(src_version bullet)
bullet=$cache/bullet-$bullet_ver
if [ ! -f "$bullet/done" ]; then
  echo "build-web: building Bullet $bullet_ver for WebAssembly"
  fetch_source bullet "$bullet/src"
  emcmake cmake -S "$bullet/src" -B "$bullet/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >"$bullet/configure.log" 2>&1 ||
    { cat "$bullet/configure.log" >&2; exit 1; }
  ninja -C "$bullet/build" -j "$jobs" BulletDynamics BulletCollision LinearMath >/dev/null
  touch "$bullet/done"
fi

# SQLite: the amalgamation, made from Debian's source with tcl, compiled once.
sqlite_ver=$(src_version sqlite3)
sqlite=$cache/sqlite-$sqlite_ver
if [ ! -f "$sqlite/done" ]; then
  echo "build-web: building SQLite $sqlite_ver for WebAssembly"
  fetch_source sqlite3 "$sqlite/src"
  mkdir -p "$sqlite/amalgamation"
  (cd "$sqlite/amalgamation" && ../src/configure >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL -c \
    "$sqlite/amalgamation/sqlite3.c" -o "$sqlite/sqlite3.o"
  cp "$sqlite/amalgamation/sqlite3.h" "$sqlite/"
  touch "$sqlite/done"
fi

# libmd: MD5 and SHA-256 for the identity library and the device id (OpenSSL is not built
# for the browser).
md_ver=$(src_version libmd)
md=$cache/libmd-$md_ver
if [ ! -f "$md/done" ]; then
  echo "build-web: building libmd's MD5 $md_ver for WebAssembly"
  fetch_source libmd "$md/src"
  mkdir -p "$md/include"
  : >"$md/include/config.h"
  cp "$md/src/include/md5.h" "$md/src/include/sha2.h" "$md/include/"
  for c in md5 sha2; do
    emcc -O2 -I"$md/include" -I"$md/src/include" -c "$md/src/src/$c.c" -o "$md/$c.o"
  done
  touch "$md/done"
fi

emcmake cmake -S web -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DGAUNTLANE_ROOT="$root" -DGAUNTLANE_WEB_OUT="$out" \
  -DBULLET_DIR="$bullet" -DSQLITE_DIR="$sqlite" -DLIBMD_DIR="$md" >/dev/null
ninja -C "$out/cmake" -j "$jobs"
# The page around the game: its HTML and shell, the app manifest and the icons painted from
# the logo; then the service worker stamped with the build, and every file precompressed.
cp web/index.html web/app_shell.js web/manifest.webmanifest "$out/"
mkdir -p "$out/icons"
node "$out/node/gauntlane-icons.js" "$out/icons"
node web/finish_build.mjs "$out"
du -cb "$out"/index.html "$out"/gauntlane.{js,wasm,data} | tail -1 | awk '{printf "build-web: %s holds %.1f MB\n", "'"$out"'", $1 / 1e6}'
