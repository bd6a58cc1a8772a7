#pragma once

#include "platform/Graphics.h"

// The drawing colour, alpha and blend mode a screen found, put back when it
// ends, however it ends: the renderer tints pictures by the colour, so a
// screen that left its own would tint the next one.
class TDrawStateKeeper {
public:
    TDrawStateKeeper() : alpha_(platform::GetAlpha()), blend_(platform::GetBlend()) {
        platform::GetColor(r_, g_, b_);
    }
    ~TDrawStateKeeper() {
        platform::SetColor(r_, g_, b_);
        platform::SetAlpha(alpha_);
        platform::SetBlend(blend_);
    }
    TDrawStateKeeper(const TDrawStateKeeper&) = delete;
    TDrawStateKeeper& operator=(const TDrawStateKeeper&) = delete;

private:
    int r_ = 0, g_ = 0, b_ = 0;
    float alpha_;
    platform::Blend blend_;
};
