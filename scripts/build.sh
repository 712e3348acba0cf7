#!/usr/bin/env bash
# Configures and builds one build tree.  Usage: scripts/build.sh [plain|asan|release] [extra cmake args...]
#   plain    build/          RelWithDebInfo, warnings are errors
#   asan     build-asan/     Debug with AddressSanitizer and UndefinedBehaviorSanitizer, warnings are errors;
#                            line tables only (-g1): the sanitizers' reports still name file and line,
#                            and the tree is a fifth smaller than with full -g (4.9 GB to 3.9 GB)
#   release  build-release/  Release as a packager configures it (cmake's defaults: warnings stay warnings)
# POMEREL_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-plain}"; shift || true
case "$flavour" in
    plain)   dir="$root/build"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMEREL_WERROR=ON) ;;
    asan)    dir="$root/build-asan"; args=(-DCMAKE_BUILD_TYPE=Debug -DPOMEREL_SANITIZE=ON -DPOMEREL_WERROR=ON
                                            "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1") ;;
    release) dir="$root/build-release"; args=(-DCMAKE_BUILD_TYPE=Release) ;;
    *) echo "unknown build flavour: $flavour (plain, asan or release)" >&2; exit 2 ;;
esac
jobs="${POMEREL_JOBS:-$(nproc)}"
cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
