#!/usr/bin/env bash
# Configures and builds Platora, its tests and its benchmarks in build/
# (the benchmarks are built so that they keep up with the code; run them by
# hand, see the README).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLATORA_BENCH=ON
cmake --build "$raiz/build"
