#include "HeroTestUtil.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The hero's state frame by frame over scripted inputs, compared with the
// traces kept in tests/world/traces/: any change to the movement shows up as
// a changed line. With QUORVANE_WRITE_TRACES=1 in the environment the test
// writes the traces anew instead (read them through before keeping them).

namespace {

struct Segment {
    int frames;
    const char* input;
};

std::string TracePath(const std::string& name) {
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/world/traces/" + name;
}

std::string ReadWhole(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "";
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

} // namespace

class HeroTraceTest : public HeroTest {
protected:
    // One line per frame after its input and update.
    std::string Record(const std::vector<Segment>& script) {
        std::string out =
            "# frame input | action do | posx posy | velx vely | timer jumptime | picture image | shoot camy\n";
        int frame = 0;
        for (const Segment& s : script) {
            for (int i = 0; i < s.frames; ++i) {
                Frame(s.input);
                char line[200];
                std::snprintf(line, sizeof line, "%4d %-3s | %2d %d | %9.4f %9.4f | %7.4f %7.4f | %4d %4d | %2d %2d | %d %d\n",
                              ++frame, *s.input ? s.input : "-", hero->Action, hero->Do, hero->PosX, hero->PosY,
                              hero->VelX, hero->VelY, hero->Timer, hero->JumpTime, hero->PicNum, hero->GetImageIndex(),
                              hero->Shoot, cam->Y);
                out += line;
            }
        }
        return out;
    }

    void Compare(const std::string& name, const std::string& trace) {
        const char* write = std::getenv("QUORVANE_WRITE_TRACES");
        if (write && *write == '1') {
            FILE* f = std::fopen(TracePath(name).c_str(), "wb");
            ASSERT_NE(f, nullptr) << TracePath(name);
            std::fwrite(trace.data(), 1, trace.size(), f);
            std::fclose(f);
            GTEST_SKIP() << "wrote " << TracePath(name);
        }
        std::vector<std::string> kept = Lines(ReadWhole(TracePath(name))), now = Lines(trace);
        ASSERT_FALSE(kept.empty()) << "no trace " << TracePath(name);
        for (size_t i = 0; i < kept.size() && i < now.size(); ++i)
            ASSERT_EQ(now[i], kept[i]) << name << " line " << i + 1;
        EXPECT_EQ(now.size(), kept.size());
    }
};

// Walking, a held jump from walking with air control, a tapped jump, the
// pogo, walking left and a shot, on the flat floor.
TEST_F(HeroTraceTest, WalkAndJump) {
    Put(100);
    const std::vector<Segment> script = {
        {3, ""},  {14, "R"}, {20, "RJ"}, {45, "R"}, {4, ""},  {1, "J"}, {46, ""},
        {1, "P"}, {40, ""},  {1, "P"},   {28, ""},  {8, "L"}, {1, "F"}, {11, ""},
    };
    Compare("hero_walk_jump.txt", Record(script));
}

// A ledge grabbed from a jump and climbed; a pole climbed, left turned and
// slid down; looking up and down.
TEST_F(HeroTraceTest, LedgePoleAndLooking) {
    for (int y = 10; y <= 14; ++y) map->LevelMap.Set(10, y, 1);      // a wall, top row 160
    for (int y = 9; y <= 14; ++y) map->LevelMap.Set(5, y, TILE_POLE);  // a pole, pixels 80 to 95
    Put(140);
    const std::vector<Segment> script = {
        {45, "RJ"}, {13, ""}, {1, "R"}, {33, ""},  // grab, hang, climb up
        {9, "L"},   {26, ""},                      // off the wall's top: fall
        {13, "L"},  {1, ""},  {1, "U"}, {68, "U"}, // to the pole, grab, climb to its end
        {1, "L"},   {6, "D"},                      // turn, slide
        {1, "J"},   {10, ""}, {1, "U"},            // a fresh jump off; no pole above its end
        {1, "R"},   {30, "D"},                     // air control; down grabs the pole falling
        {1, "R"},   {35, "D"},                     // turn only; slide to the floor
        {8, "R"},   {4, "U"}, {1, ""}, {12, "D"}, {2, ""},  // walk away, look up and down
    };
    Compare("hero_ledge_pole.txt", Record(script));
}
