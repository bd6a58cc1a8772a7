#pragma once

#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Stream.h"

#include <string>

// The log "log.txt" beside the program. Every write opens, appends and closes
// it, so it is complete up to the last line even after an abrupt end. Nothing
// is written while the file does not exist: LogStart creates it. A log.txt
// that is no regular file (a FIFO, a device) is never waited on: the program
// says so on standard error and goes on without a log.

// Creates "log.txt" anew with its header (title, underline, date and time).
// From then on the platform's warnings (platform::Warn) are log lines too; one
// that comes while a loader's line is open follows that line.
void LogStart(int withVersion);
void LogWrite(const std::string& text);
// Text followed by CR LF.
void LogWriteLine(const std::string& text);
// While suspended nothing touches the log file (fuzz runs, which read
// damaged files by the million).
void LogSuspend(bool suspended);

// Logged loading: "Lade ... " + url + " ... ", then "OK" or the failure text.
// On failure: a message box when notify is set, then, when stop is set, the
// program ends with exit code 1 (a failed load is not a success).
platform::StreamPtr OpenFileLogged(const std::string& url, int notify, int stop);
// Loads a WAV or Ogg Vorbis sample: "Lade Audio-Datei ", then "OK" or "FEHLER".
platform::AudioSample LoadAudioLogged(const std::string& url, int notify, int stop);

// flags -1: the platform's automatic image flags.
platform::ImagePtr LoadImageLogged(const std::string& url, int flags, int notify, int stop);
// An animation strip: cellCount cells of cellWidth x cellHeight from
// firstCell on; a picture with fewer cells fails like a missing one.
platform::ImagePtr LoadAnimImageLogged(const std::string& url, int cellWidth, int cellHeight, int firstCell,
                                       int cellCount, int flags, int notify, int stop);

// Opens a graphics mode (depth 0: a window) with a console line and a log
// line. A full-screen mode that cannot be opened is logged as failed and a
// window of the same size is opened instead; null when that fails too.
platform::GraphicsPtr StartGraphics(int width, int height, int depth, int hz, int flags);
platform::GraphicsPtr StartGraphicsLogged(int width, int height, int depth, int hz, int flags);
// Ends the program, exit code 255, when not even a window opened: a mode
// without one could only wait unseen. window, when given, names the window
// asked for ("640 x 480").
[[noreturn]] void EndWithoutWindow(const std::string& window = "");

// Whether a name read from a data file may be opened (see
// platform::DataNameAllowed); a refused one is logged with the path it would
// have made. The caller then treats it as a missing file of its kind.
bool AcceptDataName(const std::string& name, const std::string& path, const std::string& folder = "");

// The failure path shared by every logged loader.
void LogLoadFailed(const std::string& url, const std::string& failText, int notify, int stop);

constexpr const char* kLogFile = "log.txt";
constexpr const char* kLogVersionSuffix = " - Version 0.36";
constexpr const char* kLoadFailedAudio = "FEHLER";
constexpr const char* kStartGraphicsFailed = "FEHLER";
constexpr const char* kLoadFailedStop = "Laden fehlgeschlagen. Programm wird angehalten.";
// On standard error, once, when log.txt is there but no file.
constexpr const char* kLogRefused = "Die Log-Datei \"log.txt\" ist keine gew\xF6hnliche Datei: das Programm l\xE4uft ohne Log weiter.";
