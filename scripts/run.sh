#!/usr/bin/env bash
# Installs what is missing, builds Chanwise in its checkout and starts it in the caller's folder.
# Arguments are passed on to the program as given (a data file to open, for example).
set -euo pipefail
checkout="$(cd "$(dirname "$0")/.." && pwd)"

bash "$checkout/scripts/install-deps.sh"
cmake -S "$checkout" -B "$checkout/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$checkout/build" --parallel --target chanwise
exec "$checkout/build/chanwise" "$@"
