#include <cstdint>
#include <cstdlib>

#include "fuzz_input_file.h"
#include "tevo/lut_file_parser.h"

namespace {

LookupTable_s table(uint32_t capacity) {
    LookupTable_s lut{};
    lut.nrOfElements = capacity;
    return lut;
}

// A read must never hand back more entries than the caller can hold; touch
// every one so that an undersized allocation shows.
void check(const LookupTable_s& lut, uint32_t capacity) {
    if (lut.nrOfElements > capacity) std::abort();
    volatile uint32_t sum = 0;
    for (uint32_t i = 0; lut.values != nullptr && i < lut.nrOfElements; ++i) sum = sum + static_cast<uint32_t>(lut.values[i]);
    std::free(lut.values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzInputFile input("input.lut");
    const char* path = input.write(data, size);
    Fg_LutFileParser parser;

    for (uint32_t capacity : {0u, 4096u, 16384u}) {
        LookupTable_s gray = table(capacity);
        parser.getLutFromFile(path, &gray, "[gray]");
        check(gray, capacity);
    }
    LookupTable_s red = table(4096), green = table(4096), blue = table(16384);
    parser.getLutFromFile(path, &red, &green, &blue);
    check(red, 4096);
    check(green, 4096);
    check(blue, 16384);
    return 0;
}
