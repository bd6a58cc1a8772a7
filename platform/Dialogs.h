#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// A message box with the application title as caption. The text always goes
// to standard error as well, so a headless run shows it.
void Notify(const std::string& text, bool serious = false);

// Tests record message boxes instead of showing them (nullptr: show them).
void SetNotifyHandler(std::function<void(const std::string& text, bool serious)> handler);

// The mouse pointer over the program's window.
void ShowPointer();
void HidePointer();

// The system file requester of the tools (zenity). With the environment
// variable QUORVANE_FILE_DIALOG=builtin, or where zenity or a display is
// missing, the fallback below answers instead. filter: groups of a description, a
// colon and comma-separated extensions, separated by ";", for example
// "TileSet file:til; TileSet INI file:ini" ("*" for all files; "" for no
// filter). Returns the chosen path, or "" when cancelled.
std::string RequestFile(const std::string& title, const std::string& filter, bool save, const std::string& startDir);

using FileRequester =
    std::function<std::string(const std::string& title, const std::string& filter, bool save, const std::string& startDir)>;
// Tests answer file requests from a script (nullptr: the real requester).
void SetFileRequestHandler(FileRequester handler);
// Asked where no system requester can be shown (zenity missing or no
// display); the in-program file dialog is set here. Without one the
// request answers "".
void SetFileRequestFallback(FileRequester fallback);

constexpr const char* kFileDialogVariable = "QUORVANE_FILE_DIALOG";

struct FileFilterGroup {
    std::string description;
    std::vector<std::string> extensions;  // without the dot; "*" for all
};
std::vector<FileFilterGroup> ParseFileFilter(const std::string& filter);

// The argument vector for zenity's file selection (program name first). It is
// passed to the program directly, never through a shell, so no title or file
// name can change what runs.
std::vector<std::string> ZenityFileArgs(const std::string& title, const std::string& filter, bool save,
                                        const std::string& startDir);

} // namespace platform
