#include "game/TextView.h"

#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Language.h"
#include "foundation/Log.h"
#include "platform/DrawState.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/Stream.h"
#include "platform/System.h"
#include "world/GameMath.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kBackKeys[] = {kKeyLeft, kKeyUp, kKeyPageUp};
constexpr int kForwardKeys[] = {kKeyRight, kKeyDown, kKeyPageDown};

const char* const kBorderTop = "Data/Graphics/Help/help_border_top.png";
const char* const kBorderLeft = "Data/Graphics/Help/help_border_left.png";
const char* const kBorderRight = "Data/Graphics/Help/help_border_right.png";
const char* const kBorderBottom = "Data/Graphics/Help/help_border_bottom.png";

// The platform's integer conversion: optional sign, "$" for hexadecimal,
// digits up to the first other character; 0 when there are none. It is the
// INI syntax without its "%" for binary digits. Wraps at 32 bits.
int TextToInt(const std::string& text) {
    const size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i < text.size() && text[i] == '%') return 0;
    return static_cast<int>(static_cast<uint32_t>(IniToInteger(text)));
}

// The command of a line: its second character upper-cased when the line
// begins with "^", else 0.
char LineCommand(const std::string& line) {
    if (line.size() < 2 || line[0] != '^') return 0;
    const char c = line[1];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool HasColorCode(const std::string& word) {
    return word.size() >= 2 && word[0] == '^' && (word[1] == 'C' || word[1] == 'c');
}

// Rows a page has room for (game.ini may ask for any number).
int RowCount() { return std::clamp(GameConsts->TXV_MAXLINES, 0, TXV_MAX_ROWS); }

} // namespace

TTextViewPage::TTextViewPage()
    : MarginLeft(static_cast<size_t>(RowCount()), GameConsts->TXV_MARGINLEFT),
      MarginRight(static_cast<size_t>(RowCount()), GameConsts->TXV_MARGINRIGHT) {}

std::string StripColorCode(const std::string& word) {
    std::string w = TrimText(word);
    if (HasColorCode(w)) w.erase(0, std::min<size_t>(3, w.size()));
    return w;
}

void TTextView::Init(TRendererPtr rend, TRessourceManagerPtr resman, const std::string& imageDir) {
    Rend = std::move(rend);
    ResMan = std::move(resman);
    ImageDir = imageDir;
    Img_Top = ResMan->GetImage(kBorderTop);
    Img_Left = ResMan->GetImage(kBorderLeft);
    Img_Right = ResMan->GetImage(kBorderRight);
    Img_Bottom = ResMan->GetImage(kBorderBottom);
}

uint8_t TTextView::LoadFile(const std::string& url) {
    Color = GameConsts->TXV_TEXTCOLOR;
    Pages.clear();
    MaxPage = 0;
    platform::StreamPtr file = platform::OpenStream(url);
    if (!file) return 0;

    const std::string name = "\"" + platform::StripDir(url) + "\"";
    const std::string logged = "\"" + url + "\"";
    // A damaged file is told on screen (waiting for a key) and in the log.
    auto fail = [&](const std::string& shown, const std::string& log) -> uint8_t {
        Pages.clear();
        MaxPage = 0;
        if (Rend) Rend->ShowMsg(shown, 1);  // a view without a screen (fuzz runs) only logs
        LogWriteLine(log);
        return 0;
    };
    if (file->Size() > TXV_MAX_FILE_SIZE)
        return fail("Datei zu gro\xDF: " + name,
                    "Datei zu gro\xDF: " + logged + " (mehr als " + std::to_string(TXV_MAX_FILE_SIZE) + " Bytes)");
    platform::StreamPtr text = platform::MemoryStream(file->ReadBytes(static_cast<size_t>(file->Size())));
    file.reset();

    while (!text->Eof()) {
        const std::string line = text->ReadLine();
        const char command = LineCommand(line);
        if (command == 'P') {
            if (static_cast<int>(Pages.size()) >= TXV_MAX_PAGES)
                return fail("Zu viele Seiten in " + name,
                            "Zu viele Seiten in " + logged + ": mehr als " + std::to_string(TXV_MAX_PAGES));
            Pages.emplace_back();
        } else if (command == 'E') {
            break;
        } else if (command == 'G') {
            if (Pages.empty())
                return fail("Syntaxfehler in " + name, "Syntaxfehler in " + logged + ": Grafik vor Beginn der ersten Seite");
            TTextViewPage& page = Pages.back();
            page.Images.push_back(ParseLoadImage(line, page));
        } else if (command == '/') {
            // a comment
        } else {
            if (Pages.empty())
                return fail("Syntaxfehler in " + name, "Syntaxfehler in " + logged + ": Text vor Beginn der ersten Seite");
            // Beyond the cut no page could show a character of it anyway.
            Pages.back().Lines.push_back(TTextViewText{line.substr(0, TXV_MAX_LINE_LENGTH)});
        }
    }
    MaxPage = static_cast<int>(Pages.size()) - 1;
    return 1;
}

