#!/usr/bin/env bash
# The structure's figures, counted the same way on any checkout: the include arrows between
# folders that run back up the layers (in the order cmake/check_layers.cmake holds them), the
# components that keep a static instance of themselves, the registries the stage's parts are
# found through, and where the stage count lives.
# Usage: scripts/structure_report.sh [SOURCE_TREE]   (default: this checkout)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
root=$(cd "${1:-$here}" && pwd)

cmake -DROOT="$root" -DREPORT=ON -P "$here/cmake/check_layers.cmake" 2>&1 | sed 's/^-- //'

cd "$root"
runtime=()
for d in platform stage figures sound autopilot layout pools hero enemies boss hud publisher director content game engine viewer apps; do
  [ -d "$d" ] && runtime+=("$d")
done

# A component's own single instance: `static T* inst;` or `static inline Ref<T> instance;`.
instances=$(grep -rhoE --include=*.h '^\s*static (inline )?(Ref<[A-Za-z_]+>|[A-Za-z_]+\s*\*)\s*(inst|instance);' "${runtime[@]}" |
  sed -E 's/^\s*static (inline )?//; s/^Ref<([A-Za-z_]+)>.*/\1/; s/^([A-Za-z_]+).*/\1/' | sort)
echo "static instances: $(grep -c . <<<"$instances")"
paste -sd' ' <<<"$instances" | fold -s -w 96 | sed 's/^/  /'

# The registries the game's parts are found through without a static instance of their class.
registries=$(grep -rnE --include=*.h '^\s*static inline [A-Za-z_:<> ]+\*?\s*(current_|parts_)\s*(=|;)' "${runtime[@]}" || true)
echo "registries: $(grep -c . <<<"$registries")"
[ -n "$registries" ] && sed -E 's/^([^:]+):[0-9]+:\s*/  \1: /' <<<"$registries"

# The director's single instance, reached from outside its folder.
others=()
for d in "${runtime[@]}"; do [ "$d" != director ] && others+=("$d"); done
uses=$(grep -rhoE --include=*.h --include=*.cpp 'MainSystem::inst\b' "${others[@]}" | wc -l)
echo "uses of MainSystem::inst outside director/: $uses"

# The stage count: where it is written, and which files read it from there.
echo "the stage count:"
grep -rnE --include=*.h --include=*.cpp 'kStages\s*=' "${runtime[@]}" | sed -E 's/^([^:]+:[0-9]+):\s*/  \1: /'
readers=$(grep -rlE --include=*.h --include=*.cpp 'kStages\b|kPastLastStage\b' "${runtime[@]}" | sort)
echo "  read in $(grep -c . <<<"$readers") files:"
paste -sd' ' <<<"$readers" | fold -s -w 96 | sed 's/^/    /'
