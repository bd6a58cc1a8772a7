#pragma once

#include "foundation/CloseRoute.h"
#include "foundation/Renderer.h"
#include "foundation/RessourceManager.h"
#include "foundation/Settings.h"
#include "game/TextView.h"

#include <memory>
#include <optional>
#include <string>

// The text viewer mode: shows text page files outside the game, for writing
// and checking help pages. A file named on the command line is shown at
// once; others are chosen in the program's own open-file dialog.
class TTextViewer;
using TTextViewerPtr = std::shared_ptr<TTextViewer>;

class TTextViewer {
public:
    ~TTextViewer();

    TRendererPtr Rend;
    TRessourceManagerPtr ResMan;
    TTextViewPtr TextView;
    std::string dir;       // where the open dialog starts: the last file's folder
    std::string FileName;  // the command line's file, later the dialog's choice

    // Opens the display from the settings (full screen at their depth, a
    // window for depth 0; Windowed is not looked at), builds renderer (at the
    // tools' frame limit), picture cache and page view. Closing the window
    // then ends the viewer as "Beenden" does.
    static TTextViewerPtr Create(std::shared_ptr<TSettings> settings);
    // Runs until the user chooses "Beenden" (or closes the window); returns 0.
    int MainLoop();
    // The viewer's quit path for the window's close button: every open
    // dialog or page view ends as on Escape, then MainLoop returns.
    void Quit();

private:
    bool quitting_ = false;
    std::optional<TCloseRoute> closeRoute_;
};

void TextViewerModuleInit();

constexpr const char* kTextViewerUsageTitle = "NUTZUNG DES TEXT-VIEWERS";
constexpr const char* kTextViewerUsage =
    "W\xE4hlen Sie im \xD6" "ffnen-Dialog eine Datei aus\n"
    "und dr\xFC" "cken Sie [ENTER], um die Datei zu\n"
    "\xF6" "ffnen.\n"
    "\n"
    "Wenn Sie das Programm beenden wollen,\n"
    "dr\xFC" "cken Sie im \xD6" "ffnen-Dialog [ESC].\n"
    "\n"
    "Version 0.01";
constexpr const char* kTextViewerOpen = "Datei \xF6" "ffnen";
constexpr const char* kTextViewerQuit = "Beenden";
