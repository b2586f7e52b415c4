#!/usr/bin/env bash
# Configures and builds the sanitizer build in ./build-sanitize: the library
# and every test under AddressSanitizer and UndefinedBehaviorSanitizer (clang,
# no recovery), and the fuzz harnesses.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVELMARIN_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)"
