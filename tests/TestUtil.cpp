#include "TestUtil.h"

#include "platform/FileSystem.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

void TempDirTest::SetUp() {
    oldDir_ = platform::CurrentDir();
    char tmpl[] = "/tmp/quorvane-test-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_TRUE(platform::ChangeDir(dir_));
}

void TempDirTest::TearDown() {
    platform::ChangeDir(oldDir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string ProgramUnderTest() { return std::string(QUORVANE_BINARY_DIR) + "/quorvane"; }

int RunProgram(const std::string& args, std::string* out, const std::string& cwd) {
    std::string cmd = "cd '" + cwd + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + ProgramUnderTest() + "' " + args +
                      " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string text;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) text.append(buf.data(), n);
    int status = ::pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
