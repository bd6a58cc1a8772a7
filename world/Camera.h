#pragma once

#include "platform/Stream.h"

#include <cstdint>
#include <memory>

// The view's position in a level. It never shows the outer two tile columns
// and rows, and scrolls toward a target by ScrollStep pixels per call.
class TCamera {
public:
    virtual ~TCamera() = default;

    int32_t X = 0;  // top-left corner in level pixels
    int32_t Y = 0;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    int32_t LevelWidth = 0;  // level size in pixels
    int32_t LevelHeight = 0;
    int32_t newX2 = 0;  // targets of the pending scrolls
    int32_t newY2 = 0;
    int32_t ScrollStep = 3;
    int32_t ScrollX = 0;  // 1 while a scroll is pending
    int32_t ScrollY = 0;
    int32_t Active = 1;   // 0: Update holds the camera still

    // The 48-byte record: the twelve fields as int32 in declared order.
    virtual void WriteState(platform::Stream& s);
    virtual void ReadState(platform::Stream& s);
    virtual void SetRes(int width, int height);
    virtual void SetMap(int width, int height);
    // Clamped position; immediate 0 marks a scroll as pending.
    virtual void SetCamX(int x, int immediate);
    virtual void SetCamY(int y, int immediate);
    // Continues the pending scrolls (when Active).
    virtual void Update();
    // At most ScrollStep pixels toward the target, which is remembered.
    virtual void ScrollToX(int x);
    virtual void ScrollToY(int y);
};

using TCameraPtr = std::shared_ptr<TCamera>;

constexpr int CAMERA_STATE_SIZE = 48;