int TTextView::ParseColor(const std::string& s) { return TextToInt("$" + s); }

TTextViewImage TTextView::ParseLoadImage(const std::string& line, TTextViewPage& page) {
    const TGlobalConsts& c = *GameConsts;
    const std::string rest = TrimText(line.substr(2));
    const size_t comma1 = rest.find(',');
    const size_t comma2 = comma1 == std::string::npos ? std::string::npos : rest.find(',', comma1 + 1);
    const std::string yText = rest.substr(0, comma1);
    const std::string xText = comma1 == std::string::npos ? "" : rest.substr(comma1 + 1, comma2 - (comma1 + 1));
    const std::string name = comma2 == std::string::npos ? "" : rest.substr(comma2 + 1);

    TTextViewImage img;
    // A page shows without a picture it lacks (the loader logs it): help
    // pages open over a running game. A name that would leave the folder
    // is left out the same way.
    const std::string path = ImageDir + "help_image_" + name + ".png";
    if (AcceptDataName(name, path)) img.Image = ResMan->FindImage(path);
    img.X = std::clamp(TextToInt(TrimText(xText)), -TXV_MAX_IMAGE_POS, TXV_MAX_IMAGE_POS);
    img.Y = std::clamp(TextToInt(TrimText(yText)), -TXV_MAX_IMAGE_POS, TXV_MAX_IMAGE_POS);
    if (!img.Image) return img;

    // In 64 bits: the layout values of game.ini may be anything.
    const int64_t top = int64_t(c.TXV_WINY) + c.TXV_MARGINTOP;
    const int64_t lineHeight = std::max(c.TXV_LINEHEIGHT, 1);  // a height of 0 would divide by zero
    const int64_t r0 = (int64_t(img.Y) - top) / lineHeight;
    const int64_t r1 = (int64_t(img.Y) - top + img.Image->Height()) / lineHeight;
    const int64_t first = std::max<int64_t>(r0, 0);
    const int64_t last = std::min<int64_t>(r1, static_cast<int64_t>(page.MarginLeft.size()) - 1);
    const bool onLeft = img.X < c.TXV_WINW / 2;
    const int margin =
        onLeft ? SatInt(int64_t(img.X) + img.Image->Width() + c.TXV_IMAGEPADDING - c.TXV_WINX)
               : static_cast<int>(std::clamp<double>(
                     double(c.GR_WIDTH) - img.X + c.TXV_IMAGEPADDING - c.TXV_WINX, INT_MIN, INT_MAX));
    std::vector<int>& margins = onLeft ? page.MarginLeft : page.MarginRight;
    for (int64_t r = first; r <= last; ++r) {
        int& m = margins[static_cast<size_t>(r)];
        m = std::max(m, margin);
    }
    return img;
}

void TTextView::DrawBorder() {
    Rend->SetColor16(GameConsts->TXV_BACKCOLOR);
    Rend->DrawRec(0, 0, 320, 240);
    Rend->SetColorValue(0xFFFFFF);
    // Fixed places: the frame fits the default 320 x 240 screen.
    if (Img_Top) Rend->DrawImg(Img_Top, 0, 0, 0);
    if (Img_Left) Rend->DrawImg(Img_Left, 0, 8, 0);
    if (Img_Right) Rend->DrawImg(Img_Right, 312, 8, 0);
    if (Img_Bottom) Rend->DrawImg(Img_Bottom, 8, 216, 0);
}

