/*
 * Checks how TSettings combines the constants in GameConsts, the file varn.ini in the test's
 * directory and the program arguments, in rising order of precedence, and how it writes the file
 * back. The arguments and GameConsts are process-wide state, so the fixture resets both around the
 * tests. Most tests write a file, call Load with arguments and compare the fields. The last one
 * expects the process itself to end, and also tests the helper that strips an option's prefix.
 */
#include "TestUtil.h"

#include "foundation/GlobalConsts.h"
#include "foundation/Settings.h"
#include "platform/System.h"

#include <limits>

class SettingsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // GameConsts is a global: without a fresh one, the constants that one test read from its
        // own game.ini would reach the next test.
        GameConsts = TGlobalConsts::Create();
        platform::SetProgramArgs({});
    }
    void TearDown() override {
        platform::SetProgramArgs({});
        TempDirTest::TearDown();
    }
    // The arguments must be set before LoadSettings runs, because that one call reads the file and
    // then applies them over it.
    TSettings Load(std::vector<std::string> args) {
        platform::SetProgramArgs(std::move(args));
        TSettings s;
        s.LoadSettings();
        return s;
    }
};

TEST_F(SettingsTest, DefaultsComeFromTheGameConstants) {
    WriteFile("Data/game.ini", "[graphics]\ndefault width = 800\ndefault framelimit = 50\n[language]\nDefault language = deutsch\n");
    // SetUp built the constants before game.ini existed. They have to be built again here, or the
    // width would be 640 and not 800.
    GameConsts = TGlobalConsts::Create();
    TSettings s = Load({});
    EXPECT_EQ(s.Width, 800);
    EXPECT_EQ(s.Height, 480);
    EXPECT_EQ(s.Bits, 32);
    EXPECT_EQ(s.Hz, 60);
    EXPECT_EQ(s.Windowed, 1);
    EXPECT_EQ(s.MaxFrames, 50);
    EXPECT_EQ(s.UpKey, 38);
    EXPECT_EQ(s.JumpKey, 162);
    EXPECT_EQ(s.PogoKey, 164);
    EXPECT_EQ(s.StatusKey, 13);
    EXPECT_FLOAT_EQ(s.MusicVol, 0.2f);
    EXPECT_FLOAT_EQ(s.SoundVol, 1.0f);
    EXPECT_EQ(s.HudEnabled, 1);
    EXPECT_EQ(s.LanguageFile, "deutsch");
    // The test writes no file for "deutsch", yet Language must be set and must supply usable
    // texts.
    ASSERT_TRUE(s.Language);
    EXPECT_EQ(s.Language->MainMenuTitle, "Main Menu");
}

TEST_F(SettingsTest, SavedFileIsByteExactAndKeepsFrameLimitAndHud) {
    // Section and key names match in either case: they are lower case here, upper case in the
    // saved file, and both are read back.
    WriteFile("varn.ini", "[graphics]\nmax_fps = 30\n[interface]\nhud enabled = 0\n");
    TSettings s = Load({"-w", "800", "nolimit"});
    EXPECT_EQ(s.MaxFrames, -1);
    EXPECT_EQ(s.HudEnabled, 0);
    ASSERT_TRUE(s.SaveSettings());
    // Volumes are written with nine significant digits, so the float nearest to 0.2 appears as
    // 0.200000003. MAX_FPS is the 30 from the file, not the -1 that "nolimit" put into MaxFrames.
    EXPECT_EQ(ReadFile("varn.ini"),
              "[GRAPHICS]\r\nWIDTH    = 800\r\nHEIGHT   = 480\r\nBPP      = 32\r\nHZ       = 60\r\nWINDOWED = 1\r\n"
              "MAX_FPS  = 30\r\n\r\n"
              "[CONTROLS]\r\nUP     = 38\r\nDOWN   = 40\r\nLEFT   = 37\r\nRIGHT  = 39\r\nJUMP   = 162\r\nPOGO   = 164\r\n"
              "FIRE   = 32\r\nSTATUS = 13\r\n\r\n"
              "[SOUND]\r\nMUSIC_VOLUME = 0.200000003\r\nSOUND_VOLUME = 1.00000000\r\n\r\n"
              "[INTERFACE]\r\nHUD ENABLED = 0\r\n\r\n"
              "[LANGUAGE]\r\nNAME = \r\n\r\n");
    // The command line's width stays saved; "nolimit" lasted only that run.
    TSettings again = Load({});
    EXPECT_EQ(again.Width, 800);
    EXPECT_EQ(again.MaxFrames, 30);
    EXPECT_EQ(again.HudEnabled, 0);
}

