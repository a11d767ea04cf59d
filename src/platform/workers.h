// Work shared among the processor's cores, for the few long computations
// whose parts do not depend on one another.
#pragma once

#include <functional>

namespace platform {

// Starts work(0) .. work(parts - 1) on helper threads, which take the parts
// in order while the caller goes on; work must last until FinishParts. The
// helpers (at most seven, one fewer than the cores, started at the first
// call and waiting between calls) take no signal: those stay with the
// program's thread, where the handlers run. One call at a time.
void StartParts(int parts, const std::function<void(int)>& work);
// Returns once part is done; the caller runs it itself when no helper has
// taken it yet, so that a busy machine that gives the helpers no time
// delays nothing. Parts are awaited in order.
void AwaitPart(int part);
// Returns once every part is done, the caller running those left.
void FinishParts();
// At the program's end: no part is taken any more, and it returns once no
// helper runs one, so that no helper works on what the end destroys.
void StopParts();

}  // namespace platform
