/*
 * Checks the exact text of the log: its header, the outcome lines of OpenFileLogged and what a
 * failed load does besides logging. A fixed clock and program title make whole-file comparison
 * possible. Both are global settings, so TearDown puts them back for later tests.
 */
#include "TestUtil.h"

#include "foundation/Log.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/System.h"

class LogTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        platform::SetDateTimeSource([](bool time) { return time ? std::string("13:05:09") : std::string("07 Mar 2026"); });
        platform::SetAppTitle("QUORVANE: Test");
    }
    void TearDown() override {
        platform::SetDateTimeSource(nullptr);
        platform::SetAppTitle(platform::kDefaultAppTitle);
        TempDirTest::TearDown();
    }
};

TEST_F(LogTest, HeaderAndLoaderLines) {
    WriteFile("level.map", "x");
    // The 1 adds the version to the title line. The underline grows with it: 14 signs for the bare
    // title, 29 with the version.
    LogStart(1);
    EXPECT_TRUE(OpenFileLogged("level.map", 1, 1));
    EXPECT_EQ(ReadFile("log.txt"),
              "QUORVANE: Test - Version 0.36\r\n=============================\r\n\r\n"
              "Log-Datei vom: 07 Mar 2026 - 13:05:09\r\n\r\nLade Datei \"level.map\" ... OK\r\n");
    LogStart(0);  // a new run empties the log
    EXPECT_EQ(ReadFile("log.txt"), "QUORVANE: Test\r\n==============\r\n\r\nLog-Datei vom: 07 Mar 2026 - 13:05:09\r\n\r\n");
}

// Without LogStart, both writers drop their text instead of creating the file.
TEST_F(LogTest, NothingIsWrittenWithoutALogFile) {
    LogWriteLine("lost");
    LogWrite("lost");
    EXPECT_EQ(platform::GetFileType("log.txt"), platform::FileType::None);
}

TEST_F(LogTest, FailedLoadLogsNotifiesAndStops) {
    LogStart(0);
    std::vector<std::string> boxes;
    platform::SetNotifyHandler([&](const std::string& text, bool) { boxes.push_back(text); });
    EXPECT_FALSE(OpenFileLogged("missing.map", 1, 0));
    // The handler refers to the local list boxes, so it is removed before that list goes out of
    // scope.
    platform::SetNotifyHandler(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Datei \"missing.map\" konnte nicht geladen werden!");
    std::string log = ReadFile("log.txt");
    // Without stopping the line says only that the load failed.
    EXPECT_NE(log.find("Lade Datei \"missing.map\" ... FEHLER\r\n"), std::string::npos);
    // A load that must stop words its line differently, so both outcomes can be told apart in the
    // same log.
    EXPECT_EXIT(OpenFileLogged("missing.map", 0, 1), ::testing::ExitedWithCode(1), "");
    // The stopped load, logged by the ended program.
    EXPECT_NE(ReadFile("log.txt").find("Lade Datei \"missing.map\" ... Laden fehlgeschlagen. Programm wird angehalten.\r\n"),
              std::string::npos);
}
