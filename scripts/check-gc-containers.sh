#!/usr/bin/env bash
# Fails when a standard container keeps value pointers in memory the collector does not scan.
# Such containers use the scanned aliases of gcext/gc_containers.h (ts::gc_vector ...) or a
# traceable allocator; a single value in an ordinary object goes in a collector handle.
# Usage: scripts/check-gc-containers.sh [folder ...]   (default: every tracked file)
set -euo pipefail
cd "$(dirname "$0")/.."

containers='vector|deque|list|forward_list|(?:multi)?map|(?:multi)?set|unordered_(?:multi)?(?:map|set)|queue|stack|priority_queue'
# Value records and their views; the static function records of the pack tables are not values.
values='(?!sXfnFuncInfo\b|sTypelist\b|sFunctionInfo\b)(?:s[A-Z]\w*|a[A-Z]\w*|Anyval|Cons|Defns?|Global\w*|XfnFrame|scalar_val|array_val|string_val|ceComputeRequest|stsType)'

folders=("$@")
[ ${#folders[@]} -gt 0 ] || mapfile -t folders < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.def')

# Each container's whole template argument list, then those naming a value pointer.
found=$(grep -rnoP --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.def' \
          "std::(?:$containers)\s*(<(?:[^<>;]++|(?1))*>)" "${folders[@]}" |
        grep -P ":std::\w+\s*<.*\b(?:const\s+)?$values\s*(?:const\s*)?\*" |
        grep -vP 'traceable_allocator|gc_allocator' || true)
if [ -n "$found" ]; then
  echo "Standard containers of value pointers (use ts::gc_vector and the other aliases of"
  echo "gcext/gc_containers.h, whose storage the collector scans):"
  echo "$found"
  exit 1
fi
