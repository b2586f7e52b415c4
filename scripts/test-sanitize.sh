#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz harness for a short fixed time over its corpus.
#   bash scripts/test-sanitize.sh [SECONDS per harness, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
bash scripts/build-sanitize.sh
(
    cd build-sanitize
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
)
bash scripts/fuzz.sh "$seconds"
