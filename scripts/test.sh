#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless:
# once as built for release, once under the address and undefined-behaviour
# sanitizers, where any invalid read, use after free, leak, overflow or other
# undefined behaviour a test reaches fails the run.
source "$(dirname "$0")/common.sh"
install_build_deps
# The core must keep compiling for Windows too.
bash "$ROOT/scripts/check-windows.sh"
export QT_QPA_PLATFORM=offscreen

build "$ROOT/build-test" -DQUELLMAR_BUILD_TESTS=ON
(cd "$ROOT/build-test" && ctest --output-on-failure -j"$(nproc)" --timeout 300)

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Optimised, with line tables only: reports name file and line, and the build
# stays a fraction of a full debug build's time.
build "$ROOT/build-asan" -DQUELLMAR_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$SANITIZE" -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE"
# The suite is leak-free, so a leak fails the run as well.
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$ROOT/build-asan" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
