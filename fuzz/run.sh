#!/usr/bin/env bash
# Builds and runs the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer).
#   fuzz/run.sh build BUILD_DIR              configure and build every target
#   fuzz/run.sh run BUILD_DIR TARGET SECONDS  run one target on its corpus for that long
# Without clang or libFuzzer it prints a line beginning with "SKIP:" and succeeds.  New inputs the
# fuzzer finds go to a temporary folder, never into the repository's corpus; a crash leaves its
# input in BUILD_DIR/crashes/ and fails.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command="${1:-}"
build="${2:-}"
if [ -z "$command" ] || [ -z "$build" ]; then
    echo "usage: $0 build BUILD_DIR | run BUILD_DIR TARGET SECONDS" >&2
    exit 2
fi

case "$command" in
build)
    if ! command -v clang++ >/dev/null 2>&1; then
        echo "SKIP: clang++ is not installed (apt-get install clang)" | tee "$build.skip"
        exit 0
    fi
    if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
        echo "SKIP: clang cannot link libFuzzer (apt-get install libclang-rt-14-dev)" | tee "$build.skip"
        exit 0
    fi
    rm -f "$build.skip"
    generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    command -v ccache >/dev/null 2>&1 && generator+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root/fuzz" -B "$build" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=Debug >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
    cmake --build "$build" -j "$(nproc)" --target fuzz_envelope fuzz_level_text fuzz_request_handler
    ;;
run)
    target="${3:-}"
    seconds="${4:-20}"
    if [ -f "$build.skip" ]; then
        cat "$build.skip"
        exit 0
    fi
    binary="$build/$target"
    [ -x "$binary" ] || { echo "$binary was not built (run: $0 build $build)" >&2; exit 1; }
    corpus="$root/fuzz/corpus/${target#fuzz_}"
    found="$(mktemp -d)"
    trap 'rm -rf "$found"' EXIT
    mkdir -p "$build/crashes"
    # Inputs grow to the longest seed (at least 4 KB, libFuzzer's choice), and to 256 KB for the level
    # reader: level texts from outside may be that long, and a text nested far too deep needs the room.
    length=()
    case "$target" in fuzz_level_text) length=(-max_len=262144) ;; esac
    # -timeout: one input taking 10 s is a fault too.  -rss_limit_mb keeps a leak from eating the machine.
    "$binary" -max_total_time="$seconds" "${length[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$target-" "$found" "$corpus" 2>&1 | tail -n 25
    exit "${PIPESTATUS[0]}"
    ;;
*)
    echo "usage: $0 build BUILD_DIR | run BUILD_DIR TARGET SECONDS" >&2
    exit 2
    ;;
esac
