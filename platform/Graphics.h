#pragma once

#include "platform/DisplayModes.h"

#include "platform/PixelBuffer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The 2D graphics layer: one window or full-screen mode with a persistent
// back buffer at the mode's real size. Everything is drawn into the back
// buffer; a flip shows it and keeps it, so grabs and screenshots read
// exactly what was drawn.

// The open graphics mode.
struct Graphics {
    int width = 0;
    int height = 0;
    int depth = 0;  // 0: a window
    int hz = 0;
};
using GraphicsPtr = std::shared_ptr<const Graphics>;

// Opens a window (depth 0) or a full-screen mode of the display's mode list
// (width, height and refresh rate must match; hz 0 takes any rate), titled
// with the application title. A mode already open is closed first. Images
// and fonts stay usable. Null when the mode cannot be opened.
GraphicsPtr OpenGraphics(int width, int height, int depth, int hz, int flags);
void CloseGraphics();
bool GraphicsOpen();
int GraphicsWidth();   // real pixels, 0 when no mode is open
int GraphicsHeight();
// Refresh rate of the display showing the mode (0 when unknown).
int GraphicsHz();
// The name of SDL's renderer that shows the frames ("" while no mode is open).
std::string RendererName();

// Drawing that falls on whole cells of a grid of columns x rows over the
// mode (the renderer's virtual pixels) is done on a canvas of one pixel a
// cell, scaled up once by the flip: the same picture for a fraction of the
// work. Cell i of a grid of n over a side of N real pixels starts at real
// floor(i * N / n + 1/2), where a draw at the real size at that cell starts
// too. A draw that is finer (lines one real pixel wide, positions between
// cells, stretched pictures, rotation, a clip edge between cells) moves the
// picture to the real size; the next Cls, or a flip of a picture that is
// whole cells again, moves it back. 0 (the start), a grid of the mode's
// size or one of more cells than real pixels: the real size only.
void SetPixelGrid(int columns, int rows);
// The grid of cells of bx x by real pixels, while the block divides the
// mode; 1, 1: the real size only.
void SetPixelBlock(int bx, int by);
// The grid last asked for by either call, to be put back as it was.
struct PixelGrid {
    int blockX = 1, blockY = 1;  // the block of SetPixelBlock
    int columns = 0, rows = 0;   // the cells of SetPixelGrid; 0: none asked for
};
PixelGrid GetPixelGrid();
void SetPixelGrid(const PixelGrid& grid);
// Tests: whether drawing goes to the block canvas now.
bool DrawingOnBlocks();

// Shows the back buffer. With waitVBlank the flip waits for the display's
// vertical blank. Handles pending window and input events.
void Flip(bool waitVBlank);
// Ends a frame that changed nothing: no flip, the picture on show stays;
// the window's events are handled as at a flip.
void KeepPicture();
// Whether the window was uncovered (and so lost its picture) since the last
// flip: a loop that skips unchanged frames flips then all the same.
bool ExposedSinceFlip();
// Fills the whole back buffer with the clear colour (the clip rectangle
// does not apply).
void Cls();

// Drawing state. It belongs to the layer, not to a mode: it survives
// closing and reopening a mode (the clip rectangle is reset to the new
// mode's size).
enum class Blend {
    Mask = 1,   // texels at least half opaque are drawn opaque, the rest not at all
    Solid = 2,  // texels replace the back buffer, alpha included
    Alpha = 3,  // blended by texel alpha times drawing alpha
    Light = 4,  // added to the back buffer
    Shade = 5,  // multiplies the back buffer
};
void SetBlend(Blend blend);
Blend GetBlend();
void SetColor(int r, int g, int b);  // tints images and text, fills shapes
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);  // 0 to 1
float GetAlpha();
void SetClsColor(int r, int g, int b);
void GetClsColor(int& r, int& g, int& b);
// Sizes of images, rectangles and glyphs are multiplied by the scale;
// positions are not.
void SetScale(float x, float y);
void GetScale(float& x, float& y);
// Degrees, clockwise, about the drawing position.
void SetRotation(float degrees);
float GetRotation();
// Clip rectangle in real pixels.
void SetViewport(int x, int y, int w, int h);
void GetViewport(int& x, int& y, int& w, int& h);

// Shapes; positions in real pixels.
void DrawRect(float x, float y, float w, float h);
void DrawOval(float x, float y, float w, float h);
// One real pixel wide; the end point is drawn only with lastPixel.
void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel);

// Reads a back-buffer area into a pixel buffer of w x h, alpha opaque; what
// lies outside the back buffer reads as black.
bool GrabPixels(PixelBuffer& out, int x, int y, int w, int h);

// Window events: closing the window calls the quit handler, which the
// running mode replaces (to save its data or ask first). By default the
// program ends with exit code 0. nullptr restores the default.
void SetQuitHandler(std::function<void()> handler);
// The handler set now (empty for the default), so a loop can put it back.
std::function<void()> GetQuitHandler();
// Handles a close request now, as the window's own: the quit handler runs
// (or the program ends). For a loop that held a close back until it had
// left safely.
void RequestQuit();
// Tests: a close request for the window, handled at the next event pump
// like the window's own.
void InjectQuitRequest();

// Tests: replaces the flip's presentation and vertical-blank wait; called at
// every flip, after the back buffer is complete (nullptr: real flips).
void SetFlipHook(std::function<void(bool waitVBlank)> hook);
// Tests: called at every KeepPicture, a frame's end as the flip hook is
// (nullptr: none).
void SetKeepPictureHook(std::function<void()> hook);
// Tests: the refresh rate the display reports (0: the real one).
void SetRefreshRateOverride(int hz);

} // namespace platform
