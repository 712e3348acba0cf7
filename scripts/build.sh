#!/usr/bin/env bash
# Configures and builds one build tree.  Usage: scripts/build.sh [plain|asan] [extra cmake args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-plain}"; shift || true
case "$flavour" in
    plain) dir="$root/build"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    asan)  dir="$root/build-asan"; args=(-DCMAKE_BUILD_TYPE=Debug -DPOMEREL_SANITIZE=ON) ;;
    *) echo "unknown build flavour: $flavour (plain or asan)" >&2; exit 2 ;;
esac
jobs="$(nproc)"
cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
