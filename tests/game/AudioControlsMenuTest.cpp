/*
 * Drives the audio and controls screens through their own MenuLoop with scripted keys and checks
 * the settings, the sound player and the value texts next to the items. Both menus build those
 * texts in Init from the current settings, so a test changes a setting first and creates the menu
 * afterwards, or asks for the texts again. MenuLoop blocks until Escape, which is why each script
 * ends with that key. Later runs on the same menu object carry on from the settings that earlier
 * runs left behind.
 */
#include "MenuTestUtil.h"

#include "foundation/IniParser.h"
#include "game/AudioMenu.h"
#include "game/ControlsMenu.h"

using namespace menutest;

class AudioMenuTest : public MenuTest {
protected:
    // Each call gives a fresh menu whose VolumeTexts come from the settings as they are now.
    // Changing settings_ afterwards does not change the texts of a menu made earlier.
    std::shared_ptr<TAudioMenu> Make() {
        auto m = std::make_shared<TAudioMenu>();
        m->Init(win_.get(), "Audio Menu");
        return m;
    }
    // Runs the screen with a script ending in Escape.
    void Run(TAudioMenu& m, InputScript& script) {
        // The Escape is added here, so callers queue only the keys they want to test. Without it
        // MenuLoop would have no key to leave on.
        script.Key(kEscape);
        EXPECT_EQ(m.MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
    }
};

TEST_F(AudioMenuTest, VolumeTextsAreTheFirstFourCharactersOfNineDigits) {
    struct Case {
        float vol;
        const char* text;
    };
    // The texts are cut after four characters, not rounded: 10.25 becomes "10.2", and a volume of
    // 10 or more loses its second decimal.
    for (const Case& c : {Case{1.0f, "1.00"}, Case{0.2f, "0.20"}, Case{0.0f, "0.00"}, Case{2.5f, "2.50"},
                          Case{10.25f, "10.2"}}) {
        settings_->SoundVol = c.vol;
        auto m = Make();
        EXPECT_EQ(m->VolumeTexts.at(0), c.text) << c.vol;
        EXPECT_EQ(m->VolumeTexts.at(1), "0.20");
    }
    auto m = Make();
    EXPECT_EQ(m->MenuItems, settings_->Language->AudioMenuItems);
    EXPECT_EQ(m->ItemsX, 15);
}

TEST_F(AudioMenuTest, LeftStepsDownToSilenceAndStillSetsThePlayer) {
    auto m = Make();
    m->MenuPos = 1;  // music, 0.20
    std::vector<std::string> seen;
    // Each run makes one step of 0.05 on the same menu, starting from 0.20. MenuPos keeps its
    // value between runs, so every Left acts on the music volume.
    for (int step = 0; step < 4; ++step) {
        InputScript script;
        script.Key(kLeft);
        Run(*m, script);
        seen.push_back(m->VolumeTexts[1]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0.15", "0.10", "0.05", "0.00"}));
    // Repeated subtraction of 0.05 in floating point need not end exactly at zero. A result below
    // 0.01 is set to 0, which is why an exact comparison works here.
    EXPECT_EQ(settings_->MusicVol, 0.0f) << "the fourth step ends below 0.01";
    EXPECT_EQ(snd_->MusVol, 0.0f);
    EXPECT_EQ(settings_->SoundVol, 1.0f) << "only the current item's volume";

    // The setting is already 0 and cannot step further, so only a value planted in the player can
    // show that Left still passes the volume on.
    snd_->MusVol = 0.7f;  // shows whether the player is set again
    InputScript script;
    script.Key(kLeft);
    Run(*m, script);
    EXPECT_EQ(m->VolumeTexts[1], "0.00");
    EXPECT_EQ(snd_->MusVol, 0.0f);
}

TEST_F(AudioMenuTest, RightStopsAtTwoAndAVolumeAboveTwoIsShownUntilChanged) {
    struct Case {
        float from;
        int key;
        const char* shownBefore;
        const char* after;
        float want;
    };
    // The limit of 2 applies only to steps upwards. From 2.5, Right falls back to 2.00, while Left
    // gives 2.45, which is still above the limit. The last case stores 1.05 but shows "1.04",
    // because the float lies just below 1.05 and the text is cut.
    for (const Case& c : {Case{2.0f, kRight, "2.00", "2.00", 2.0f}, Case{2.5f, kRight, "2.50", "2.00", 2.0f},
                          Case{2.5f, kLeft, "2.50", "2.45", 2.45f}, Case{1.0f, kRight, "1.00", "1.04", 1.05f}}) {  // 1.04999995
        settings_->SoundVol = c.from;
        auto m = Make();
        EXPECT_EQ(m->VolumeTexts[0], c.shownBefore);
        InputScript script;
        script.Key(c.key);
        Run(*m, script);
        EXPECT_EQ(m->VolumeTexts[0], c.after) << c.from;
        EXPECT_FLOAT_EQ(settings_->SoundVol, c.want);
        EXPECT_FLOAT_EQ(snd_->SndVol, c.want);
    }
}

TEST_F(AudioMenuTest, HeldLeftRepeatsWithoutRestartingTheBlink) {
    auto m = Make();
    std::map<int, uint8_t> anim;
    ScriptedFrames frames;
    frames.onFlip = [&](int f) { anim[f] = m->AnimState; };
    frames.At(25, [] { platform::InjectKeyDown(kLeft); });  // down in frames 26 to 55
    frames.At(55, [] { platform::InjectKeyUp(kLeft); });
    frames.At(60, [] { platform::InjectKeyDown(kEscape); });
    // Held for 30 frames, the key steps at once, again after 20 frames and then every 4 frames.
    // Four steps of 0.05 take the volume from 1.0 to 0.8.
    EXPECT_EQ(m->MenuLoop(), 0);
    // Steps in frames 26, 46, 50 and 54.
    EXPECT_FLOAT_EQ(settings_->SoundVol, 0.8f);
    EXPECT_EQ(m->VolumeTexts[0], "0.79");  // 0.799999952, cut, not rounded
    EXPECT_EQ(anim[27], 1);
    EXPECT_EQ(anim[30], 0) << "the cycle goes on across the steps";
}

TEST_F(AudioMenuTest, ValueColumnHighlightsTheCurrentVolume) {
    auto m = Make();
    m->MenuPos = 1;
    m->Draw(0);
    const int x = win_->WinX + 100, y = win_->WinY + 15;
    // The width must be measured in the menu font, since that is what the values are drawn with.
    // The default font is selected again straight afterwards.
    platform::SetFont(rend_->FontMENU);
    const int w = platform::TextWidth(": 1.00"), h = platform::TextHeight("");
    platform::SetFont(rend_->FontDEF);
    EXPECT_GT(Count(x, y, w, h, Text()), 0);
    EXPECT_EQ(Count(x, y, w, h, Sel()), 0);
    // Rows are 8 pixels apart, so this is the second item, the one MenuPos selects.
    EXPECT_GT(Count(x, y + 8, w, h, Sel()), 0);
    EXPECT_EQ(Count(x, y + 8, w, h, Text()), 0) << "drawn over in the highlight colour";
    SaveScene("menu_audio");
}

class ControlsMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The bindings have to be in place before Init, because Init turns them into KeyTexts.
        DefaultBindings(*settings_);
        menu_ = std::make_shared<TControlsMenu>();
        menu_->Init(win_.get(), "Controls Setup");
    }
    std::shared_ptr<TControlsMenu> menu_;
};

TEST_F(ControlsMenuTest, KeyTextsNameTheBindingsInItemOrder) {
    EXPECT_EQ(menu_->KeyTexts, (std::vector<std::string>{"Up", "Right", "Down", "Left", "Ctrl Left", "Alt Left",
                                                          "Space", "Enter"}));
    EXPECT_EQ(menu_->MenuItems, settings_->Language->ControlsMenuItems);
    settings_->FireKey = 300;  // a hand-edited settings file
    menu_->SetKeyTexts();
    // A code without a known name is shown as "KEY_" and its number. SetKeyTexts has to be called
    // here, since the texts do not follow a changed setting by themselves.
    EXPECT_EQ(menu_->KeyTexts[6], "KEY_300");
}

TEST_F(ControlsMenuTest, EnterRebindsToTheNextKeyAndEscapeKeepsTheOld) {
    struct Case {
        int item, answer;
        int32_t TSettings::*field;
        int32_t want;
        const char* text;
    };
    // The cases share one menu and run in order. The second expects the 65 that the first stored,
    // because Escape only cancels the new binding. The third gives Right the key that Status still
    // has, and neither binding is removed or swapped.
    const Case cases[] = {
        {4, 65, &TSettings::JumpKey, 65, "A"},
        {4, kEscape, &TSettings::JumpKey, 65, "A"},
        {1, kEnter, &TSettings::RightKey, kEnter, "Enter"},  // also a key bound elsewhere
        {7, kF1, &TSettings::StatusKey, kF1, "F1"},
    };
    for (const Case& c : cases) {
        InputScript script;
        for (int i = 0; i < c.item; ++i) script.Key(kDown);
        // Enter, as a key press, opens the prompt, the answer goes to the prompt's wait, and the
        // final Escape leaves the menu. Enter still opens an item in the fourth case, after it has
        // been bound to Right.
        script.Key(kEnter).Answer(c.answer).Key(kEscape);
        menu_->MenuPos = 0;
        EXPECT_EQ(menu_->MenuLoop(), 0);
        EXPECT_FALSE(script.RanDry());
        // Exactly one wait: the prompt takes the first key it gets and does not ask again, even
        // for Escape.
        EXPECT_EQ(script.Waits(), 1);
        EXPECT_EQ((*settings_).*c.field, c.want) << "item " << c.item;
        EXPECT_EQ(menu_->KeyTexts[static_cast<size_t>(c.item)], c.text);
    }
    EXPECT_EQ(settings_->StatusKey, kF1);
    EXPECT_EQ(settings_->RightKey, kEnter);
}

TEST_F(ControlsMenuTest, PromptIsTheUpperCasedTextWithTheItemsName) {
    {
        InputScript script;
        script.Answer(66);
        menu_->MenuPos = 4;
        EXPECT_EQ(menu_->NewKey("Jump"), 66);
    }
    // NewKey leaves its prompt on the screen, so the expected message can be drawn over it and the
    // two 320 by 240 pictures compared. This avoids reading the text itself.
    auto prompt = ScreenPixels();
    SaveScene("menu_controls_prompt");
    menu_->ShowMessage("PRESS NEW \"JUMP\" KEY", {"ESC TO BACK OUT"});
    auto want = ScreenPixels();
    EXPECT_TRUE(std::equal(prompt.Data(), prompt.Data() + 320 * 240, want.Data()));

    // The whole text is put into upper case after or along with the inserted name, so "Pogo" in
    // this template gives "POGO - TASTE FUER POGO".
    settings_->Language->ControlsMenuNewKey = "%1 - Taste fuer %1";
    {
        InputScript script;
        script.Answer(66);
        menu_->NewKey("Pogo");
    }
    prompt = ScreenPixels();
    menu_->ShowMessage("POGO - TASTE FUER POGO", {"ESC TO BACK OUT"});
    want = ScreenPixels();
    EXPECT_TRUE(std::equal(prompt.Data(), prompt.Data() + 320 * 240, want.Data())) << "every %1 is replaced";
}

// Escape on the audio screen forgets pending keys; the others leave them.
TEST_F(MenuTest, EscapeForgetsPendingKeysOnlyOnTheAudioScreen) {
    auto audio = std::make_shared<TAudioMenu>();
    audio->Init(win_.get(), "A");
    auto controls = std::make_shared<TControlsMenu>();
    controls->Init(win_.get(), "C");
    for (TWristMenuScreen* screen : std::vector<TWristMenuScreen*>{audio.get(), controls.get()}) {
        // A new ScriptedFrames for each screen makes frame 3 count from the start of that screen's
        // own loop.
        ScriptedFrames frames;
        frames.At(3, [] {
            platform::InjectKeyDown(65);  // pending when Escape is seen
            platform::InjectKeyDown(kEscape);
        });
        EXPECT_EQ(screen->MenuLoop(), 0);
        EXPECT_EQ(platform::KeyHit(65), screen == audio.get() ? 0 : 1);
        // The controls screen leaves input behind, so it is cleared before anything else runs.
        platform::ResetInput();
    }
}
