#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless:
# under ctest as built for release, each test program once whole in a shuffled
# order, and the same two again with the address and undefined-behaviour
# sanitizers, where any invalid read, use after free, leak, overflow or other
# undefined behaviour a test reaches fails the run. The release build builds
# every benchmark too (they are not run here; scripts/bench.sh runs them), so
# that a change that breaks one fails here. Each stage's wall time is printed
# ("== stage: <name>: <n> s"), so that what a run costs stays in its log.
source "$(dirname "$0")/common.sh"
START=$SECONDS
# timed <stage> <command...>: runs the command and prints its wall time; its status is the command's.
timed() {
    local name="$1" t0=$SECONDS rc=0
    shift
    "$@" || rc=$?
    echo "== stage: $name: $((SECONDS - t0)) s"
    return $rc
}

# valgrind: the benchmarks, built here too, count instructions under callgrind
# and include its header.
timed "install build dependencies" install_build_deps valgrind
# The core must keep compiling for Windows too.
timed "Windows check of the core" bash "$ROOT/scripts/check-windows.sh"
export QT_QPA_PLATFORM=offscreen
status=0

# ctest starts every test in a fresh process, in one order. Each test program
# also runs once whole, in a shuffled order, so that state one test leaves
# behind for another (a freed object, a changed global) shows. The seed is fixed
# and printed: a failing order can be run again with the same seed.
SEED="${QUELLMAR_TEST_SEED:-2026}"
run_whole_shuffled() {
    local dir="$1" rc=0
    echo "Whole test programs in $(basename "$dir"), shuffled with --gtest_random_seed=$SEED"
    for program in quellmar_core_tests quellmar_platform_tests quellmar_fuzz_regression_tests quellmar_ui_tests; do
        echo "== $program --gtest_shuffle --gtest_random_seed=$SEED"
        (cd "$dir" && timeout 1800 "bin/$program" --gtest_shuffle --gtest_random_seed="$SEED" --gtest_brief=1) || {
            echo "FAILED: $program --gtest_shuffle --gtest_random_seed=$SEED ($(basename "$dir"))"
            rc=1
        }
    done
    return $rc
}
run_ctest() {
    local dir="$1" timeout="$2"
    (cd "$dir" && ctest --output-on-failure -j"$(nproc)" --timeout "$timeout")
}

timed "release build with tests and benchmarks" \
    build "$ROOT/build-test" -DQUELLMAR_BUILD_TESTS=ON -DQUELLMAR_BUILD_BENCH=ON
timed "release ctest" run_ctest "$ROOT/build-test" 300 || status=1
timed "release whole programs, shuffled" run_whole_shuffled "$ROOT/build-test" || status=1

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Optimised, with line tables only: reports name file and line, and the build
# stays a fraction of a full debug build's time.
timed "sanitizer build" build "$ROOT/build-asan" -DQUELLMAR_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$SANITIZE" -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE"
# The suite is leak-free, so a leak fails the run as well.
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
timed "sanitizer ctest" run_ctest "$ROOT/build-asan" 600 || status=1
# Whole and shuffled as well, once, with the same seed: state one test leaves
# for the next (a use after free of an object an earlier test freed) shows
# only when they share a process.
timed "sanitizer whole programs, shuffled" run_whole_shuffled "$ROOT/build-asan" || status=1
echo "== total: $((SECONDS - START)) s"
exit $status
