#pragma once

#include "platform/Audio.h"
#include "platform/Stream.h"

#include <string>

// The log "log.txt" beside the program. Every write opens, appends and closes
// it, so it is complete up to the last line even after an abrupt end. Nothing
// is written while the file does not exist: LogStart creates it.

// Creates "log.txt" anew with its header (title, underline, date and time).
void LogStart(int withVersion);
void LogWrite(const std::string& text);
// Text followed by CR LF.
void LogWriteLine(const std::string& text);

// Logged loading: "Lade ... " + url + " ... ", then "OK" or the failure text.
// On failure: a message box when notify is set, then, when stop is set, the
// program ends with exit code 1 (a failed load is not a success).
platform::StreamPtr OpenFileLogged(const std::string& url, int notify, int stop);
// Loads a WAV or Ogg Vorbis sample: "Lade Audio-Datei ", then "OK" or "FEHLER".
platform::AudioSample LoadAudioLogged(const std::string& url, int notify, int stop);

// The failure path shared by every logged loader.
void LogLoadFailed(const std::string& url, const std::string& failText, int notify, int stop);

constexpr const char* kLogFile = "log.txt";
constexpr const char* kLogVersionSuffix = " - Version 0.36";
constexpr const char* kLoadFailedAudio = "FEHLER";
constexpr const char* kLoadFailedStop = "Laden fehlgeschlagen. Programm wird angehalten.";
