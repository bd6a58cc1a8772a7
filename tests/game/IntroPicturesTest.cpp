/*
 * Decodes each intro picture from its embedded copy, compares it with a fixed size, and reduces
 * its pixels to a set of distinct colours that tells pure white lettering from coloured logos.
 */
#include "incbin/EmbeddedFiles.h"
#include "platform/Png.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Picture {
    const char* name;
    int w, h;
    bool word;  // white on transparent; logos are coloured
};

TEST(IntroPicturesTest, EmbeddedAtTheirSizesWordsInTwoColours) {
    RegisterEmbeddedFiles();
    const Picture pictures[] = {
        {"varn.png", 84, 36, true},          {"engine.png", 123, 37, true},
        {"intro_a.png", 1635, 200, true},    {"intro_b.png", 631, 200, true},
        {"intro_team1.png", 70, 64, false},  {"intro_team2.png", 106, 28, false},
        {"intro_team3.png", 96, 52, false},  {"intro_team4.png", 110, 80, false},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        platform::PixelBuffer px;
        ASSERT_TRUE(platform::LoadPng(std::string("incbin::incbin/") + p.name, px));
        EXPECT_EQ(px.Width(), p.w);
        EXPECT_EQ(px.Height(), p.h);
        std::set<uint32_t> colours;
        // Fully transparent pixels all count as 0 whatever their RGB, so 0x00FFFFFF and 0x00000000
        // make one entry, not two.
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x) colours.insert(px.GetPixel(x, y) >> 24 == 0 ? 0 : px.GetPixel(x, y));
        EXPECT_TRUE(colours.count(0)) << "a transparent ground";
        if (p.word) {
            // Exact equality also rejects half-transparent edge pixels such as 0x80FFFFFF.
            EXPECT_EQ(colours, (std::set<uint32_t>{0, 0xFFFFFFFFu}));
        } else {
            // The transparent 0 is one of the three, so at least two visible colours are needed.
            EXPECT_GE(colours.size(), 3u) << "a ring and a body";
            EXPECT_EQ(px.GetPixel(0, 0) >> 24, 0u) << "a logo's corners stay transparent";
        }
    }
}

} // namespace
