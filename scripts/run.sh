#!/usr/bin/env bash
# Installs what is missing, builds Chanwise and starts it. Arguments are passed on to the program
# (a data file to open, for example).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel --target chanwise
exec build/chanwise "$@"
