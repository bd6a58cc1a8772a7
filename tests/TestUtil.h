#pragma once

#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

// Each test that touches files runs in a fresh empty folder of its own, which
// becomes the current directory for the test's duration.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string dir_;

private:
    std::string oldDir_;
};

// Whole-file helpers for fixtures.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// v as the data files store their numbers: four bytes, big-endian. Built by
// hand, so that the writers are checked against the layout and not against
// themselves.
std::string Int32(int32_t v);

// Runs the built program with the given arguments from the given folder;
// returns its exit code and fills stdout.
// Runs a program found on PATH with an argument vector (no shell); returns
// its exit code, or -1 when it could not be started.
int RunCommand(const std::vector<std::string>& argv);

// A sine tone made by sox (WAV or Ogg Vorbis by the file's extension), its
// folder created; false when sox fails. Tests skip only when sox is missing.
bool HaveSox();
#define SKIP_WITHOUT_SOX() \
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed (scripts/install-deps.sh installs it): no test sounds"
bool MakeTone(const std::string& path, double seconds, int hz = 440);

// Waits in real time (the dummy audio driver mixes at the device's pace)
// until the channel has gone quiet; false when it still plays after the limit.
bool WaitUntilQuiet(const platform::Channel& channel, int limitMs = 3000);

int RunProgram(const std::string& args, std::string* out, const std::string& cwd = ".");
// Starts program with one mode word in the background, SDL's video driver
// videoDriver and the dummy audio driver (every other SDL_ setting of the
// environment left out), its standard output and error into the files
// named; the process id, or 0 when it could not start.
pid_t SpawnProgram(const std::string& program, const std::string& mode, const std::string& videoDriver,
                   const std::string& out, const std::string& err);
// Waits up to limit for a child process: its exit code, or -1 when a signal
// ended it or it did not end in time (it is killed then). It is reaped
// either way.
int WaitForExit(pid_t pid, std::chrono::milliseconds limit);
std::string ProgramUnderTest();
