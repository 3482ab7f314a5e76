#!/usr/bin/env bash
# Builds and runs the benchmarks. Options go to Google Benchmark: ./bench.sh --benchmark_filter=UpdateLoop
set -euo pipefail
source "$(dirname "$0")/tools/build.sh"

build test release tornado-bench
exec "$root/build/release/tornado-bench" "$@"
