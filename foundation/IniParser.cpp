/*
 * Loads, holds and saves settings as sections of key and value texts. Loading cuts the stream into
 * trimmed lines and files each "key = value" under the last section header; saving walks the same
 * table and writes it back. Values stay text in the table: the typed getters convert on every call
 * and the setters format before storing. Section and key names are upper-cased both when stored
 * and when looked up, which is what makes them match without regard to case.
 */
#include "foundation/IniParser.h"

#include "foundation/Log.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Blank, tab, LF, VT, FF and CR, whatever the locale; TrimText is broader and cuts every byte up
// to 32.
bool IsSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// 64 bytes hold the longest text the two formats used here can give: a sign, 17 digits, the point,
// leading zeros or an exponent.
std::string FormatReal(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Cuts the lines of the INI syntax out of blocks of the stream: one read
// per block instead of one per byte. A line ends at LF, a zero byte or the
// end of the stream; CR bytes are dropped wherever they stand.
class LineReader {
public:
    // Keeps only a reference, so the stream must outlive the reader. Blocks are read ahead, so the
    // stream's own position is usually past the line last returned.
    explicit LineReader(platform::Stream& s) : s_(s) {}

    // False once the stream has no byte left to begin a line with.
    bool Next(std::string& line) {
        line.clear();
        // Tells a last line without LF from the end of the stream: "a" and "a\n" both give the one
        // line "a", while "a\n\n" gives "a" and an empty line.
        bool any = false;
        for (;;) {
            if (pos_ == len_) {
                // The line is not cleared here, so one that crosses a block border simply goes on
                // growing.
                len_ = s_.Read(buf_, sizeof buf_);
                pos_ = 0;
                if (len_ == 0) return any;
            }
            any = true;
            while (pos_ < len_) {
                const char c = buf_[pos_++];
                if (c == '\n' || c == '\0') return true;
                if (c != '\r') line.push_back(c);
            }
        }
    }

private:
    platform::Stream& s_;
    char buf_[16384];
    size_t pos_ = 0;
    size_t len_ = 0;
};

} // namespace

// Bytes outside a-z stay as they are, so UTF-8 text is not damaged, but an umlaut in a name has to
// match in its case.
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The casts to unsigned char matter: where char is signed, bytes from 128 up are negative and
// would be cut off as blanks. Text of blanks alone gives "".
std::string TrimText(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

// Reads blanks, a sign, an optional "%" (binary) or "$" (hexadecimal), then digits up to the first
// character that does not fit. "-$1F" gives -31, "%101" gives 5, "12abc" gives 12, and text
// without digits gives 0 with no sign of an error.
int64_t IniToInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned base = 10;
    if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    } else if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    uint64_t value = 0;  // unsigned: wraps around instead of overflowing
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else break;
        // The letters a-f are recognised in every base, so this test is what ends a decimal or
        // binary number: "%102" stops at the 2 and gives 2.
        if (digit >= base) break;
        value = value * base + digit;
    }
    // Negating while still unsigned also covers the smallest int64_t, whose positive counterpart
    // does not exist.
    return static_cast<int64_t>(negative ? 0 - value : value);
}

// Measures the number first and hands strtod just that stretch: "1.5e3x" gives 1500, "inf" and "."
// give 0.
double IniToReal(const std::string& text) {
    // Only the plain decimal form: no "inf", "nan" or hexadecimal reals.
    size_t i = 0;
    while (i < text.size() && IsSpace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // An exponent counts only with a digit in it; "2e+" leaves i at the "e" and gives 2.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            i = j;
        }
    }
    return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

// Creates the table on first use, so getters and setters also work on a parser that has loaded
// nothing.
TIniTable& TIniParser::Table() {
    if (!IniTable) IniTable = TIniTable::CreateTable();
    return *IniTable;
}

void TIniParser::Init() { IniTable = TIniTable::CreateTable(); }

// The old entries go before the stream is opened: after a failed open the table is empty and the
// getters answer their defaults.
void TIniParser::LoadIniFile(const std::string& url) {
    Init();
    platform::StreamPtr s = platform::OpenStream(url);
    if (s) LoadIniFile(*s);
}

