#!/usr/bin/env bash
# Installs what is needed, builds and runs all tests: the suite, then the
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzz harness for a short fixed time over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ -f tests/e2e/package.json ]; then
    (cd tests/e2e && npm ci --no-audit --no-fund --loglevel=error)
fi
bash scripts/build.sh
(
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
)
bash scripts/test-sanitize.sh 30
