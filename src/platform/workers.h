// Work shared among the processor's cores, for the few long computations
// whose parts do not depend on one another.
#pragma once

#include <functional>

namespace platform {

// Runs work(0) .. work(parts - 1), several at once on the processor's
// cores, and returns when all are done. The calling thread takes parts
// too, so a busy machine that gives the helpers no time delays nothing. The
// helpers (at most three, started at the first call and waiting between
// calls) take no signal: those stay with the program's thread, where the
// handlers run. Not for two calls at once.
void RunInParts(int parts, const std::function<void(int)>& work);

}  // namespace platform
