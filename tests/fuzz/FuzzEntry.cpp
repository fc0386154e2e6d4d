// The libFuzzer entry of one target (chosen at build time): the input goes
// through the target's parser; an exception the parser does not own is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzTargets::Target* target = FuzzTargets::Find(QUELLMAR_FUZZ_TARGET);
    if (!target) std::abort();
    target->Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