TEST_F(SettingsTest, OptionWordsPrefixesAndPendingValues) {
    struct Case {
        std::vector<std::string> args;
        int width, height;
    };
    // One leading prefix character, the letter case and surrounding blanks make no difference. An
    // option without a usable number after it leaves the default of 640.
    for (const Case& c : {Case{{"-W", "800"}, 800, 480}, Case{{"/w", "800"}, 800, 480}, Case{{"+w", "801"}, 801, 480},
                          Case{{"*width", "802"}, 802, 480}, Case{{"\\height", "600"}, 640, 600},
                          Case{{" -H ", " 700 "}, 640, 700}, Case{{"-w"}, 640, 480}, Case{{"-w", "-lm"}, 640, 480},
                          Case{{"-w", "abc"}, 640, 480}}) {
        TSettings s = Load(c.args);
        EXPECT_EQ(s.Width, c.width) << c.args[0];
        EXPECT_EQ(s.Height, c.height) << c.args[0];
    }
    // Words that take the next argument as their value are mixed with words that stand alone, so a
    // value taken wrongly would shift everything behind it.
    TSettings s = Load({"-lang", "English", "ted", "mapedit", "xmas", "skipintro", "nolog", "-bpp", "16", "-hz", "75",
                        "-f", "Data/Text/Help.TXT", "testlevel", "Level9"});
    EXPECT_EQ(s.LanguageFile, "english");
    EXPECT_EQ(s.Mode, 1);  // the last mode word wins
    EXPECT_EQ(s.xmasmode, 1);
    EXPECT_EQ(s.skipintro, 1);
    EXPECT_EQ(s.writelog, 0);
    EXPECT_EQ(s.Bits, 16);
    EXPECT_EQ(s.Hz, 75);
    // Paths keep their letters: another case may name another file.
    EXPECT_EQ(s.textfile, "Data/Text/Help.TXT");
    EXPECT_EQ(s.levelname, "Level9");
    EXPECT_EQ(Load({"textview"}).Mode, 3);
}

TEST_F(SettingsTest, BadValuesFallBackToDefaults) {
    // Each field is judged alone: key codes 0, 256 and -1 fall back to their defaults while 65 in
    // the same section is kept.
    WriteFile("varn.ini", "[graphics]\nwidth = 0\nheight = -3\n[controls]\nup = 0\ndown = 256\nleft = -1\nfire = 65\n");
    TSettings s = Load({});
    EXPECT_EQ(s.Width, 640);
    EXPECT_EQ(s.Height, 480);
    EXPECT_EQ(s.UpKey, 38);
    EXPECT_EQ(s.DownKey, 40);
    EXPECT_EQ(s.LeftKey, 37);
    EXPECT_EQ(s.FireKey, 65);
    // The file still says width 0 as well, so 640 can come only from the constants.
    EXPECT_EQ(Load({"-w", "0"}).Width, 640);
}

TEST_F(SettingsTest, VolumesAreKeptAsWrittenAlsoOutsideWhatTheAudioMenuSteps) {
    // The audio menu shows such a value and steps it back; the sound player
    // bounds what it plays.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* value;
        float volume;
    } cases[] = {
        {"3.5", 3.5f}, {"1e30", 1e30f}, {"1e999", inf}, {"-0.5", -0.5f}, {"-1e999", -inf}, {"1.5", 1.5f},
        {"nan", 0.0f},  // no number: 0
    };
    for (const auto& c : cases) {
        WriteFile("varn.ini", std::string("[sound]\nmusic_volume = ") + c.value + "\nsound_volume = " + c.value + "\n");
        TSettings s = Load({});
        // Compared exactly, not with a tolerance: 1e999 must become infinity, and the others the
        // very float that the literal gives.
        EXPECT_EQ(s.MusicVol, c.volume) << c.value;
        EXPECT_EQ(s.SoundVol, c.volume) << c.value;
    }
}

TEST_F(SettingsTest, UnknownWordEndsWithFailure) {
    for (const char* word : {"--w", "-", "", "bogus"}) {
        platform::SetProgramArgs({word});
        TSettings s;
        // EXPECT_EXIT runs the statement in a child process, so the exit with code 1 doesn't end
        // the test program.
        EXPECT_EXIT(s.ParseParameters(), ::testing::ExitedWithCode(1), "") << word;
    }
    // At most one prefix character is removed. That is why "--w" becomes "-w", which is no option
    // word, and ends in failure above.
    EXPECT_EQ(StripOptionPrefix("--w"), "-w");
    EXPECT_EQ(StripOptionPrefix("*x"), "x");
    EXPECT_EQ(StripOptionPrefix("w"), "w");
}
