/*
 * Stores a picture in one row-major array, with pixel (x, y) at index y * width + x. Fills and
 * pastes first cut their area to the buffer, then work on whole row spans.
 */
#include "platform/PixelBuffer.h"

#include <algorithm>
#include <cstddef>

namespace platform {

// Negative sizes become 0. The vector is sized from the clamped members, which must therefore stay
// declared before it.
PixelBuffer::PixelBuffer(int width, int height, uint32_t fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

uint32_t PixelBuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void PixelBuffer::SetPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = argb;
}

void PixelBuffer::Clear(uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

void PixelBuffer::FillRect(int x, int y, int w, int h, uint32_t argb) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(yy) * width_ + x0, std::max(0, x1 - x0), argb);
}

void PixelBuffer::Paste(const PixelBuffer& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width_), y1 = std::min(height_, y + src.height_);
    // Without this, a paste wholly off to one side would give std::copy an end before its start;
    // missing rows simply skip the loop.
    if (x1 <= x0) return;
    for (int yy = y0; yy < y1; ++yy) {
        // With x = -16, x0 is 0 and reading starts at source column 16, so negative positions cut
        // a cell out of a larger sheet.
        const uint32_t* from = src.pixels_.data() + static_cast<size_t>(yy - y) * static_cast<size_t>(src.width_) +
                               static_cast<size_t>(x0 - x);
        std::copy(from, from + (x1 - x0), pixels_.begin() + static_cast<std::ptrdiff_t>(yy) * width_ + x0);
    }
}

} // namespace platform
