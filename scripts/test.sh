#!/usr/bin/env bash
# Builds and runs every test: once in the plain build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.  Installs missing Debian packages first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"
status=0
for flavour in plain asan; do
    echo "== $flavour build"
    "$root/scripts/build.sh" "$flavour"
    dir="$root/build"; [ "$flavour" = asan ] && dir="$root/build-asan"
    echo "== $flavour tests"
    # Tests labelled 'plain-only' (the game under Xvfb, load figures) run once, in the plain build.
    exclude=()
    [ "$flavour" = asan ] && exclude=(-LE plain-only)
    if ! ctest --test-dir "$dir" --output-on-failure -j "$jobs" "${exclude[@]}"; then
        status=1
    fi
done
exit $status
