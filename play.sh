#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. ./play.sh --help lists the options.
set -euo pipefail
source "$(dirname "$0")/tools/build.sh"

build play release tornado-runner
exec "$root/build/release/tornado-runner" "$@"
