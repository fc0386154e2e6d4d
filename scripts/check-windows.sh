#!/usr/bin/env bash
# Compiles every file of the core library for Windows with Debian's mingw-w64
# g++ (syntax and semantics, no link), so that the Windows branches of the core
# are compiled somewhere and the core keeps building there. The Qt layers are
# not checked: Debian has no Qt for Windows.
source "$(dirname "$0")/common.sh"
need_packages g++-mingw-w64-x86-64-posix
CXX=x86_64-w64-mingw32-g++-posix
cd "$ROOT"
mapfile -t files < <(find src/core -name '*.cpp' | sort)
echo "Checking ${#files[@]} core files for Windows with $CXX"
printf '%s\0' "${files[@]}" |
    xargs -0 -n 1 -P "$(nproc)" "$CXX" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Isrc
echo "Windows check passed"
