#pragma once
// Processor state that long computations depend on.

namespace Cpu {

// Marks the upper halves of the processor's 256/512-bit vector registers as
// clean (the x86 vzeroupper instruction) where the processor has them; does
// nothing elsewhere. Code that leaves them dirty (some of the window
// toolkit's drawing routines do) makes every later floating-point
// instruction of ordinary code pay a transition penalty: the distance and
// course of a leg then take several times as long. Long numeric loops call
// this at their start and after letting window events through.
void ClearUpperVectorState();

}  // namespace Cpu
