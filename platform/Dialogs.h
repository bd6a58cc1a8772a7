#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// A message box with the application title as caption. The text always goes
// to standard error as well, so a headless run shows it.
void Notify(const std::string& text, bool serious = false);

// The text for the message box, which wants UTF-8: a text that is valid
// UTF-8 stays, any other is read as the program's own Latin-1 ("Gr\xF6\xDF" "e").
std::string MessageBoxText(const std::string& text);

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
// filter). Returns the chosen path, or "" when cancelled. A name saved
// without an extension gets the filter's (SaveExtension), as the tools look
// for their files by it; when a file of that name exists, the requester
// comes back on it, so that replacing it is asked about.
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
// The extension a saved name without one gets: the first of the first group
// that names one (not "*"), in lower case; "" when there is none.
std::string SaveExtension(const std::string& filter);

// The argument vector for zenity's file selection (program name first). It is
// passed to the program directly, never through a shell, so no title or file
// name can change what runs.
std::vector<std::string> ZenityFileArgs(const std::string& title, const std::string& filter, bool save,
                                        const std::string& startDir);

} // namespace platform
