#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs each of them. Ends
# with status 1, naming each line, when a benchmark states a bound that its
# figure broke ("BOUND BROKEN: ..."), and naming the benchmark and its reason
# whenever one ends otherwise than with its figures: when it showed a message
# or a window (nobody is there to click), a fresh or counted run of it failed,
# it crashed ("BENCHMARK FAILED: <benchmark>: <reason>"), it ended otherwise
# than with status 0, it ran past its time limit of BENCH_TIME_LIMIT seconds
# (1800 by default; the longest, the shuffle, took 510 beside a parallel
# build), or it left anything in its scratch folder.
#
# Each benchmark runs in a process group of its own (timeout's), with a temp
# folder of its own (TMPDIR) that must be empty when it has ended; at the time
# limit, or when this script is stopped (Ctrl-C, a kill), the whole group gets
# TERM (and KILL 30 s later), the benchmark removes its scratch and names the
# signal, and this script ends after it, naming it too.
#
# BENCH_ONLY="bench_a bench_b" runs only those. Running them all, the script
# then runs scripts/bench-selfcheck.sh (a few minutes), which plants each kind
# of fault and checks that this script names it and that nothing is left
# behind; BENCH_SELFCHECK=0 leaves it out.
source "$(dirname "$0")/common.sh"
# valgrind: the benchmarks count instructions under callgrind.
install_build_deps libbenchmark-dev valgrind
build "$ROOT/build-bench" -DQUELLMAR_BUILD_TESTS=OFF -DQUELLMAR_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
output="$work/output"
# The toolkit's runtime folder, which it would otherwise make in each
# benchmark's temp folder and leave there.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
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

# A signal to this script stops the running benchmark with everything it
# started: timeout made its own process group, which a Ctrl-C at the terminal
# does not reach, so the signal is passed on to that group.
running=""
stopped=""
stop() {
    stopped="$1"
    if [ -n "$running" ]; then
        kill -TERM -- "-$running" 2>/dev/null || kill -TERM "$running" 2>/dev/null || true
    fi
}
trap 'stop INT' INT
trap 'stop TERM' TERM
trap 'stop HUP' HUP

if [ -n "${BENCH_ONLY:-}" ]; then
    programs=()
    for name in $BENCH_ONLY; do programs+=("$ROOT/build-bench/bin/$name"); done
else
    programs=("$ROOT"/build-bench/bin/bench_*)
fi
for b in "${programs[@]}"; do
    [ -x "$b" ] || { failures+=("$(basename "$b"): no such benchmark"); continue; }
    name="$(basename "$b")"
    echo "== $name"
    scratch="$work/tmp-$name"
    mkdir "$scratch"
    rm -f "$work/fifo"
    mkfifo "$work/fifo"
    tee "$output" < "$work/fifo" &
    tee_pid=$!
    started=$SECONDS
    TMPDIR="$scratch" timeout --kill-after=30 "$limit" "$b" "$@" > "$work/fifo" &
    running=$!
    # wait returns early when a trapped signal arrives: wait on until the
    # benchmark (stopped by then) has ended.
    status=""
    while [ -z "$status" ]; do
        rc=0
        wait "$running" || rc=$?
        if [ -n "$stopped" ] && kill -0 "$running" 2>/dev/null; then continue; fi
        status=$rc
    done
    running=""
    wait "$tee_pid" || true
    took=$((SECONDS - started))
    echo "== $name took $took s"
    while IFS= read -r line; do
        failures+=("$name: ${line#BOUND BROKEN: }")
    done < <(grep '^BOUND BROKEN: ' "$output" || true)
    # These lines name the benchmark themselves.
    while IFS= read -r line; do
        failures+=("${line#BENCHMARK FAILED: }")
    done < <(grep '^BENCHMARK FAILED: ' "$output" | sort -u || true)
    if [ -n "$stopped" ]; then
        failures+=("$name: stopped by SIG$stopped to bench.sh, with everything it started")
    elif [ "$status" -eq 124 ] || { [ "$status" -ne 0 ] && [ "$took" -ge "$limit" ]; }; then
        failures+=("$name: stopped at its time limit of $limit s (BENCH_TIME_LIMIT)")
    elif [ "$status" -ne 0 ] && ! grep -q '^BOUND BROKEN: \|^BENCHMARK FAILED: ' "$output"; then
        failures+=("$name: ended with $(status_text "$status")")
    fi
    left="$(find "$scratch" -mindepth 1 -maxdepth 1 -printf '%f ' 2>/dev/null || true)"
    if [ -n "$left" ]; then
        failures+=("$name: left in its temp folder: $left")
    fi
    rm -rf "$scratch"
    if [ -n "$stopped" ]; then break; fi
done
if [ -z "${BENCH_ONLY:-}" ] && [ -z "$stopped" ] && [ "${BENCH_SELFCHECK:-1}" != 0 ]; then
    echo "== bench-selfcheck.sh"
    bash "$ROOT/scripts/bench-selfcheck.sh" || failures+=("bench-selfcheck.sh: a planted fault was not named")
fi
if [ ${#failures[@]} -gt 0 ]; then
    echo
    echo "bench.sh: ${#failures[@]} failure(s):"
    printf '  %s\n' "${failures[@]}"
    if [ -n "$stopped" ]; then exit 130; fi
    exit 1
fi
echo
echo "bench.sh: every stated bound held"
