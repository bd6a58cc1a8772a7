#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A picture in memory: 0xAARRGGBB pixels, row by row from the top.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, uint32_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Outside the buffer: GetPixel gives 0 and SetPixel does nothing.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t argb);
    void Clear(uint32_t argb);
    void FillRect(int x, int y, int w, int h, uint32_t argb);
    // Copies src with its top-left corner at (x, y), clipped to this buffer.
    void Paste(const PixelBuffer& src, int x, int y);

    uint32_t* Data() { return pixels_.data(); }
    const uint32_t* Data() const { return pixels_.data(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

// Largest picture side the loaders accept; bounds the allocation of a
// damaged or hostile PNG header.
constexpr int kMaxPictureSide = 16384;
// Largest picture, in pixels, that the loaders accept: 4096 x 4096, a tile
// sheet of 65536 cells of 16 x 16, held in 64 MB.
constexpr int64_t kMaxPicturePixels = int64_t{4096} * 4096;

} // namespace platform
