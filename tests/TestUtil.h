#pragma once

#include <gtest/gtest.h>

#include <string>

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

// Runs the built program with the given arguments from the given folder;
// returns its exit code and fills stdout.
int RunProgram(const std::string& args, std::string* out, const std::string& cwd = ".");
std::string ProgramUnderTest();
