#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs each of them. Ends
# with status 1, naming each line, when a benchmark states a bound that its
# figure broke ("BOUND BROKEN: ..."), and naming the benchmark when one fails.
source "$(dirname "$0")/common.sh"
# valgrind: the benchmarks count instructions under callgrind.
install_build_deps libbenchmark-dev valgrind
build "$ROOT/build-bench" -DQUELLMAR_BUILD_TESTS=OFF -DQUELLMAR_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
failures=()
for b in "$ROOT"/build-bench/bin/bench_*; do
    [ -x "$b" ] || continue
    name="$(basename "$b")"
    echo "== $name"
    status=0
    started=$SECONDS
    "$b" "$@" | tee "$output" || status=$?
    echo "== $name took $((SECONDS - started)) s"
    while IFS= read -r line; do
        failures+=("$name: ${line#BOUND BROKEN: }")
    done < <(grep '^BOUND BROKEN: ' "$output" || true)
    if [ "$status" -ne 0 ] && ! grep -q '^BOUND BROKEN: ' "$output"; then
        failures+=("$name: ended with status $status")
    fi
done
if [ ${#failures[@]} -gt 0 ]; then
    echo
    echo "bench.sh: ${#failures[@]} failure(s):"
    printf '  %s\n' "${failures[@]}"
    exit 1
fi
echo
echo "bench.sh: every stated bound held"
