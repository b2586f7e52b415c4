#!/usr/bin/env bash
# Runs each fuzz harness for SECONDS seconds (default 60) over its corpus in
# fuzz/corpus/<harness>/, with its dictionary; new inputs the fuzzer keeps go
# to build-sanitize/fuzz-corpus/<harness>/, findings to build-sanitize/fuzz-findings/.
#   bash scripts/fuzz.sh 600      # a long campaign: ten minutes each
#   bash scripts/fuzz.sh 600 adi  # one harness
# Builds the sanitizer build first (scripts/build-sanitize.sh). A finding
# stops that harness and fails the script after the others have run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(textlog adi catalogue adifini)

bash scripts/build-sanitize.sh

declare -A dictionary=([textlog]=textlog [adi]=adi [catalogue]=catalogue [adifini]=catalogue)
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="print_suppressions=0"
failed=()
for h in "${harnesses[@]}"; do
    work="build-sanitize/fuzz-corpus/$h"
    findings="build-sanitize/fuzz-findings/$h/"
    mkdir -p "$work" "$findings"
    echo "== fuzz_$h: ${seconds} s"
    if ! build-sanitize/fuzz/fuzz_"$h" -max_total_time="$seconds" -print_final_stats=1 \
            -dict="fuzz/${dictionary[$h]}.dict" -artifact_prefix="$findings" \
            "$work" "fuzz/corpus/$h" > "build-sanitize/fuzz_$h.log" 2>&1; then
        failed+=("$h")
        grep -E "velmarin fuzz|ERROR|SUMMARY|Test unit written" "build-sanitize/fuzz_$h.log" || true
    fi
    grep -E "stat::number_of_executed_units|stat::average_exec_per_sec" "build-sanitize/fuzz_$h.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in ${failed[*]}: logs in build-sanitize/, inputs in build-sanitize/fuzz-findings/"
fi
echo "fuzz: $((${#harnesses[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
