#!/usr/bin/env bash
# tools/check-includes over a small source folder of three layers (low; mid
# above low; top above both), once as written and once per planted #include
# line: the exit status and the fault line the checker must print.
#
#   tests/tools/check_includes_test.sh CHECKER
set -u
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fixture() {
  local s=$1
  mkdir -p "$s/low/data" "$s/mid" "$s/top"
  echo 'ct_layer(ct_low low )' >"$s/low/CMakeLists.txt"
  # A call over two lines with a comment, as CMake allows.
  printf '%s\n' '# ct_mid: the middle layer' 'ct_layer(ct_mid mid  # its own' '  low)' \
    >"$s/mid/CMakeLists.txt"
  echo 'ct_layer(ct_top top mid low)' >"$s/top/CMakeLists.txt"
  printf '#pragma once\n' >"$s/low/low.h"
  printf '#pragma once\n' >"$s/low/data/table.h"
  printf '#include "low/low.h"\n\n#include <cmath>\n#include "low/data/table.h"\n' >"$s/low/low.cpp"
  printf '#pragma once\n#include "low/low.h"\n' >"$s/mid/mid.h"
  printf '#include "mid/mid.h"\n' >"$s/mid/mid.cpp"
  printf '#include "top/top.h"\n#include "mid/mid.h"\n#include "low/low.h"\n' >"$s/top/top.cpp"
  printf '#pragma once\n' >"$s/top/top.h"
  printf '#include "low/low.h"\nint main() { return 0; }\n' >"$s/low/tool_main.cpp"
}

# file | line added at its end ("" for none) | exit status | text the output must hold
cases=(
  '||0|include only what their layer sees'
  'mid/mid.cpp|#include "../low/low.h"|1|mid/mid.cpp:2: #include with a '"'..'"' component: ../low/low.h'
  'top/top.h|#include "top/../low/low.h"|1|top/top.h:2: #include with a '"'..'"' component'
  'low/data/table.h|  #  include <../low.h>|1|low/data/table.h:2: #include with a '"'..'"' component: ../low.h'
  'low/low.cpp|#include "mid/mid.h"|1|low/low.cpp:5: #include "mid/mid.h": low may not see folder '"'mid'"
  'mid/mid.cpp|#include "top/top.h"|1|mid may not see folder '"'top'"' (it sees: mid low)'
  'low/low.cpp|#include "data/table.h"|1|low may not see folder '"'data'"
  'mid/mid.h|#include "mid.h"|1|mid/mid.h:3: #include "mid.h" names no folder'
  'low/tool_main.cpp|#include "top/top.h"|0|include only what their layer sees'
  'low/tool_main.cpp|#include "../top/top.h"|1|low/tool_main.cpp:3: #include with a '"'..'"' component'
  'low/low.cpp|// #include "../mid/mid.h" is not a directive|0|include only what their layer sees'
  'extra/extra.h|#pragma once|2|extra/CMakeLists.txt has no ct_layer'
)

failures=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line status text <<<"$c"
  n=$((n + 1))
  s=$work/case$n/src
  fixture "$s"
  if [ -n "$file" ]; then
    mkdir -p "$(dirname "$s/$file")"
    printf '%s\n' "$line" >>"$s/$file"
  fi
  out=$("$checker" "$s" 2>&1)
  got=$?
  if [ "$got" -ne "$status" ] || [[ $out != *"$text"* ]]; then
    echo "FAILED: ${file:-(as written)} + '$line': status $got (expected $status), output:"
    echo "$out" | sed 's/^/    /'
    echo "    expected to hold: $text"
    failures=$((failures + 1))
  fi
done
echo "$((n - failures)) of $n cases passed"
[ "$failures" -eq 0 ]
