#pragma once

// A fuzz target's assertion: a failed check aborts, so libFuzzer keeps the
// input that broke it; the line tells which check.

#include <cstdio>
#include <cstdlib>

inline void fuzzCheckAt(bool ok, int line)
{
    if (!ok) {
        fprintf(stderr, "check at line %d\n", line);
        abort();
    }
}
#define check(x) fuzzCheckAt((x), __LINE__)