// Replaces the table rather than adding to it. Lines ahead of the first header, or after an empty
// "[]", belong to no section and are dropped.
void TIniParser::LoadIniFile(platform::Stream& stream) {
    Init();
    std::string section, raw;
    LineReader lines(stream);
    while (lines.Next(raw)) {
        std::string line = TrimText(raw);
        if (line.empty()) continue;
        if (line[0] == '[') {
            // The last character goes whatever it is: "[game" names "gam".
            section = TrimText(line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string());
            continue;
        }
        // A ";" starts a comment only at the beginning of a line; further on it is part of the
        // value.
        if (line[0] == ';' || section.empty()) continue;
        // The first "=" divides the line, so "path = a=b" has the value "a=b".
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        IniTable->SetIniValue(UpperAscii(section), UpperAscii(TrimText(line.substr(0, eq))), TrimText(line.substr(eq + 1)));
    }
}

// Pads each key to the longest in its section so the "=" signs line up; loading trims the padding
// off again. Comment lines are not stored on load, so loading and saving a file loses them.
void TIniParser::SaveIniFile(platform::Stream& stream) {
    for (const auto& sec : Table().List) {
        stream.WriteLine("[" + sec.Name + "]");
        size_t width = 0;
        for (const TStringTableEntry& e : sec.Data->List) width = std::max(width, e.Key.size());
        for (const TStringTableEntry& e : sec.Data->List)
            stream.WriteLine(e.Key + std::string(width - e.Key.size(), ' ') + " = " + e.Value);
        stream.WriteLine("");
    }
}

bool TIniParser::SaveIniFile(const std::string& url) {
    // Built whole, then renamed over the old file: a write that fails part-way
    // leaves the user's settings as they were.
    platform::BufferStream s;
    SaveIniFile(s);
    const bool ok = platform::WriteFileAtomic(url, s.Bytes());
    if (!ok) LogWriteLine("FEHLER: INI-Datei \"" + url + "\" konnte nicht gespeichert werden.");
    return ok;
}

uint8_t TIniParser::SectionExists(const std::string& section) { return Table().KeyExists(UpperAscii(section)) ? 1 : 0; }

std::string TIniParser::GetString(const std::string& section, const std::string& key, const std::string& def) {
    return Table().GetIniValue(UpperAscii(section), UpperAscii(key), def);
}

void TIniParser::SetString(const std::string& section, const std::string& key, const std::string& value) {
    Table().SetIniValue(UpperAscii(section), UpperAscii(key), value);
}

// Blank counts as missing. The low 32 bits are kept, so "$FFFFFFFF" gives -1.
int32_t TIniParser::GetInt(const std::string& section, const std::string& key, int32_t def) {
    std::string text = GetString(section, key, "");
    return text.empty() ? def : static_cast<int32_t>(static_cast<uint32_t>(IniToInteger(text)));
}

void TIniParser::SetInt(const std::string& section, const std::string& key, int32_t value) {
    SetString(section, key, std::to_string(value));
}

int64_t TIniParser::GetLong(const std::string& section, const std::string& key, int64_t def) {
    std::string text = GetString(section, key, "");
    return text.empty() ? def : IniToInteger(text);
}

void TIniParser::SetLong(const std::string& section, const std::string& key, int64_t value) {
    SetString(section, key, std::to_string(value));
}

float TIniParser::GetFloat(const std::string& section, const std::string& key, float def) {
    std::string text = GetString(section, key, "");
    return text.empty() ? def : static_cast<float>(IniToReal(text));
}

// Nine significant digits bring any finite float back exactly; the "#" keeps the point and the
// zeros. 0.2f is stored as "0.200000003", 1.0f as "1.00000000".
void TIniParser::SetFloat(const std::string& section, const std::string& key, float value) {
    SetString(section, key, FormatReal("%#.9g", static_cast<double>(value)));
}

double TIniParser::GetDouble(const std::string& section, const std::string& key, double def) {
    std::string text = GetString(section, key, "");
    return text.empty() ? def : IniToReal(text);
}

// A double needs 17 digits for the same: 0.1 is stored as "0.10000000000000001".
void TIniParser::SetDouble(const std::string& section, const std::string& key, double value) {
    SetString(section, key, FormatReal("%#.17lg", value));
}
