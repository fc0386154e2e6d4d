#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) and runs each for a while, starting from its seed corpus and the
# reproducers of earlier findings. Findings land in build-fuzz/findings/<target>/.
#
#   scripts/fuzz.sh [seconds per target] [target ...]
#
# Default: 60 seconds for every target. Targets: numbers airports aircraft
# flightplans classtable aircraftcfg modelfiles scenery resize cache.
source "$(dirname "$0")/common.sh"

SECONDS_PER_TARGET="${1:-60}"
shift || true
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
    TARGETS=(numbers airports aircraft flightplans classtable aircraftcfg modelfiles scenery resize cache)
fi

install_build_deps clang-14 libclang-rt-14-dev
CLANG_CXX="$(command -v clang++-14 || command -v clang++)"
build "$ROOT/build-fuzz" -DCMAKE_CXX_COMPILER="$CLANG_CXX" -DQUELLMAR_BUILD_TESTS=ON -DQUELLMAR_BUILD_FUZZERS=ON

# Which reproducers seed which target (by the start of their file names).
repro_prefix() {
    case "$1" in
        airports) echo "airports-" ;;
        numbers) echo "int64-" ;;
        scenery) echo "scenery-" ;;
        resize) echo "resize-" ;;
        flightplans) echo "flightplans-" ;;
        aircraftcfg) echo "aircraftcfg-" ;;
        aircraft) echo "aircraft-" ;;
        *) echo "" ;;
    esac
}

status=0
for t in "${TARGETS[@]}"; do
    bin="$ROOT/build-fuzz/fuzz/fuzz_$t"
    [ -x "$bin" ] || { echo "No fuzz target '$t'." >&2; exit 2; }
    work="$ROOT/build-fuzz/corpus/$t"
    findings="$ROOT/build-fuzz/findings/$t"
    mkdir -p "$work" "$findings"
    cp -n "$ROOT/tests/fuzz/corpus/$t/"* "$work/" 2>/dev/null || true
    prefix="$(repro_prefix "$t")"
    if [ -n "$prefix" ]; then
        cp -n "$ROOT/tests/fuzz/repro/$prefix"* "$work/" 2>/dev/null || true
    fi
    echo "== $t: ${SECONDS_PER_TARGET}s"
    if ! "$bin" "$work" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$findings/" -print_final_stats=1; then
        echo "!! $t found a fault: see $findings" >&2
        status=1
    fi
done
exit $status
