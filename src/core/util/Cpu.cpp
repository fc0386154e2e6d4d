/*
 * Runs vzeroupper only in x86-64 GCC or Clang builds whose processor reports AVX; elsewhere it
 * does nothing.
 */
#include "core/util/Cpu.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace {

// Only this function is built for AVX, so it must run only after HasAvx confirms support.
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

bool HasAvx() {
    // The processor is asked once, on the first call; the static keeps later checks cheap.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

}  // namespace

void Cpu::ClearUpperVectorState() {
    if (HasAvx()) ZeroUpper();
}

#else

void Cpu::ClearUpperVectorState() {}

#endif
