#!/usr/bin/env bash
# The engineering units worksheet and the beam example that includes it, both calculated by
# tsrysheet: each check of the units shows in its own unit, and the beam's moment, stress and sag
# come out in kN*m, MPa and mm through the include. And the example worksheet's range answer as the rows of its table.
#   engineering_examples_test.sh TSRYSHEET EXAMPLES_DIR
set -uo pipefail
tsrysheet=$1
examples=$2
failures=0
expect() {  # expect OUTPUT LINE: the output holds the line
  grep -qxF -- "$2" <<<"$1" || { echo "FAILED: no line '$2' in:"; echo "$1"; failures=$((failures + 1)); }
}
units=$("$tsrysheet" "$examples/engineering-units.tsd" 2>&1)
expect "$units" "13: 5 kN/m"
expect "$units" "14: 12 kN*m"
expect "$units" "15: 2 × 10⁵ MPa"
expect "$units" "16: 0.25 mm"
grep -q "error" <<<"$units" && { echo "FAILED: an error among the units: $units"; failures=$((failures + 1)); }
beam=$("$tsrysheet" "$examples/beam.tsd" 2>&1)
expect "$beam" "7: 22.5 kN*m"
expect "$beam" "9: 56.25 MPa"
expect "$beam" "11: 5.273 mm"
grep -q "error" <<<"$beam" && { echo "FAILED: an error in the beam: $beam"; failures=$((failures + 1)); }
# All digits on request: every digit of the same number.
exact=$("$tsrysheet" "$examples/beam.tsd" --all-digits 2>&1)
grep -qE '^9: 56\.2(5|4999999999999[0-9]*) MPa$' <<<"$exact" || { echo "FAILED: all digits: $exact"; failures=$((failures + 1)); }
# A range's answer as the rows of its table, in the number format the table takes from the
# worksheet, its unit after the last row; the wire form behind --wire.
sheet=$("$tsrysheet" "$examples/worksheet.tsd" 2>&1)
expect "$sheet" "4: 6 × 10³ J"
expect "$sheet" "9: |       0 |"
expect "$sheet" "   |   6·10³ |"
expect "$sheet" "   |       0 | J"
wire=$("$tsrysheet" "$examples/worksheet.tsd" --wire 2>&1)
expect "$wire" "9: (-mkMatrix 5 1 0 4500 6000 4500 0) J"
echo "$failures failed"
[ $failures -eq 0 ]
