#!/usr/bin/env bash
# tools/check-writable-data over a library with planted writable variables:
# each is listed with its section, the constant tables are not, allowing
# them all by name passes, and an unreadable library is an error.
#
#   tests/tools/check_writable_data_test.sh CHECKER FIXTURE_LIBRARY
set -u
checker=$1
library=$2
failures=0
fail() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

out=$("$checker" "$library" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "planted variables: exit status $status, not 1"
for expected in '\.bss PlantedCount$' '\.data PlantedScale$' '\.tdata PlantedPerThread$' \
  '\.bss FixtureUse\(int\)::planted_built$' '\.bss guard variable for FixtureUse\(int\)::planted_built$' \
  '5 writable data symbol'; do
  grep -qE "$expected" <<<"$out" || fail "not listed: $expected"$'\n'"$out"
done
for unexpected in FixtureNames FixtureFactors DW.ref typeinfo vtable; do
  grep -q "$unexpected" <<<"$out" && fail "listed, but not writable: $unexpected"$'\n'"$out"
done

allow=(--allow 'PlantedCount=a counter' --allow 'PlantedScale=a scale'
  --allow 'PlantedPerThread=per thread'
  --allow 'FixtureUse(int)::planted_built=built once'
  --allow 'guard variable for FixtureUse(int)::planted_built=its guard')
out=$("$checker" "${allow[@]}" "$library" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "all allowed: exit status $status, not 0"$'\n'"$out"
out=$("$checker" "${allow[@]:2}" "$library" 2>&1)
status=$?
[ "$status" -eq 1 ] && grep -q 'PlantedCount$' <<<"$out" ||
  fail "one not allowed: status $status"$'\n'"$out"

"$checker" /nonexistent/libnone.a >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "missing library: exit status $status, not 2"

[ "$failures" -eq 0 ] && echo "check-writable-data: all cases passed"
exit $((failures > 0))
