#pragma once

#include "TestUtil.h"

#include "foundation/GlobalConsts.h"
#include "platform/Png.h"
#include "platform/Stream.h"
#include "world/TileSet.h"

#include <string>
#include <vector>

// Tests of the world's files run in a fresh folder with the built-in game
// constants (16 x 16 tiles).
class WorldTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        savedConsts_ = GameConsts;
        GameConsts = TGlobalConsts::CreateFrom("no-such-game.ini");
    }
    void TearDown() override {
        GameConsts = savedConsts_;
        TempDirTest::TearDown();
    }

    // A picture sheet of the given size in the tile set folder.
    static void WriteSheet(const std::string& name, int width, int height) {
        WriteFile("Data/Tileset/.keep", "");
        ASSERT_TRUE(platform::SavePng(platform::PixelBuffer(width, height, 0xFF336699), "Data/Tileset/" + name + ".png", 1));
    }

private:
    std::shared_ptr<TGlobalConsts> savedConsts_;
};

// Builds a binary file field by field, in the big-endian layout of the files.
class FileBytes {
public:
    FileBytes& Byte(uint8_t v) { s_.WriteByte(v); return *this; }
    FileBytes& Int(int32_t v) { s_.WriteInt(v); return *this; }
    FileBytes& Str(const std::string& v) { s_.WriteString(v); return *this; }
    const std::string& Get() const { return s_.Bytes(); }

private:
    platform::BufferStream s_;
};

inline TTilePtr MakeTile(int id, uint8_t collision, uint8_t info, uint8_t group, int toggle, std::vector<int32_t> cells,
                         uint8_t delay = 0) {
    auto t = std::make_shared<TTile>();
    t->ID = id;
    t->Collision = collision;
    t->TileInfo = info;
    t->TileGroup = group;
    t->ToggleTile = toggle;
    t->ImageIndex = std::move(cells);
    t->AnimDelay = delay;
    return t;
}
