#pragma once

#include "platform/Font.h"
#include "platform/Graphics.h"

namespace platform {

// What a DrawStateKeeper puts back.
enum class KeptState {
    // Colour, alpha and blend mode: what a screen drawing through its
    // caller's renderer changes. The renderer tints pictures by the colour,
    // so a screen that left its own would tint the next one.
    Paint,
    // All of the drawing state, also pixel block, scale, clear colour, clip,
    // rotation, font and image flags: for drawing on a renderer of one's own.
    All,
};

// The drawing state found at its start, put back when it ends, however the
// scope ends.
class DrawStateKeeper {
public:
    explicit DrawStateKeeper(KeptState kept);
    ~DrawStateKeeper();
    DrawStateKeeper(const DrawStateKeeper&) = delete;
    DrawStateKeeper& operator=(const DrawStateKeeper&) = delete;

private:
    KeptState kept_;
    int blockX_ = 1, blockY_ = 1;
    float scaleX_ = 1, scaleY_ = 1, alpha_ = 1, rotation_ = 0;
    int r_ = 0, g_ = 0, b_ = 0, clsR_ = 0, clsG_ = 0, clsB_ = 0;
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
    Blend blend_ = Blend::Mask;
    FontPtr font_;
    int imageFlags_ = 0;
};

} // namespace platform
