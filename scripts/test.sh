#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless:
# under ctest as built for release, each test program once whole in a shuffled
# order, and under ctest again with the address and undefined-behaviour
# sanitizers, where any invalid read, use after free, leak, overflow or other
# undefined behaviour a test reaches fails the run.
source "$(dirname "$0")/common.sh"
install_build_deps
# The core must keep compiling for Windows too.
bash "$ROOT/scripts/check-windows.sh"
export QT_QPA_PLATFORM=offscreen
status=0

build "$ROOT/build-test" -DQUELLMAR_BUILD_TESTS=ON
(cd "$ROOT/build-test" && ctest --output-on-failure -j"$(nproc)" --timeout 300) || status=1

# ctest starts every test in a fresh process, in one order. Each test program
# also runs once whole, in a shuffled order, so that state one test leaves
# behind for another (a freed object, a changed global) shows. The seed is fixed
# and printed: a failing order can be run again with the same seed.
SEED="${QUELLMAR_TEST_SEED:-2026}"
echo "Whole test programs, shuffled with --gtest_random_seed=$SEED"
for program in quellmar_core_tests quellmar_platform_tests quellmar_fuzz_regression_tests quellmar_ui_tests; do
    echo "== $program --gtest_shuffle --gtest_random_seed=$SEED"
    (cd "$ROOT/build-test" && timeout 1800 "bin/$program" --gtest_shuffle --gtest_random_seed="$SEED" \
        --gtest_brief=1) || {
        echo "FAILED: $program --gtest_shuffle --gtest_random_seed=$SEED"
        status=1
    }
done

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Optimised, with line tables only: reports name file and line, and the build
# stays a fraction of a full debug build's time.
build "$ROOT/build-asan" -DQUELLMAR_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$SANITIZE" -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE"
# The suite is leak-free, so a leak fails the run as well.
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$ROOT/build-asan" && ctest --output-on-failure -j"$(nproc)" --timeout 600) || status=1
exit $status
