#pragma once

#include "foundation/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A broken invariant ends the run with a crash report of libFuzzer's own.
#define FUZZ_CHECK(cond)                                                              \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

// What every target sets up once: nothing touches the log file (readers
// log damaged records, and a run feeds them millions).
#define FUZZ_INIT(...)                                            \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {          \
        LogSuspend(true);                                         \
        __VA_ARGS__;                                              \
        return 0;                                                 \
    }

inline std::string FuzzBytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Round trips rebuild the whole input; past this many cells they would
// measure the writer rather than the reader.
constexpr int64_t kFuzzRoundTripCells = 4096;
// A tile set makes a slot, or a tile, for every number up to MaxTile: past
// this many the same steps only repeat.
constexpr int32_t kFuzzMaxTile = 64;
