#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs each of them. Ends
# with status 1, naming each line, when a benchmark states a bound that its
# figure broke ("BOUND BROKEN: ..."), and naming the benchmark when one fails:
# when it showed a message ("BENCHMARK FAILED: ..."; nobody is there to click),
# ended otherwise than with status 0, or ran past its time limit of
# BENCH_TIME_LIMIT seconds (1800 by default; the longest, the shuffle, took
# 510 beside a parallel build), after which it is stopped with everything it
# started.
source "$(dirname "$0")/common.sh"
# valgrind: the benchmarks count instructions under callgrind.
install_build_deps libbenchmark-dev valgrind
build "$ROOT/build-bench" -DQUELLMAR_BUILD_TESTS=OFF -DQUELLMAR_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
failures=()
limit="${BENCH_TIME_LIMIT:-1800}"
# "exit code 2", "signal 11 (SEGV)" from a status as the shell gives it.
status_text() {
    if [ "$1" -gt 128 ]; then
        echo "signal $(($1 - 128)) ($(kill -l "$(($1 - 128))" 2>/dev/null || echo unknown))"
    else
        echo "exit code $1"
    fi
}
for b in "$ROOT"/build-bench/bin/bench_*; do
    [ -x "$b" ] || continue
    name="$(basename "$b")"
    echo "== $name"
    status=0
    started=$SECONDS
    # timeout stops the benchmark's whole process group (its fresh and
    # counted runs too): TERM at the limit, KILL 30 s later.
    timeout --kill-after=30 "$limit" "$b" "$@" | tee "$output" || status=$?
    took=$((SECONDS - started))
    echo "== $name took $took s"
    while IFS= read -r line; do
        failures+=("$name: ${line#BOUND BROKEN: }")
    done < <(grep '^BOUND BROKEN: ' "$output" || true)
    while IFS= read -r line; do
        failures+=("$name: ${line#BENCHMARK FAILED: }")
    done < <(grep '^BENCHMARK FAILED: ' "$output" | sort -u || true)
    if [ "$status" -ne 0 ] && [ "$took" -ge "$limit" ]; then
        failures+=("$name: stopped at its time limit of $limit s (BENCH_TIME_LIMIT)")
    elif [ "$status" -ne 0 ] && ! grep -q '^BOUND BROKEN: \|^BENCHMARK FAILED: ' "$output"; then
        failures+=("$name: ended with $(status_text "$status")")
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
