/*
 * Flushes standard output, then asks for errors left by earlier writes.
 */
#include "programs/standard_output.h"

#include <cstdio>

namespace programs {

bool StandardOutputReached() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; }

}  // namespace programs
