#pragma once

#include "platform/Font.h"
#include "platform/Graphics.h"

namespace platform {

// The parts of the drawing state a DrawStateKeeper puts back, or-ed together.
enum KeptState : unsigned {
    kKeepColor = 1,  // the drawing colour, which also tints pictures
    kKeepAlpha = 2,
    kKeepBlend = 4,
    kKeepClip = 8,
    // What a screen drawing through its caller's renderer changes: a screen
    // that left its colour would tint the next one.
    kKeepPaint = kKeepColor | kKeepAlpha | kKeepBlend,
    // Also pixel grid, scale, clear colour, rotation, font and image flags:
    // for drawing on a renderer of one's own.
    kKeepAll = ~0u,
};

// The drawing state found at its start, put back when it ends, however the
// scope ends.
class DrawStateKeeper {
public:
    explicit DrawStateKeeper(unsigned kept);
    ~DrawStateKeeper();
    DrawStateKeeper(const DrawStateKeeper&) = delete;
    DrawStateKeeper& operator=(const DrawStateKeeper&) = delete;

private:
    bool Keeps(unsigned part) const { return (kept_ & part) == part; }

    unsigned kept_;
    PixelGrid grid_;
    float scaleX_ = 1, scaleY_ = 1, alpha_ = 1, rotation_ = 0;
    int r_ = 0, g_ = 0, b_ = 0, clsR_ = 0, clsG_ = 0, clsB_ = 0;
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
    Blend blend_ = Blend::Mask;
    FontPtr font_;
    int imageFlags_ = 0;
};

} // namespace platform
