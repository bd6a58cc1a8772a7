#include "foundation/Log.h"

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Stream.h"
#include "platform/System.h"

#include <vector>

namespace {

bool g_suspended = false;
// A loader's line stays open while it loads ("Lade ... "): warnings that
// arrive meanwhile wait for its end, so that neither line is split.
bool g_lineOpen = false;
std::vector<std::string> g_held;
constexpr size_t kMaxHeldWarnings = 64;
// A log.txt that is no file (a FIFO, a device) is neither waited on nor
// written; the run goes on without a log and says so once.
bool g_refusalShown = false;

// Whether log.txt is there but no file.
bool Refused() {
    if (!platform::IsSpecialFile(kLogFile)) return false;
    if (!g_refusalShown) platform::PrintError(kLogRefused);
    g_refusalShown = true;
    return true;
}

void Append(const std::string& text) {
    if (g_suspended || text.empty()) return;
    if (!platform::AppendToFile(kLogFile, text) && Refused()) return;
    g_lineOpen = text.back() != '\n';
    if (g_lineOpen || g_held.empty()) return;
    std::vector<std::string> held;
    held.swap(g_held);
    for (const std::string& line : held) Append(line + "\r\n");
}

void LogWarning(const std::string& line) {
    if (!g_lineOpen) {
        LogWriteLine(line);
    } else if (g_held.size() < kMaxHeldWarnings) {
        g_held.push_back(line);
    }
}

// The common steps of every logged loader: action and url, the load, then
// "OK" or the failure path.
template <class Loader>
auto LoadLogged(const std::string& action, const std::string& url, const char* failText, int notify, int stop, Loader load)
    -> decltype(load()) {
    // No line end here: the line stays open until "OK" or the failure text completes it.
    LogWrite(action + "\"" + url + "\" ... ");
    auto result = load();
    if (result) {
        LogWriteLine("OK");
        return result;
    }
    // A load the program goes on without says only that it failed.
    LogLoadFailed(url, stop ? failText : kLoadFailedAudio, notify, stop);
    // The return type is that of load(), so a loader's result must be testable as a condition and
    // constructible from nullptr.
    return nullptr;
}

} // namespace

void LogStart(int withVersion) {
    std::string header = platform::AppTitle();
    if (withVersion) header += kLogVersionSuffix;
    g_refusalShown = false;
    if (!platform::CreateEmptyFile(kLogFile)) {
        Refused();
        return;
    }
    g_lineOpen = false;
    g_held.clear();
    platform::SetWarningHandler(LogWarning);
    LogWriteLine(header);
    LogWriteLine(std::string(header.size(), '='));
    LogWriteLine("");
    LogWriteLine("Log-Datei vom: " + platform::CurrentDate() + " - " + platform::CurrentTime());
    LogWriteLine("");
}

void LogWrite(const std::string& text) { Append(text); }

void LogSuspend(bool suspended) { g_suspended = suspended; }

void LogWriteLine(const std::string& text) { Append(text + "\r\n"); }

// The decision rests on name and folder; path only serves the log line.
bool AcceptDataName(const std::string& name, const std::string& path, const std::string& folder) {
    if (platform::DataNameAllowed(name, folder)) return true;
    // The zero byte and what follows it would cut the log line.
    LogWriteLine("Unzul\xE4ssiger Dateiname abgelehnt: \"" + path.substr(0, path.find('\0')) + "\"");
    return false;
}

void LogLoadFailed(const std::string& url, const std::string& failText, int notify, int stop) {
    // The log line is completed first, so it and the warnings held behind it are written before
    // Notify and Exit run.
    LogWriteLine(failText);
    if (notify) platform::Notify("Datei \"" + url + "\" konnte nicht geladen werden!");
    if (stop) platform::Exit(1);
}

platform::StreamPtr OpenFileLogged(const std::string& url, int notify, int stop) {
    return LoadLogged("Lade Datei ", url, kLoadFailedStop, notify, stop, [&] { return platform::OpenStream(url); });
}

platform::AudioSample LoadAudioLogged(const std::string& url, int notify, int stop) {
    // Audio failures log the same text whether or not stop is set, since LoadLogged falls back to
    // this very text when it is 0.
    return LoadLogged("Lade Audio-Datei ", url, kLoadFailedAudio, notify, stop, [&] { return platform::LoadAudioSample(url); });
}

platform::ImagePtr LoadImageLogged(const std::string& url, int flags, int notify, int stop) {
    return LoadLogged("Lade Bild-Datei ", url, kLoadFailedStop, notify, stop, [&] { return platform::LoadImage(url, flags); });
}

platform::ImagePtr LoadAnimImageLogged(const std::string& url, int cellWidth, int cellHeight, int firstCell,
                                       int cellCount, int flags, int notify, int stop) {
    return LoadLogged("Lade animierte Bild-Datei ", url, kLoadFailedStop, notify, stop, [&] {
        return platform::LoadAnimImage(url, cellWidth, cellHeight, firstCell, cellCount, flags);
    });
}

platform::GraphicsPtr StartGraphics(int width, int height, int depth, int hz, int flags) {
    return StartGraphicsLogged(width, height, depth, hz, flags);
}

namespace {

// Makes at most two attempts: a failed depth of 32 is tried again with depth 0, and a failure at
// depth 0 returns nullptr. Each attempt logs its own line with the depth it used.
platform::GraphicsPtr StartGraphicsOnce(int width, int height, int depth, int hz, int flags, bool wait) {
    const std::string text = "Starte Grafik-Modus: (" + std::to_string(width) + "," + std::to_string(height) + "," +
                             std::to_string(depth) + "," + std::to_string(hz) + ") ... ";
    platform::Print(text);
    LogWrite(text);
    if (wait) platform::Delay(500);
    platform::GraphicsPtr g = platform::OpenGraphics(width, height, depth, hz, flags);
    if (g) {
        LogWriteLine("OK");
        return g;
    }
    // This closes the first attempt's line before the second attempt opens its own.
    LogWriteLine(kStartGraphicsFailed);
    // The callers draw on regardless: a window keeps the program usable. The
    // display has had its pause already.
    if (depth != 0) return StartGraphicsOnce(width, height, 0, hz, flags, false);
    return nullptr;
}

} // namespace

void EndWithoutWindow(const std::string& window) {
    const std::string text = "Kein Grafikmodus konnte ge\xF6" "ffnet werden";
    platform::Notify(window.empty() ? text + "." : text + ": ein Fenster von " + window + ".", true);
    platform::Exit(-1);
}

platform::GraphicsPtr StartGraphicsLogged(int width, int height, int depth, int hz, int flags) {
    // Only this first attempt waits the 500 before it opens the display.
    return StartGraphicsOnce(width, height, depth, hz, flags, true);
}
