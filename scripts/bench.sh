#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs each of them.
source "$(dirname "$0")/common.sh"
install_build_deps libbenchmark-dev
build "$ROOT/build-bench" -DQUELLMAR_BUILD_TESTS=OFF -DQUELLMAR_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
for b in "$ROOT"/build-bench/bin/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
