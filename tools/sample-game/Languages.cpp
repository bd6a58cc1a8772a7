// Data/Languages: a German translation of the user-interface texts, so that
// the language menu has something to choose. 8-bit Latin-1 text.
#include "SampleGame.h"

#include "foundation/IniParser.h"
#include "platform/FileSystem.h"

#include <string>

namespace sample {

namespace {

// Turns a fixed table of German texts into the INI file Data/Languages/Deutsch.ini. Each row of
// kGerman gives a section, a key and the text to store there; WriteLanguages hands the rows one by
// one to a TIniParser and then saves it. Nothing is computed on the way, so a text is changed or
// added by editing the table alone. The paths are relative, so main has to enter the output folder
// and create Data before WriteLanguages runs.
struct Entry {
    // Repeated in full on every row, so a row does not depend on its neighbours. The table uses
    // this: the rows of "load menu" and "save menu" alternate.
    const char* section;
    // Passed on literally, brackets included: "keys[13]" is one plain string here, not an index
    // into anything. No section and key pair occurs twice in the table, so the order of the rows
    // never decides which text wins.
    const char* key;
    // Numbers are stored as text too, such as "85". Markers like %1 and %FILENAME% are not
    // replaced here and go into the file as they stand. The prompts "J ZUM BEENDEN" and "J F\xDCR
    // EIN NEUES" name the key set by YesKey, 74 being the character code of J, so these rows have
    // to change together. A hex escape takes in every hex digit after it: "\xFC" "ck" needs the
    // split because c is one, while "w\xE4hlen" does not, as h is none.
    const char* value;
};

// "\xE4" and the like are the Latin-1 umlauts; a string is split after one
// where the next letter would read as a hex digit.
constexpr Entry kGerman[] = {
    {"keys", "YesKey", "74"},  // J for "ja"
    {"keys", "keys[13]", "Eingabe"},
    {"keys", "keys[32]", "Leertaste"},
    {"keys", "keys[37]", "Links"},
    {"keys", "keys[38]", "Hoch"},
    {"keys", "keys[39]", "Rechts"},
    {"keys", "keys[40]", "Runter"},
    {"keys", "keys[160]", "Umsch. Links"},
    {"keys", "keys[161]", "Umsch. Rechts"},
    {"keys", "keys[162]", "Strg Links"},
    {"keys", "keys[163]", "Strg Rechts"},
    {"keys", "keys[164]", "Alt Links"},
    {"menus", "arrows_x", "3"},
    {"menus", "arrows_y", "85"},
    {"menus", "arrows_t", "Pfeile w\xE4hlen"},
    {"menus", "enter_x", "98"},
    {"menus", "enter_y", "85"},
    {"menus", "enter_t", "Enter nimmt"},
    {"menus", "esc_back_x", "54"},
    {"menus", "esc_back_y", "93"},
    {"menus", "esc_back_t", "ESC zur\xFC" "ck"},
    {"menus", "esc_quit_x", "52"},
    {"menus", "esc_quit_y", "93"},
    {"menus", "esc_quit_t", "ESC beendet"},
    {"menus", "press_any_key", "Taste dr\xFC" "cken"},
    {"menus", "escape_abort", "ESC bricht ab"},
    {"main menu", "title", "Hauptmen\xFC"},
    {"main menu", "item1", "NEUES SPIEL"},
    {"main menu", "item2", "SPIEL LADEN"},
    {"main menu", "item3", "SPIEL SICHERN"},
    {"main menu", "item4", "EINSTELLUNGEN"},
    {"main menu", "item5", "ZUR DEMO"},
    {"main menu", "item6", "SPIEL BEENDEN"},
    {"main menu", "item7", "BATRIX & CO"},
    {"main menu", "item8", "ENDE"},
    {"main menu", "item9", "ZUR\xDC" "CK ZUM SPIEL"},
    {"main menu", "ask", "WIRKLICH BEENDEN?"},
    {"main menu", "info1", "J ZUM BEENDEN"},
    {"newgame menu", "title", "Neues Spiel"},
    {"newgame menu", "item1", "LEICHTES SPIEL"},
    {"newgame menu", "item2", "NORMALES SPIEL"},
    {"newgame menu", "item3", "SCHWERES SPIEL"},
    {"newgame menu", "ingame", "EIN SPIEL L\xC4UFT"},
    {"newgame menu", "info1", "J F\xDCR EIN NEUES"},
    {"load menu", "title", "Laden"},  // no descenders: the slots begin right below
    {"save menu", "title", "Sichern"},
    {"load menu", "failed", "DIESES SPIEL L\xC4SST SICH NICHT LADEN"},
    {"save menu", "failed", "DAS SPIEL KONNTE NICHT GESICHERT WERDEN"},
    {"options menu", "title", "Einstellungen"},
    {"options menu", "item1", "GRAFIK"},
    {"options menu", "item2", "TON"},
    {"options menu", "item3", "STEUERUNG"},
    {"options menu", "item4", "SPRACHE"},
    {"graphics menu", "title", "Grafik"},
    {"graphics menu", "item1", "Aufl\xF6sung"},
    {"graphics menu", "item2", "Farbtiefe"},
    {"graphics menu", "item3", "Bildrate"},
    {"graphics menu", "item4", "Fenster"},
    {"graphics menu", "item5", "\xDC" "bernehmen"},
    {"audio menu", "title", "Ton"},
    {"audio menu", "item1", "Effekte"},
    {"audio menu", "item2", "Musik"},
    {"controls menu", "title", "Steuerung"},
    {"controls menu", "item1", "Hoch"},
    {"controls menu", "item2", "Rechts"},
    {"controls menu", "item3", "Runter"},
    {"controls menu", "item4", "Links"},
    {"controls menu", "item5", "Springen"},
    {"controls menu", "item6", "Pogo"},
    {"controls menu", "item7", "Feuer"},
    {"controls menu", "item8", "Status"},
    {"controls menu", "newkey", "Neue Taste f\xFCr \"%1\""},
    {"language menu", "title", "Sprache"},
    {"language menu", "restart", "Erst nach einem Neustart sind alle Texte deutsch."},
    {"minigames menu", "title", "Batrix & Co"},
    {"messages", "loading", "Lade..."},
    {"messages", "enter_map", "Varn betritt \"%1\""},
    {"messages", "has_died", "Nicht geschafft:"},
    {"messages", "try_again", "Nochmal"},
    {"messages", "exit_to_map", "Zur\xFC" "ck zu %1"},
    {"messages", "game_over", "SPIEL AUS!"},
    {"messages", "paused", "PAUSE"},
    {"messages", "screenshot", "Bild gespeichert"},
    {"messages", "debug", "Debug-Tasten aktiv"},
    {"messages", "empty", "leer"},
    {"messages", "on", "an"},
    {"messages", "off", "aus"},
    {"messages", "godmode", "Unverwundbar"},
    {"messages", "coords", "Koordinaten"},
    {"messages", "framerate", "Bildrate zeigen"},
    {"messages", "draw_map", "Karte zeichnen"},
    {"messages", "draw_over", "Vordergrund zeichnen"},
    {"messages", "draw_objects", "Objekte zeichnen"},
    {"messages", "draw_grid", "Kollisionsgitter zeichnen"},
    {"messages", "slomo", "Zeitlupe"},
    {"messages", "free_items", "Geschenke!"},
    {"messages", "restart_map", "Karte neu..."},
    {"messages", "sounds_pause", "T\xF6ne angehalten"},
    {"messages", "sounds_resume", "T\xF6ne weiter"},
    {"messages", "blendmode", "Mischmodus:"},
    {"batrix", "win", "Gewonnen!"},
    {"batrix", "win_all", "PADDELMEISTER!"},
    {"batrix", "lose", "Verloren!"},
    {"batrix", "lose_all", "DER BLUBBOK LEBT!"},
    {"skull n bones", "win", "Gewonnen!"},
    {"skull n bones", "win_all", "KNOCHENMEISTER!"},
    {"skull n bones", "lose", "Verloren!"},
    {"skull n bones", "lose_all", "KNOCHENSTAUB!"},
    {"errors", "file_not_readable", "%FILENAME% ist nicht lesbar."},
    {"errors", "no_player", "FEHLER: Diese Karte hat keinen Spieler!"},
};

} // namespace

// Returns false when the folder cannot be created or the save reports failure; main then stops
// with exit code 1.
bool WriteLanguages() {
    // Comes first because the file saved at the end goes into this folder. Data itself is not
    // created here.
    if (!platform::CreateDirectory("Data/Languages")) return false;
    TIniParser ini;
    ini.Init();
    // The rows go in unchanged and in table order, so a new row needs no further code.
    for (const Entry& e : kGerman) ini.SetString(e.section, e.key, e.value);
    // The name is fixed, so another language would need its own table and its own file name.
    return ini.SaveIniFile("Data/Languages/Deutsch.ini");
}

} // namespace sample
