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
ctest --output-on-failure -j"$(nproc)" --timeout 300
