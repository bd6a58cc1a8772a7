#pragma once

#include "foundation/IniTables.h"
#include "platform/Stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Reader and writer of the one INI syntax of the system: "[section]"
// headers, "key = value" lines, ";" comment lines; section and key names
// are stored upper case, so lookups ignore their case.
class TIniParser {
public:
    void Init();
    // Loads a file path, an "incbin::" path or an open stream. A file that
    // cannot be opened leaves the table empty, and so does one that holds
    // more than the bounds below (logged with its path): false then.
    bool LoadIniFile(const std::string& url);
    bool LoadIniFile(platform::Stream& stream);
    // Writes the table anew (CR LF lines) through a temporary file and a
    // rename, so a failed write keeps the old file. Returns false, and logs
    // it, when the file cannot be written.
    bool SaveIniFile(const std::string& url);
    void SaveIniFile(platform::Stream& stream);

    uint8_t SectionExists(const std::string& section);
    std::string GetString(const std::string& section, const std::string& key, const std::string& def);
    void SetString(const std::string& section, const std::string& key, const std::string& value);
    int32_t GetInt(const std::string& section, const std::string& key, int32_t def);
    void SetInt(const std::string& section, const std::string& key, int32_t value);
    int64_t GetLong(const std::string& section, const std::string& key, int64_t def);
    void SetLong(const std::string& section, const std::string& key, int64_t value);
    float GetFloat(const std::string& section, const std::string& key, float def);
    void SetFloat(const std::string& section, const std::string& key, float value);
    double GetDouble(const std::string& section, const std::string& key, double def);
    void SetDouble(const std::string& section, const std::string& key, double value);

    // A parser used before Init or LoadIniFile acts as an empty table.
    std::shared_ptr<TIniTable> IniTable;

private:
    TIniTable& Table();
    // The stored value of the upper-cased names, nullptr when it is missing;
    // Number also when it is empty (the getters' default then holds).
    const std::string* Find(const std::string& section, const std::string& key);
    const std::string* Number(const std::string& section, const std::string& key);
};

// What one INI file may hold. No settings, game.ini or language file comes
// near; the INI form of the largest tile set (65,536 tiles) needs 65,537
// sections, and a file at every bound takes some 160 MB once read, where a
// file of millions of one-key sections would take gigabytes.
constexpr size_t kIniMaxBytes = size_t{16} << 20;
constexpr size_t kIniMaxSections = size_t{1} << 17;
constexpr size_t kIniMaxKeys = size_t{1} << 19;

// The integer syntax of INI values: optional white space and sign, then
// "%" binary, "$" hexadecimal or decimal digits; stops at the first
// character that does not fit; wraps at 64 bits.
int64_t IniToInteger(const std::string& text);
// Leading decimal real number of the text; 0 when there is none.
double IniToReal(const std::string& text);
// ASCII letters a-z to A-Z, every other byte unchanged.
std::string UpperAscii(std::string s);
std::string LowerAscii(std::string s);
// Removes leading and trailing characters of code 32 or less.
std::string TrimText(const std::string& s);
// The number n of a name that is prefix followed by n in plain decimal (the
// name that prefix + std::to_string(n) gives); -1 for any other name and for
// more than eight digits. Readers of numbered sections and keys visit the
// names a file holds with it instead of asking for every number.
int32_t IniNameNumber(const std::string& name, std::string_view prefix);
