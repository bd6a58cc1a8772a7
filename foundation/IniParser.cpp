#include "foundation/IniParser.h"

#include "foundation/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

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
// end of the stream. A line inside one block is handed out where it stands;
// only one that runs across blocks is put together in a copy.
class LineReader {
public:
    // Reads no more than limit bytes of the stream.
    LineReader(platform::Stream& s, size_t limit) : s_(s), limit_(limit) {}

    // Whether the stream held more than the limit (Next then gave false).
    bool Overflowed() const { return consumed_ > limit_; }

    // False once the stream has no byte left to begin a line with. The line
    // stays valid until the next call.
    bool Next(std::string_view& line) {
        joined_.clear();
        bool any = false;
        for (;;) {
            if (pos_ == len_) {
                len_ = s_.Read(buf_, sizeof buf_);
                consumed_ += len_;
                pos_ = 0;
                if (Overflowed()) return false;
                if (len_ == 0) {
                    line = joined_;
                    return any;
                }
            }
            any = true;
            const char* start = buf_ + pos_;
            const size_t end = LineEnd(start, len_ - pos_);
            if (end == len_ - pos_) {
                joined_.append(start, end);
                pos_ = len_;
                continue;
            }
            pos_ += end + 1;
            if (joined_.empty()) {
                line = std::string_view(start, end);
            } else {
                joined_.append(start, end);
                line = joined_;
            }
            return true;
        }
    }

private:
    // Where the first LF or zero byte stands, n when there is none.
    static size_t LineEnd(const char* text, size_t n) {
        if (const void* lf = std::memchr(text, '\n', n)) n = static_cast<size_t>(static_cast<const char*>(lf) - text);
        const void* zero = std::memchr(text, '\0', n);
        return zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : n;
    }

    platform::Stream& s_;
    std::string joined_;
    char buf_[4096];
    size_t pos_ = 0;
    size_t len_ = 0;
    size_t limit_;
    size_t consumed_ = 0;
};

// Without its leading and trailing characters of code 32 or less.
std::string_view Trim(std::string_view s) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s.data());
    const unsigned char* e = b + s.size();
    while (b < e && *b <= 32) ++b;
    while (e > b && e[-1] <= 32) --e;
    return std::string_view(reinterpret_cast<const char*>(b), static_cast<size_t>(e - b));
}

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

std::string TrimText(const std::string& s) { return std::string(Trim(s)); }

int32_t IniNameNumber(const std::string& name, std::string_view prefix) {
    const std::string_view digits = std::string_view(name).substr(std::min(prefix.size(), name.size()));
    if (!std::string_view(name).starts_with(prefix) || digits.empty() || digits.size() > 8) return -1;
    if (digits.size() > 1 && digits[0] == '0') return -1;
    int32_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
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

bool TIniParser::LoadIniFile(const std::string& url) {
    Init();
    platform::StreamPtr s = platform::OpenStream(url);
    if (!s) return false;
    if (LoadIniFile(*s)) return true;
    LogWriteLine("FEHLER: INI-Datei \"" + url + "\" ist zu gro\xDF und wird nicht gelesen.");
    return false;
}

bool TIniParser::LoadIniFile(platform::Stream& stream) {
    Init();
    if (stream.Size() > int64_t{kIniMaxBytes}) return false;
    // The current section, upper case, and its table once a key is stored in
    // it: a header without keys makes no section.
    std::string section;
    TStringTable* keys = nullptr;
    size_t keyCount = 0;
    // A stream whose size is not known is bounded as it is read.
    LineReader lines(stream, kIniMaxBytes);
    std::string_view raw;
    std::string withoutCR;
    while (lines.Next(raw)) {
        // CR bytes go wherever they stand: those at the ends with the
        // trimming, the rare ones inside a line in a copy.
        std::string_view line = Trim(raw);
        if (line.find('\r') != std::string_view::npos) {
            withoutCR.assign(line);
            std::erase(withoutCR, '\r');
            line = withoutCR;
        }
        if (line.empty()) continue;
        if (line[0] == '[') {
            // The last character goes whatever it is: "[game" names "gam".
            section = UpperAscii(std::string(Trim(line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string_view())));
            keys = nullptr;
            continue;
        }
        if (line[0] == ';' || section.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        if (!keys) keys = &IniTable->Section(section);
        const size_t before = keys->List.size();
        keys->AddItem(UpperAscii(std::string(Trim(line.substr(0, eq)))), std::string(Trim(line.substr(eq + 1))));
        keyCount += keys->List.size() - before;
        if (IniTable->List.size() > kIniMaxSections || keyCount > kIniMaxKeys) break;
    }
    if (IniTable->List.size() <= kIniMaxSections && keyCount <= kIniMaxKeys && !lines.Overflowed()) return true;
    Init();
    return false;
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
    const std::string* value = Find(section, key);
    return value ? *value : def;
}

const std::string* TIniParser::Find(const std::string& section, const std::string& key) {
    return Table().FindIniValue(UpperAscii(section), UpperAscii(key));
}

const std::string* TIniParser::Number(const std::string& section, const std::string& key) {
    const std::string* text = Find(section, key);
    return text && !text->empty() ? text : nullptr;
}

void TIniParser::SetString(const std::string& section, const std::string& key, const std::string& value) {
    Table().SetIniValue(UpperAscii(section), UpperAscii(key), value);
}

int32_t TIniParser::GetInt(const std::string& section, const std::string& key, int32_t def) {
    const std::string* text = Number(section, key);
    return text ? static_cast<int32_t>(static_cast<uint32_t>(IniToInteger(*text))) : def;
}

void TIniParser::SetInt(const std::string& section, const std::string& key, int32_t value) {
    SetString(section, key, std::to_string(value));
}

int64_t TIniParser::GetLong(const std::string& section, const std::string& key, int64_t def) {
    const std::string* text = Number(section, key);
    return text ? IniToInteger(*text) : def;
}

void TIniParser::SetLong(const std::string& section, const std::string& key, int64_t value) {
    SetString(section, key, std::to_string(value));
}

float TIniParser::GetFloat(const std::string& section, const std::string& key, float def) {
    const std::string* text = Number(section, key);
    return text ? static_cast<float>(IniToReal(*text)) : def;
}

// Nine significant digits bring any finite float back exactly; the "#" keeps the point and the
// zeros. 0.2f is stored as "0.200000003", 1.0f as "1.00000000".
void TIniParser::SetFloat(const std::string& section, const std::string& key, float value) {
    SetString(section, key, FormatReal("%#.9g", static_cast<double>(value)));
}

double TIniParser::GetDouble(const std::string& section, const std::string& key, double def) {
    const std::string* text = Number(section, key);
    return text ? IniToReal(*text) : def;
}

// A double needs 17 digits for the same: 0.1 is stored as "0.10000000000000001".
void TIniParser::SetDouble(const std::string& section, const std::string& key, double value) {
    SetString(section, key, FormatReal("%#.17lg", value));
}
