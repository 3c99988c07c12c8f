// Counts heap allocations of the benchmark process (global operator new is replaced in
// AllocationCounter.cpp), so a benchmark can report allocations per iteration.
#pragma once

#include <cstddef>

namespace bench {
size_t AllocationCount();
}
