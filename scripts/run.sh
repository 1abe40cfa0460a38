#!/usr/bin/env bash
# Builds Tockwise and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTOCKWISE_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/tockwise
