#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The platform's own start-up: records the arguments and the program's path
// and makes the program's folder the current directory, so every relative
// path of the system resolves beside the program. Runs once.
void CoreStartUp(int argc, char** argv);

// SIGTERM and SIGINT from the start on: before the window's events run they
// end the program at once with exit code 0; afterwards they reach it as a
// request to close its window, at the next event pump. CoreStartUp calls it.
void CatchTerminationSignals();

// Program arguments after the program path.
const std::vector<std::string>& ProgramArgs();
void SetProgramArgs(std::vector<std::string> args);  // tests
std::string ProgramPath();
std::string ProgramDir();

constexpr const char* kDefaultAppTitle = "QUORVANE";
const std::string& AppTitle();
void SetAppTitle(const std::string& title);

// Console output: one line on standard output.
void Print(const std::string& line);
// One line on standard error (errors that a headless run must show).
void PrintError(const std::string& line);

// Where the platform sends its warnings about files it could read all the
// same (a picture with a damaged extra chunk, say): one line each, to the
// program's log once it has one. Without a handler they are dropped.
void SetWarningHandler(std::function<void(const std::string&)> handler);
void Warn(const std::string& line);

// Ends the program at once with this exit code, flushing the console.
[[noreturn]] void Exit(int code);

// Millisecond clock, sleep and local date and time (C locale:
// "%d %b %Y" and "%H:%M:%S"). Each can be replaced for tests.
uint32_t Millisecs();
void Delay(uint32_t ms);
// Milliseconds from one clock value to a later one. The clock wraps around
// after 2^32 ms (its int form passes from the largest value to the smallest
// after 2^31 ms), so the difference is taken modulo 2^32, where it cannot
// overflow; a "from" more than 2^31 ms before "to", or after it, gives a
// negative value.
inline int ElapsedMs(uint32_t from, uint32_t to) { return static_cast<int>(to - from); }
std::string CurrentDate();
std::string CurrentTime();

void SetClockSource(std::function<uint32_t()> clock);         // nullptr: real clock
void SetDelayFunction(std::function<void(uint32_t)> delay);    // nullptr: real sleep
void SetDateTimeSource(std::function<std::string(bool time)>); // nullptr: real date

// Called by every sleep and wait so that window and input events keep being
// handled; the graphics layer installs it.
void SetEventPump(std::function<void()> pump);
void PumpEvents();

} // namespace platform
