// PNG pictures, decoded from memory: every colour type and depth, and
// headers promising more than any picture may hold.
#include "FuzzCheck.h"

#include "platform/Png.h"

FUZZ_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::PixelBuffer px;
    if (!platform::DecodePng(FuzzBytes(data, size), px)) return 0;
    FUZZ_CHECK(platform::PictureSizeAllowed(px.Width(), px.Height()));
    // Whatever decodes, encodes and decodes again to the same pixels.
    if (int64_t{px.Width()} * px.Height() > 65536) return 0;
    platform::PixelBuffer back;
    FUZZ_CHECK(platform::DecodePng(platform::EncodePng(px, 1), back));
    FUZZ_CHECK(back.Width() == px.Width() && back.Height() == px.Height());
    for (int y = 0; y < px.Height(); ++y)
        for (int x = 0; x < px.Width(); ++x) FUZZ_CHECK(back.GetPixel(x, y) == px.GetPixel(x, y));
    return 0;
}
