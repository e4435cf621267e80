#!/usr/bin/env bash
# Installs what is missing, builds Chanwise and its tests, and runs every test.
#   scripts/test.sh                 plain build in build/
#   scripts/test.sh --sanitize      AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   scripts/test.sh --tsan          ThreadSanitizer build in build-tsan/ (the serial tests)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-plain}
bash scripts/install-deps.sh

case "$mode" in
  plain)      dir=build;      flags=() ;                                 filter=() ;;
  --sanitize) dir=build-asan; flags=(-DCHANWISE_SANITIZE=address) ;      filter=() ;;
  --tsan)     dir=build-tsan; flags=(-DCHANWISE_SANITIZE=thread) ;       filter=(-L serial) ;;
  *) echo "usage: $0 [--sanitize|--tsan]" >&2; exit 2 ;;
esac

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}"
cmake --build "$dir" --parallel
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 300 "${filter[@]}"
