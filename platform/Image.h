#pragma once

#include "platform/PixelBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Image flags.
constexpr int kMaskedImage = 1;     // black pixels become transparent
constexpr int kFilteredImage = 2;   // smoothed when scaled
constexpr int kMipmappedImage = 4;  // smoothed when scaled down (same as filtered here)
// Flags -1 stand for the automatic flags (filtered and mipmapped until set).
void SetAutoImageFlags(int flags);
int AutoImageFlags();

struct ImageTextures;

// A picture of one or more frames of equal size. The pixels stay in memory,
// so an image survives closing and reopening a graphics mode (its textures
// are made again when it is next drawn).
class Image {
public:
    Image(int frameWidth, int frameHeight, int frameCount, int flags);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Frames() const { return static_cast<int>(frames_.size()); }
    int Flags() const { return flags_; }

    // The point of the frame that lands on the drawing position (and about
    // which it rotates); top-left corner by default.
    void SetHandle(float x, float y);
    void MidHandle();
    float HandleX() const { return handleX_; }
    float HandleY() const { return handleY_; }

    // A frame's pixels; call PixelsChanged after changing them.
    const PixelBuffer& FramePixels(int frame) const;
    PixelBuffer& EditFrame(int frame);
    void PixelsChanged(int frame);

private:
    friend struct ImageAccess;

    int width_;
    int height_;
    int flags_;
    float handleX_ = 0;
    float handleY_ = 0;
    std::vector<PixelBuffer> frames_;
    std::unique_ptr<ImageTextures> textures_;
};
using ImagePtr = std::shared_ptr<Image>;

// A blank image (transparent frames).
ImagePtr CreateImage(int width, int height, int frameCount, int flags);
// A one-frame image of a pixel buffer.
ImagePtr ImageFromPixels(const PixelBuffer& pixels, int flags);
// A PNG from a file or an "incbin::" name; null when it cannot be loaded.
ImagePtr LoadImage(const std::string& url, int flags);
// The picture cut into cells of cellWidth x cellHeight, counted left to
// right, top to bottom; cellCount cells from firstCell on become the frames.
// Null when the picture cannot be loaded or holds fewer cells.
ImagePtr LoadAnimImage(const std::string& url, int cellWidth, int cellHeight, int firstCell, int cellCount,
                       int flags);
ImagePtr AnimImageFromPixels(const PixelBuffer& sheet, int cellWidth, int cellHeight, int firstCell, int cellCount,
                             int flags);

// Draws a frame with its handle at real position (x, y), at the drawing
// scale and rotation, tinted, with the current alpha and blend mode. A frame
// that the image does not have draws nothing.
void DrawImage(const ImagePtr& image, float x, float y, int frame);
// Fills a frame from the back buffer at real (x, y), alpha opaque.
void GrabImage(const ImagePtr& image, int x, int y, int frame);
// The whole back buffer as a new one-frame image at the real size: the
// frozen background of the modal loops and fades.
ImagePtr GrabScreenImage();

} // namespace platform
