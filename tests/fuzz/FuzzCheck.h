#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target insists on: on failure the input is kept by the
// fuzzer (abort) and the message says which property broke.
#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                              \
        }                                                                              \
    } while (false)
