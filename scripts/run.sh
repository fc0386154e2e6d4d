#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
source "$(dirname "$0")/common.sh"
install_build_deps
build "$ROOT/build" -DQUELLMAR_BUILD_TESTS=OFF
exec "$ROOT/build/bin/quellmar" "$@"
