#!/usr/bin/env bash
# Checks that scripts/bench.sh names every way a benchmark can fail and that
# none of them leaves anything behind. Each fault is planted in a small
# benchmark through BENCH_PLANT (see bench/support/BenchUtil.h), or made from
# outside (a small time limit, a Ctrl-C), and scripts/bench.sh runs that
# benchmark alone: it must end with a failure, its summary must name the
# benchmark and the reason, the temp folder it ran in must be empty, and no
# process of the benchmark may be left. Ends with status 1 naming each case
# that did not hold. Run by scripts/bench.sh after the benchmarks (a few
# minutes); runs on its own too.
source "$(dirname "$0")/common.sh"
base="$(mktemp -d)"
# The Ctrl-C case runs bench.sh in a session of its own, which a Ctrl-C of
# this script would not reach: it is stopped with this script.
group=""
trap 'if [ -n "$group" ]; then kill -TERM -- "-$group" 2>/dev/null || true; wait "$group" 2>/dev/null || true; fi
      rm -rf "$base"' EXIT
trap 'exit 130' INT TERM HUP
problems=()

# The processes this check started that are still there: every one of them
# (bench.sh, the benchmark, its fresh and counted runs) has its temp folder
# below "$base/tmp". A process stopped a moment ago may take a moment to go.
leftover() {
    local found
    for _ in 1 2 3 4 5 6 7 8 9 10 11; do
        found="$(grep -lsF "TMPDIR=$base/tmp" /proc/[0-9]*/environ | cut -d/ -f3 | tr '\n' ' ' || true)"
        [ -z "$found" ] && return 0
        sleep 0.5
    done
    echo "$found"
}

# check <case> <benchmark> <bench.sh status> <summary> <text>...: the summary of
# scripts/bench.sh (its lines after "failure(s):") must hold each text.
check() {
    local what="$1" benchmark="$2" rc="$3" summary="$4"
    shift 4
    local ok=1
    if [ "$rc" -eq 0 ]; then
        problems+=("$what: bench.sh ended with status 0"); ok=0
    fi
    for text in "$@"; do
        if ! grep -qF -- "$text" <<<"$summary"; then
            problems+=("$what: the summary does not say \"$text\""); ok=0
        fi
    done
    if grep -qF -- "left in its temp folder" <<<"$summary"; then
        problems+=("$what: the benchmark left its scratch"); ok=0
    fi
    if [ -n "$(find "$base/tmp" -mindepth 1 -maxdepth 1 2>/dev/null)" ]; then
        problems+=("$what: left in the temp folder: $(ls -A "$base/tmp" | tr '\n' ' ')"); ok=0
        rm -rf "${base:?}/tmp"
    fi
    local left
    left="$(leftover)"
    if [ -n "$left" ]; then
        problems+=("$what: processes of $benchmark left: $left"); ok=0
    fi
    if [ $ok -eq 1 ]; then
        echo "selfcheck: $what: named, nothing left"
    else
        echo "selfcheck: $what: FAILED; bench.sh printed:"
        sed 's/^/    /' "$base/out"
    fi
}

# run_case <case> <benchmark> <NAME=value>... -- <text>...
run_case() {
    local what="$1" benchmark="$2" rc=0
    shift 2
    local settings=()
    while [ "$1" != "--" ]; do settings+=("$1"); shift; done
    shift
    echo "selfcheck: $what ($benchmark)"
    mkdir -p "$base/tmp"
    env TMPDIR="$base/tmp" BENCH_ONLY="$benchmark" "${settings[@]}" bash "$ROOT/scripts/bench.sh" \
        > "$base/out" 2>&1 < /dev/null || rc=$?
    check "$what" "$benchmark" "$rc" "$(sed -n '/failure(s):$/,$p' "$base/out")" "$@"
}

run_case "a message in the main process" bench_openplan BENCH_PLANT=message-main -- \
    "bench_openplan: showed a message that it did not expect" "planted in the main process"
run_case "a message in a fresh run" bench_planfiles BENCH_PLANT=message-fresh -- \
    "bench_planfiles: showed a message that it did not expect" "planted in a fresh run" \
    "bench_planfiles: fresh run --fresh first-read"
run_case "a message in a counted run" bench_openplan BENCH_PLANT=message-counted -- \
    "bench_openplan: showed a message that it did not expect" "planted in a counted run" \
    "bench_openplan: counted run --fresh count"
run_case "a window through the modal runner" bench_openplan BENCH_PLANT=window -- \
    "bench_openplan: showed a window that it did not expect" "frmAbout"
run_case "a crash" bench_openplan BENCH_PLANT=crash -- \
    "bench_openplan: crashed: ended by signal 11 (SEGV)"
run_case "past a small time limit" bench_openplan BENCH_TIME_LIMIT=15 -- \
    "bench_openplan: stopped at its time limit of 15 s" "bench_openplan: stopped (the time limit, or a kill)"

# A Ctrl-C at the terminal: SIGINT to bench.sh's process group, not to the
# benchmark's, once the benchmark has made its scratch. A command started in
# the background ignores SIGINT; at a terminal bench.sh does not.
echo "selfcheck: a Ctrl-C (bench_openplan)"
mkdir -p "$base/tmp"
TMPDIR="$base/tmp" BENCH_ONLY=bench_openplan setsid env --default-signal=INT bash "$ROOT/scripts/bench.sh" \
    > "$base/out" 2>&1 < /dev/null &
group=$!
for _ in $(seq 1 600); do
    [ -n "$(find "$base/tmp" -path '*/bench-openplan/*' -print -quit 2>/dev/null)" ] && break
    sleep 0.2
done
sleep 2
kill -INT -- "-$group" 2>/dev/null || true
rc=0
wait "$group" || rc=$?
group=""
check "a Ctrl-C" bench_openplan "$rc" "$(sed -n '/failure(s):$/,$p' "$base/out")" \
    "bench_openplan: stopped by SIGINT to bench.sh, with everything it started" \
    "bench_openplan: stopped (the time limit, or a kill)"

# An open of one and a half times its work: the install scanned twice.
run_case "an open that scans its install twice" bench_openplan BENCH_PLANT=open-twice -- \
    "bench_openplan: open plan set through OpenFlightplan (again): instructions ratio"

if [ ${#problems[@]} -gt 0 ]; then
    echo
    echo "bench-selfcheck.sh: ${#problems[@]} problem(s):"
    printf '  %s\n' "${problems[@]}"
    exit 1
fi
echo
echo "bench-selfcheck.sh: every planted fault was named, and nothing was left behind"
