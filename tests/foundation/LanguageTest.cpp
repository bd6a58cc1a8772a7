/*
 * Checks the text table a TLanguage holds after LoadLanguage, and the key names and key hits it
 * builds on. Each language test loads into a fresh object, so whatever a file does not override
 * must match the built-in texts. The fixture's temporary folder lets the tests lay out
 * Data/Languages and log.txt by relative path. The key tests need no folder, but the hit test
 * clears the global input state itself.
 */
#include "TestUtil.h"

#include "foundation/KeyNames.h"
#include "foundation/Language.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"

class LanguageTest : public TempDirTest {};

TEST_F(LanguageTest, BuiltInTextsWithoutFile) {
    TLanguage l;
    l.LoadLanguage("");
    EXPECT_EQ(l.YesKey, 89);
    EXPECT_EQ(l.MenuArrowsY, 85);
    EXPECT_EQ(l.MenuEscQuit, "ESC to quit");
    EXPECT_EQ(l.ControlsMenuNewKey, "Press new \"%1\" key");
    EXPECT_EQ(l.MsgEnterMap, "Varn enters \"%1\"");
    EXPECT_EQ(l.ErrorNoPlayer, "ERROR: There's no Player on this Map!");
    ASSERT_EQ(l.MainMenuItems.size(), 9u);
    EXPECT_EQ(l.MainMenuItems[8], "RETURN TO GAME");
    EXPECT_EQ(l.ControlsMenuItems.size(), 8u);
    EXPECT_EQ(l.AudioMenuItems.size(), 2u);
    EXPECT_EQ(l.MinigamesMenuItems, (std::vector<std::string>{"BATRIX", "SKULL 'N' BONES"}));
    EXPECT_EQ(l.KeyNames, BuildKeyNameTable());
}

// Names match whatever their case: "KEYS[65]" replaces entry 65. Index 0 and item10 of a nine-item
// menu are ignored, and the minigames section is not read.
TEST_F(LanguageTest, FileOverridesEntriesAndKeyNames) {
    WriteFile("Data/Languages/deutsch.ini",
              "[Keys]\nKEYS[65] = Taste A\nkeys[0] = nie\nyeskey = 74\n[main menu]\ntitle = Hauptmen\xFC\nitem1 =\n"
              "item10 = zu viel\n[minigames menu]\nitem1 = nicht gelesen\n[menus]\narrows_x = abc\n");
    TLanguage l;
    l.LoadLanguage("deutsch");
    EXPECT_EQ(l.KeyNames[65], "Taste A");
    EXPECT_EQ(l.KeyNames[0], "KEY_0");
    EXPECT_EQ(l.YesKey, 74);
    EXPECT_EQ(l.MainMenuTitle, "Hauptmen\xFC");
    ASSERT_EQ(l.MainMenuItems.size(), 9u);
    // An entry present but empty replaces the built-in text, while item2, absent from the file,
    // keeps it.
    EXPECT_EQ(l.MainMenuItems[0], "");
    EXPECT_EQ(l.MainMenuItems[1], "LOAD GAME");
    EXPECT_EQ(l.MinigamesMenuItems[0], "BATRIX");
    // Text that is no number reads as 0, not as the built-in value.
    EXPECT_EQ(l.MenuArrowsX, 0);
}

TEST_F(LanguageTest, ANameLeavingTheLanguageFolderGivesTheBuiltInTexts) {
    WriteFile("outside.ini", "[menus]\narrows_t = read from outside\n");
    // Creates the language folder, so that "Data/Languages/../../outside.ini" really leads to the
    // file written above and a missing folder cannot be what keeps it out.
    WriteFile("Data/Languages/.keep", "");
    // The log takes lines only when its file exists, and the refusal is looked for there.
    WriteFile("log.txt", "");
    for (const std::string& name : std::vector<std::string>{"../../outside", "/tmp/../" + platform::CurrentDir() + "/outside"}) {
        TLanguage l;
        l.LoadLanguage(name);
        EXPECT_EQ(l.MenuArrows, "Arrows move") << name;
    }
    EXPECT_NE(ReadFile("log.txt").find("abgelehnt: \"Data/Languages/../../outside.ini\""), std::string::npos);
}

TEST(KeyNames, Table) {
    std::vector<std::string> k = BuildKeyNameTable();
    ASSERT_EQ(k.size(), 256u);
    struct Case {
        int code;
        const char* name;
    };
    // Naming Case in the first element is enough to fix the list's type for the bare braces after
    // it. Codes without a name of their own, such as 108, fall back to KEY_ and the number.
    for (Case c : {Case{0, "KEY_0"}, {8, "Backspace"}, {13, "Enter"}, {27, "ESC"}, {32, "Space"}, {34, "PgDn"}, {40, "Down"},
                   {46, "Del"}, {48, "0"}, {57, "9"}, {65, "A"}, {90, "Z"}, {96, "Num 0"}, {105, "Num 9"}, {106, "Num *"},
                   {108, "KEY_108"}, {110, "Num ,"}, {111, "Num /"}, {112, "F1"}, {123, "F12"}, {162, "Ctrl Left"},
                   {164, "Alt Left"}, {165, "KEY_165"}, {186, "\xDC"}, {192, "\xD6"}, {219, "\xDF"}, {221, "\xB4"},
                   {222, "\xC4"}, {255, "KEY_255"}})
        EXPECT_EQ(k[c.code], c.name) << c.code;
}

// Pressed as 66 then 65, the hits come back by code, not by time. Each call uses up just the hit
// it returns.
TEST(KeyNames, GetHitKeyReturnsLowestAndKeepsHigherPending) {
    platform::ResetInput();
    EXPECT_EQ(GetHitKey(), 0);
    platform::InjectKeyDown(66);
    platform::InjectKeyDown(65);
    EXPECT_EQ(GetHitKey(), 65);
    EXPECT_EQ(GetHitKey(), 66);
    EXPECT_EQ(GetHitKey(), 0);
    platform::ResetInput();
}
