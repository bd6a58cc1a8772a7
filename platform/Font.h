#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class Font;
using FontPtr = std::shared_ptr<Font>;

// A font from a file or an "incbin::" name at a pixel size: a scalable one
// (TrueType) or a bitmap one (X11's PCF), which is drawn at its nearest size,
// enlarged by a whole factor. Texts are Latin-1 bytes; the bytes 0x80 to
// 0x9F, control codes in Latin-1, show the Windows-1252 signs (0x99 the trade
// mark sign). Glyphs are rasterised with hard edges, or smoothed: then their
// edge pixels are partly transparent (the mask blend cuts them at one half)
// and they are filtered when drawn scaled. Null when the font cannot be
// loaded.
FontPtr LoadFont(const std::string& url, int pixelSize, bool smoothed = false);

// The current font of text drawing (null: texts draw nothing and measure 0).
void SetFont(const FontPtr& font);
FontPtr GetFont();

// Sum of the glyph advances, in font pixels.
int TextWidth(const std::string& text);
// How many characters from the start of text fit into width font pixels.
size_t CharsThatFit(const std::string& text, int width);
// The font's line height, the same for every text.
int TextHeight(const std::string& text);

// Draws text with its top-left corner at real (x, y), glyphs at the drawing
// scale, in the drawing colour, alpha and blend mode.
void DrawText(const std::string& text, float x, float y);

} // namespace platform
