#!/usr/bin/env bash
# Builds and runs every test: once in the plain build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.  Then builds the release tree as a packager would configure it
# (cmake's defaults, warnings not errors) to show that it compiles; its tests are not run again.
# Installs missing Debian packages first.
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
echo "== release build"
started=$SECONDS
if "$root/scripts/build.sh" release; then
    echo "release build: compiled in $((SECONDS - started)) s (build-release/, CMAKE_BUILD_TYPE=Release, POMEREL_WERROR off)"
else
    echo "release build: FAILED"
    status=1
fi
exit $status
