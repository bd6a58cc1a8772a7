#pragma once

// Shared by the build tools that draw the intro pictures: block-letter words
// in white on a transparent ground (two colours only, so that the intros can
// tint them) and simple RGBA team logos.

#include "incbin/DrawTool.h"
#include "platform/PixelBuffer.h"

#include <string>

namespace drawnintro {

// Seven rows of five pixels per letter, '#' set.
struct Glyph {
    char c;
    const char* rows[7];
};
inline constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
};

inline const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// The word's letters stretched over the w x h picture between clear
// margins of left and right pixels, one blank column of cells between
// letters.
inline platform::PixelBuffer Word(const std::string& word, int w, int h, int left = 0, int right = 0) {
    platform::PixelBuffer px(w, h, 0);
    const int cols = static_cast<int>(word.size()) * 6 - 1;
    const int lw = w - left - right;
    for (int y = 0; y < h; ++y)
        for (int x = left; x < w - right; ++x) {
            const int cx = (x - left) * cols / lw, cy = y * 7 / h;
            const Glyph* g = FindGlyph(word[static_cast<size_t>(cx / 6)]);
            if (g && cx % 6 < 5 && g->rows[cy][cx % 6] == '#') px.SetPixel(x, y, 0xFFFFFFFFu);
        }
    return px;
}

// A disc of the ring colour with a body of the fill colour, stretched over
// the w x h picture, corners transparent.
inline platform::PixelBuffer Logo(int w, int h, uint32_t ring, uint32_t fill) {
    platform::PixelBuffer px(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
            const double d = dx * dx + dy * dy;
            if (d <= 1) px.SetPixel(x, y, d > 0.6 ? ring : fill);
        }
    return px;
}

} // namespace drawnintro
