#pragma once

#include "foundation/Renderer.h"

#include <string>
#include <vector>

// The dialogs of the editors, the text viewer and some menus: a message box
// with an OK button, an in-program file chooser that walks the directory
// tree, a centred choice menu, and the helpers behind them. Each runs its own
// frame loop until a key ends it; nothing persists between calls.

// 1 when the filter is empty or holds ext, letters a-z compared without case.
int ExtensionInFilter(const std::string& ext, const std::vector<std::string>& filter);
// The names in a directory for the choosers: unless filesOnly, ".." (except
// at the root of the file system) and the sub-directories upper-cased; then
// the files whose extension passes the filter, named as on disk. Each group
// is sorted by the names on disk. A path that is no directory lists empty.
std::vector<std::string> ListDirectory(const std::string& dir, const std::vector<std::string>& filter,
                                       int filesOnly);
// Cut at every line feed; a trailing one gives a last, empty line.
std::vector<std::string> SplitLines(const std::string& text);
// The line cut into pieces no wider than width: after the last space (which
// goes) or "/" that fits, else after the last character that fits.
std::vector<std::string> WrapToWidth(const std::string& line, int width);
// The top directory of the absolute form of the path.
std::string GetPathRoot(const std::string& path);
// The text when it fits width in the current font; otherwise its start cut
// two characters short of what fits, followed by "...".
std::string ClipTextToWidth(const std::string& text, float width);
// For a header line: the path as given when it fits; otherwise the root,
// ".../" and the last directories that fit (the last name clipped when even
// it is too wide). Always ends.
std::string ShortenPath(const std::string& path, float width);

// Modal message window over the current picture; returns on Enter or Escape.
void ShowMessageBox(const std::string& title, const std::string& text, const TRendererPtr& renderer);
// Modal file chooser starting in startDir: Enter on a directory enters it,
// on a file chooses it. Returns the file's absolute path, "" when cancelled.
// animate non-zero: the window grows open and shrinks shut. With topDir
// given (startDir inside it), the chooser offers no ".." there, so that it
// stays inside that folder.
std::string OpenFileDialog(const std::string& startDir, const TRendererPtr& renderer, int animate,
                           const std::string& topDir = "");
// Modal menu on a cleared screen; the chosen item's index, -1 when cancelled
// or when there is nothing to choose.
int ChoiceMenu(const std::string& title, const std::vector<std::string>& items, const TRendererPtr& renderer);

// Modal save form in the style of the file chooser ("DATEI SPEICHERN
// UNTER"): the folders and the files with the extension (any file for "")
// above a "Dateiname:" field and a "Speichern" button. Tab walks from the
// field to the button and the list; Enter on a folder enters it, on a file
// takes its name. Enter in the field or on the button answers the typed
// name in the folder shown (a folder's name enters it; a name without an
// extension gets the given one; a file that exists is replaced only when
// the user agrees); "" when cancelled with Escape.
std::string SaveFileDialog(const std::string& startDir, const std::string& extension, const TRendererPtr& renderer);

// Where the system file requester cannot be shown or is not wanted: the
// in-program chooser for opening, the save form for saving, drawn on a
// renderer of the game's virtual size (the caller finds the platform's
// drawing state as it left it).
std::string InProgramFileRequest(const std::string& title, const std::string& filter, bool save,
                                 const std::string& startDir);

// The unit's start-up: installs InProgramFileRequest as the system file
// requester's fallback.
void GuiModuleInit();

// Frames per second of the tools and of the dialogs' own renderer: their
// loops end every frame through Refresh, which without a limit would spin
// wherever the flip does not wait for the display.
constexpr int TOOL_FRAME_LIMIT = 60;
