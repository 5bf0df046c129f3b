#!/usr/bin/env bash
# The long form of the asset fuzz test: fresh seeds, more mutations and more
# played runs per file, for a number of minutes. Stops at the first failing
# seed (its output is kept) and prints the totals.
#
#   tools/fuzz-assets.sh [MINUTES=15] [MUTATIONS=1000] [PLAYS=20]
# Needs a build (make build); BUILD_DIR defaults to build.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-15}
mutations=${2:-1000}
plays=${3:-20}
bin=${BUILD_DIR:-build}/tests/tools/fuzz/tools_fuzz_tests
[ -x "$bin" ] || { echo "cupfall: error: $bin is missing; run make build first" >&2; exit 2; }
# Copies of the programs and the assets, so that a rebuild or a merge
# meanwhile does not pull them away.
copy=$(mktemp -d -t cupfall-fuzz-bin-XXXXXX)
cp "$bin" "$copy/tests"
cp "${BUILD_DIR:-build}/app/cupfall" "$copy/cupfall"
cp -r assets "$copy/assets"
bin=$copy/tests
export CUPFALL_FUZZ_EXE=$copy/cupfall CUPFALL_FUZZ_ASSETS=$copy/assets
log=$(mktemp -t cupfall-fuzz-XXXXXX.log)
end=$(( $(date +%s) + minutes * 60 ))
seed=${FIRST_SEED:-1000}
runs=0; total=0; refused=0; played=0; slowest=0; memory=0
while [ "$(date +%s)" -lt "$end" ]; do
  if ! CUPFALL_FUZZ_SEED=$seed CUPFALL_FUZZ_MUTATIONS=$mutations CUPFALL_FUZZ_PLAYS=$plays "$bin" >"$log" 2>&1; then
    echo "seed $seed failed; its output: $log"
    grep -m 20 -A3 "Failure" "$log" || tail -20 "$log"
    exit 1
  fi
  line=$(grep '^fuzz:' "$log")
  read -r m r p s mb < <(echo "$line" | sed -E 's/.*, ([0-9]+) mutations, ([0-9]+) refused, [0-9]+ accepted, ([0-9]+) played, slowest run ([0-9.]+) s, most memory ([0-9]+) MB/\1 \2 \3 \4 \5/')
  runs=$((runs + 1)); total=$((total + m)); refused=$((refused + r)); played=$((played + p))
  slowest=$(awk -v a="$slowest" -v b="$s" 'BEGIN { print (b > a ? b : a) }')
  memory=$(( mb > memory ? mb : memory ))
  seed=$((seed + 1))
done
rm -rf "$log" "$copy"
echo "fuzz: $runs seeds, $total mutations, $refused refused, $((total - refused)) accepted, $played played;" \
     "no crash, hang or failed check; slowest run $slowest s, most memory $memory MB"
