#pragma once

// Helpers for tests that draw: a mode on SDL's dummy driver, pixels read back
// from the back buffer, scenes written as PNG for a person to look at, and
// scripted frames (a fake clock that only sleeps and simulated vertical
// blanks advance, with input injected frame by frame).

#include "platform/Graphics.h"
#include "platform/Png.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A picture file of one opaque colour (0xRRGGBB).
inline void Picture(const std::string& path, int w, int h, uint32_t rgb) {
    ASSERT_TRUE(platform::SavePng(platform::PixelBuffer(w, h, 0xFF000000 | rgb), path, 1)) << path;
}

// The whole back buffer.
inline platform::PixelBuffer ScreenPixels() {
    platform::PixelBuffer px;
    platform::GrabPixels(px, 0, 0, platform::GraphicsWidth(), platform::GraphicsHeight());
    return px;
}

// A back-buffer area as pixel values, for comparing pictures.
inline std::vector<uint32_t> ScreenArea(int x, int y, int w, int h) {
    platform::PixelBuffer px;
    platform::GrabPixels(px, x, y, w, h);
    return std::vector<uint32_t>(px.Data(), px.Data() + size_t(w) * size_t(h));
}
// The whole back buffer as pixel values.
inline std::vector<uint32_t> ScreenArea() {
    return ScreenArea(0, 0, platform::GraphicsWidth(), platform::GraphicsHeight());
}

// 0xRRGGBB of one back-buffer pixel.
inline uint32_t ScreenRgb(int x, int y) {
    platform::PixelBuffer px;
    platform::GrabPixels(px, x, y, 1, 1);
    return px.GetPixel(0, 0) & 0xFFFFFF;
}

// One axis of the platform's grid of cells as the tests see it: n cells
// over size real pixels, cell i starting at real floor(i * size / n + 1/2).
struct CellAxis {
    int n, size;
    std::vector<int> cellOf;  // the cell of each real pixel
    CellAxis(int cells, int realSize) : n(cells), size(realSize), cellOf(size_t(realSize)) {
        for (int i = 0; i < n; ++i)
            for (int x = Edge(i); x < Edge(i + 1); ++x) cellOf[size_t(x)] = i;
    }
    int Edge(int i) const { return int((2 * int64_t(i) * size + n) / (2 * int64_t(n))); }
    // The cell edge that real pixel x lies beside on the side d (-1: the edge
    // before it, 1: the one after), or -1 when it lies beside none there.
    int EdgeBeside(int x, int d) const {
        const int c = cellOf[size_t(x)];
        if (d < 0) return x > 0 && x == Edge(c) ? c : -1;
        return x + 1 < size && x + 1 == Edge(c + 1) ? c + 1 : -1;
    }
    bool BesideAnEdge(int x) const { return EdgeBeside(x, -1) >= 0 || EdgeBeside(x, 1) >= 0; }
    // Whether the edge of cell i lies on half a real pixel.
    bool OnHalf(int i) const { return (2 * int64_t(i) * size) % (2 * n) == n; }
};

// Writes the back buffer to <build>/test-scenes/<name>.png.
inline void SaveScene(const std::string& name) {
    std::string dir = std::string(QUORVANE_BINARY_DIR) + "/test-scenes";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(platform::SavePng(ScreenPixels(), dir + "/" + name + ".png", 6));
}

// The real clock, sleep and frame ends again, for the destructors of the
// helpers that script them.
inline void RestoreFrameHooks() {
    platform::SetClockSource(nullptr);
    platform::SetDelayFunction(nullptr);
    platform::SetFlipHook(nullptr);
    platform::SetKeepPictureHook(nullptr);
}

// Replaces clock, sleep and flip while it lives.
class ScriptedFrames {
public:
    // displayHz 0: flips never wait for a vertical blank.
    explicit ScriptedFrames(int displayHz = 0, uint32_t startMs = 100000) : hz_(displayHz), nowUs_(startMs * 1000.0) {
        platform::SetClockSource([this] {
            ++clockReads;
            return static_cast<uint32_t>(nowUs_ / 1000.0);
        });
        platform::SetDelayFunction([this](uint32_t ms) {
            ++sleeps;
            nowUs_ += ms * 1000.0;
        });
        platform::SetFlipHook([this](bool waitVBlank) { OnFlip(waitVBlank); });
        platform::SetKeepPictureHook([this] {
            ++kept;
            OnFrameEnd();
        });
        platform::SetRefreshRateOverride(displayHz);
    }
    ~ScriptedFrames() {
        RestoreFrameHooks();
        platform::SetRefreshRateOverride(0);
    }
    ScriptedFrames(const ScriptedFrames&) = delete;
    ScriptedFrames& operator=(const ScriptedFrames&) = delete;

    // Runs action at the end of frame n (0 = the first), so that what it
    // injects is seen by frame n + 1. A frame ends with a flip, or without
    // one when it showed nothing new (KeepPicture).
    void At(int frame, std::function<void()> action) { script_[frame].push_back(std::move(action)); }
    // Called at every frame's end with the frame number, before the script
    // runs.
    std::function<void(int frame)> onFlip;

    // Simulated drawing time.
    void Work(double ms) { nowUs_ += ms * 1000.0; }
    double NowMs() const { return nowUs_ / 1000.0; }

    int flips = 0;
    int kept = 0;      // frames ended without a flip
    int frameEnds = 0;  // flips and kept frames
    int vblankWaits = 0;
    int sleeps = 0;
    int clockReads = 0;

private:
    void OnFlip(bool waitVBlank) {
        if (waitVBlank && hz_ > 0) {
            ++vblankWaits;
            const double period = 1e6 / hz_;
            nowUs_ = (std::floor(nowUs_ / period) + 1) * period;
        }
        ++flips;
        OnFrameEnd();
    }
    void OnFrameEnd() {
        int frame = frameEnds++;
        if (onFlip) onFlip(frame);
        auto it = script_.find(frame);
        if (it != script_.end())
            for (auto& action : it->second) action();
    }

    int hz_;
    double nowUs_;
    std::map<int, std::vector<std::function<void()>>> script_;
};
