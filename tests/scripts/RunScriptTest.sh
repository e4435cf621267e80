#!/usr/bin/env bash
# scripts/run.sh builds in its checkout and starts the program in the caller's folder with the
# arguments as given. The script runs from a copy of the checkout, with stand-ins for the installer,
# for cmake and for the program, which reports its folder and its arguments.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
checkout="$work/checkout"
mkdir -p "$checkout/scripts" "$work/bin" "$work/caller folder"
cp "$1" "$checkout/scripts/run.sh"
echo 'exit 0' > "$checkout/scripts/install-deps.sh"
cat > "$work/bin/cmake" <<'STANDIN'
#!/usr/bin/env bash
echo "cmake $*" >> "$STANDIN_LOG"
if [ "$1" = --build ]; then
  mkdir -p "$2"
  printf '#!/usr/bin/env bash\npwd\nprintf "%%s\\n" "$@"\n' > "$2/chanwise"
  chmod +x "$2/chanwise"
fi
STANDIN
chmod +x "$work/bin/cmake"

cd "$work/caller folder"
out="$(STANDIN_LOG="$work/cmake.log" PATH="$work/bin:$PATH" bash ../checkout/scripts/run.sh "club net.cwf" -x)"
expected="$(printf '%s\n' "$work/caller folder" "club net.cwf" -x)"
if [ "$out" != "$expected" ]; then
  printf 'the program reported:\n%s\nexpected:\n%s\n' "$out" "$expected" >&2
  exit 1
fi
if ! grep -q -- "-S $checkout -B $checkout/build" "$work/cmake.log"; then
  echo "not built in the checkout:" >&2
  cat "$work/cmake.log" >&2
  exit 1
fi