void TTextView::DrawPage(int n) {
    DrawBorder();
    if (n < 0 || n >= static_cast<int>(Pages.size())) return;
    const TGlobalConsts& c = *GameConsts;
    const TTextViewPage& page = Pages[static_cast<size_t>(n)];
    const int rows = std::min<int>(RowCount(), static_cast<int>(page.MarginLeft.size()));
    const int colour = Rend->GetColorValue();
    // Every page starts in the text colour, whatever the page shown before
    // (or this page's last frame) ended with.
    Color = c.TXV_TEXTCOLOR;
    // In 64 bits: margins from far-off pictures may be huge.
    auto roomOf = [&](int row) {
        const size_t r = static_cast<size_t>(row);
        return int64_t(c.TXV_WINW) - (int64_t(page.MarginLeft[r]) + page.MarginRight[r]);
    };
    // A row without pictures beside it: the widest any row of a page can be.
    const int64_t wholeRow = int64_t(c.TXV_WINW) - (int64_t(c.TXV_MARGINLEFT) + c.TXV_MARGINRIGHT);
    // The last such row: a word wider than a whole row waits for it.
    int lastWholeRow = -1;
    for (int r = 0; r < rows; ++r)
        if (roomOf(r) >= wholeRow) lastWholeRow = r;
    int row = 0;
    for (const TTextViewText& line : page.Lines) {
        Rend->SetColor16(Color);
        // The rest of the line is text from pos on (an index, so that long
        // lines are not copied word by word).
        const std::string& text = line.Text;
        size_t pos = 0;
        // One pass per row the line takes.
        do {
            int64_t x = 0;
            std::string word = NextWord(text, pos);
            while (row < rows && pos < text.size()) {
                const size_t r = static_cast<size_t>(row);
                const int64_t room = roomOf(row);
                const int wordWidth = platform::TextWidth(StripColorCode(word));
                const bool fits = x + wordWidth <= room;
                // A word that does not fit moves on to the next row, also past
                // rows narrowed by a picture; only one wider than any row can
                // be is cut, on a row of its own: the next that no picture
                // narrows, or this one when none follows.
                if (!fits && (x > 0 || wordWidth <= wholeRow || (room < wholeRow && row < lastWholeRow))) break;
                pos += word.size();
                if (HasColorCode(word)) {
                    Color = ParseColor(word.substr(2, 1));
                    Rend->SetColor16(Color);
                    word.erase(0, std::min<size_t>(3, word.size()));
                }
                // Such a word has the row to itself, and the text goes on in
                // the next row.
                if (!fits) word.resize(platform::CharsThatFit(word, static_cast<int>(std::clamp<int64_t>(room, 0, INT_MAX))));
                Rend->DrawTxt(word, static_cast<float>(int64_t(c.TXV_WINX) + x + page.MarginLeft[r]),
                              static_cast<float>(int64_t(c.TXV_WINY) + c.TXV_MARGINTOP + int64_t(row) * c.TXV_LINEHEIGHT));
                if (!fits) break;
                x += platform::TextWidth(word);
                word = NextWord(text, pos);
            }
            ++row;
        } while (pos < text.size() && row < rows);
    }

    Rend->SetColor16(c.TXV_PAGENUM_COLOR);
    std::string number = ReplaceAll(c.TXV_PAGENUM_FORMAT, "%p", std::to_string(n + 1));
    number = ReplaceAll(number, "%m", std::to_string(MaxPage + 1));
    Rend->DrawTxtRight(number, static_cast<float>(c.TXV_PAGENUM_X), static_cast<float>(c.TXV_PAGENUM_Y));

    Rend->SetColorValue(colour);
    for (const TTextViewImage& img : page.Images)
        if (img.Image) Rend->DrawImg(img.Image, static_cast<float>(img.X), static_cast<float>(img.Y), 0);
    Rend->Refresh();
}

int TTextView::ShowLoop(int fromStart) {
    if (MaxPage < 0) return 0;
    const platform::DrawStateKeeper keep(platform::kKeepPaint);
    ForgetHits();
    if (fromStart) CurrentPage = 0;
    auto fires = [](const int (&keys)[3]) {
        // In order; once one fires the later ones are not polled.
        for (int key : keys)
            if (KeyRepeat(static_cast<uint8_t>(key), 20, 4)) return true;
        return false;
    };
    // A page is drawn again only when it would look different: another
    // page, or another colour to start its text in (Color carries over from
    // the drawing before). Other frames end without drawing.
    int shownPage = -1, shownColor = -1;
    for (;;) {
        if (CurrentPage < 0 || CurrentPage >= static_cast<int>(Pages.size())) {
            DrawPage(CurrentPage);
            // Nothing shown and no frame ended: the screen keeps its picture,
            // and waiting here keeps the window's events coming.
            platform::Delay(16);
        } else if (CurrentPage != shownPage || Color != shownColor) {
            shownPage = CurrentPage;
            shownColor = Color;
            DrawPage(CurrentPage);
        } else {
            Rend->Refresh(false);
        }
        if (platform::KeyHit(kKeyEscape)) break;
        if (fires(kBackKeys)) {
            if (CurrentPage > 0) --CurrentPage;
        } else if (fires(kForwardKeys)) {
            if (CurrentPage < MaxPage) ++CurrentPage;
        }
    }
    Rend->SetClsColor16(0);
    ForgetHits();
    return 0;
}

void TextViewModuleInit() {
    static bool done = false;
    if (done) return;
    done = true;
    GlobalConstsModuleInit();
    RendererModuleInit();
    KeyRepeatModuleInit();
}
