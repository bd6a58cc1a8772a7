/*
 * Runs LoadAudioLogged on good, missing and undecodable sounds and compares the log text, the
 * message boxes and the exit code. SetUp makes real tone files and replaces the clock and the
 * message box with test handlers. LogStart is left to each test, because one of them checks
 * loading without a log.
 */
#include "TestUtil.h"

#include "foundation/Log.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/System.h"

namespace {

class LogAudioTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        SKIP_WITHOUT_SOX();
        ASSERT_TRUE(MakeTone("Data/Sounds/jump.wav", 0.1));
        ASSERT_TRUE(MakeTone("Data/Music/song.ogg", 0.1));
        // A fixed clock keeps the log header the same on every run; true asks for the time, false
        // for the date.
        platform::SetDateTimeSource([](bool time) { return std::string(time ? "12:00:00" : "01 Jan 2024"); });
        platform::SetNotifyHandler([this](const std::string& text, bool) { boxes_.push_back(text); });
    }
    void TearDown() override {
        // The notify handler captures this fixture, so it must be gone before the fixture is
        // destroyed.
        platform::SetNotifyHandler(nullptr);
        platform::SetDateTimeSource(nullptr);
        TempDirTest::TearDown();
    }
    // The log after its five header lines.
    std::string Body() {
        std::string log = ReadFile(kLogFile);
        size_t at = 0;
        // Steps past one line end per round: title, underline, blank line, date, blank line.
        for (int i = 0; i < 5 && at != std::string::npos; ++i) at = log.find("\r\n", at) + 2;
        return log.substr(at);
    }
    std::vector<std::string> boxes_;
};

} // namespace

TEST_F(LogAudioTest, LoadedAndMissingSoundsAreLogged) {
    LogStart(0);
    platform::AudioSample wav = LoadAudioLogged("Data/Sounds/jump.wav", 0, 0);
    platform::AudioSample ogg = LoadAudioLogged("Data/Music/song.ogg", 0, 0);
    platform::AudioSample none = LoadAudioLogged("Data/Sounds/none.wav", 0, 0);
    EXPECT_TRUE(wav);
    EXPECT_TRUE(ogg);
    EXPECT_FALSE(none);
    EXPECT_EQ(Body(),
              "Lade Audio-Datei \"Data/Sounds/jump.wav\" ... OK\r\n"
              "Lade Audio-Datei \"Data/Music/song.ogg\" ... OK\r\n"
              "Lade Audio-Datei \"Data/Sounds/none.wav\" ... FEHLER\r\n");
    EXPECT_TRUE(boxes_.empty());  // a missing sound is only logged
}

TEST_F(LogAudioTest, UndecodableFileIsAFailureToo) {
    // The length 16 is given because the text holds zero bytes, at which a plain C string would
    // end after "RIFF\x10".
    WriteFile("Data/Sounds/bad.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
    LogStart(0);
    // The 1 asks for a message box on failure; the last argument, 0, lets the program go on.
    EXPECT_FALSE(LoadAudioLogged("Data/Sounds/bad.wav", 1, 0));
    EXPECT_EQ(Body(), "Lade Audio-Datei \"Data/Sounds/bad.wav\" ... FEHLER\r\n");
    EXPECT_EQ(boxes_, std::vector<std::string>{"Datei \"Data/Sounds/bad.wav\" konnte nicht geladen werden!"});
}

// LogStart is not called, so the loader must still return its result without creating the file.
TEST_F(LogAudioTest, WithoutLogFileLoadingGoesOnAndNoLogAppears) {
    EXPECT_TRUE(LoadAudioLogged("Data/Sounds/jump.wav", 0, 0));
    EXPECT_FALSE(LoadAudioLogged("Data/Sounds/none.wav", 0, 0));
    EXPECT_EQ(platform::GetFileType(kLogFile), platform::FileType::None);
}

TEST_F(LogAudioTest, StopEndsTheProgramWithExitCode1) {
    // A forked child: it only appends to the log and exits, so an audio
    // thread of earlier tests in the same run does not matter.
    LogStart(0);
    EXPECT_EXIT(LoadAudioLogged("Data/Sounds/none.wav", 0, 1), ::testing::ExitedWithCode(1), "");
    // The child wrote to the same file, so the parent can read its line. This loader writes FEHLER
    // even when it stops the program.
    EXPECT_EQ(Body(), "Lade Audio-Datei \"Data/Sounds/none.wav\" ... FEHLER\r\n");
}
