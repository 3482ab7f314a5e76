#!/usr/bin/env bash
# Installs what is missing, builds the tests and runs them. Options go to ctest: ./test.sh -R SaveStore
set -euo pipefail
source "$(dirname "$0")/tools/build.sh"

build test release tornado-tests
run_tests release "$@"
