#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
source "$(dirname "$0")/common.sh"
# pdftotext reads printed pages back in the print tests.
install_build_deps poppler-utils
# The core must keep compiling for Windows too.
bash "$ROOT/scripts/check-windows.sh"
build "$ROOT/build-test" -DQUELLMAR_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
cd "$ROOT/build-test"
status=0
ctest --output-on-failure -j"$(nproc)" --timeout 300 || status=1

# ctest starts every test in a fresh process, in one order. Each test program
# also runs once whole, in a shuffled order, so that state one test leaves
# behind for another (a freed object, a changed global) shows. The seed is fixed
# and printed: a failing order can be run again with the same seed.
SEED="${QUELLMAR_TEST_SEED:-2026}"
echo "Whole test programs, shuffled with --gtest_random_seed=$SEED"
for program in quellmar_core_tests quellmar_platform_tests quellmar_fuzz_regression_tests quellmar_ui_tests; do
    echo "== $program --gtest_shuffle --gtest_random_seed=$SEED"
    timeout 1800 "bin/$program" --gtest_shuffle --gtest_random_seed="$SEED" --gtest_brief=1 || {
        echo "FAILED: $program --gtest_shuffle --gtest_random_seed=$SEED"
        status=1
    }
done
exit $status
