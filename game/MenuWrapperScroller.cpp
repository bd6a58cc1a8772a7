// The text crawl: the scroller text rendered once into a picture one screen
// wide, cut into one-pixel rows, and drawn over a grabbed star field as a
// ground plane receding toward the top of the screen.
#include "game/MenuWrapper.h"

#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"
#include "foundation/KeyNames.h"
#include "foundation/Language.h"
#include "foundation/Log.h"
#include "game/TextView.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/Stream.h"
#include "platform/System.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

int Int(double v) { return static_cast<int>(v); }

// Measures every row: the tallest letters and the deepest descenders.
constexpr const char* kRowMeasure = "\xD6\xC4\xDC\xDFpqQ_";

} // namespace

int TMenuWrapper::DrawStars(int count, int maxGrey, int minGrey, int maxSize) {
    const int color = Rend->GetColorValue();
    Rend->SetClsColorValue(0);
    platform::Cls();
    for (int i = 0; i < count; ++i) {
        const int g = platform::Rand(minGrey, maxGrey);
        const float size = static_cast<float>(platform::Rand(1, maxSize));
        const int x = platform::Rand(0, Int(Rend->Width));
        const int y = platform::Rand(0, Int(Rend->Height));
        platform::SetColor(g, g, g);
        Rend->DrawRec(static_cast<float>(x), static_cast<float>(y), size, size);
    }
    Rend->SetColorValue(color);
    return 0;
}

std::vector<std::string> TMenuWrapper::ScrollerRows(const std::string& url, int width, size_t maxRows) {
    std::vector<std::string> lines;
    // The url joins game.ini's name to Data/Text: one that leaves it is
    // refused and shown as a missing text.
    platform::StreamPtr file = AcceptDataName(url, url) ? platform::OpenStream(url) : nullptr;
    if (!file) {
        const std::string error = Settings && Settings->Language ? Settings->Language->ErrorFileNotReadable : "";
        lines.push_back(ReplaceAll(error, "%FILENAME%", platform::StripDir(url)));
    } else {
        // Read as the text pages are: a file beyond their bound is cut.
        const int64_t size = file->Size();
        if (size > TXV_MAX_FILE_SIZE)
            LogWriteLine("Scroller-Text gek\xFCrzt: \"" + url + "\" (mehr als " + std::to_string(TXV_MAX_FILE_SIZE) +
                         " Bytes)");
        platform::StreamPtr text =
            platform::MemoryStream(file->ReadBytes(static_cast<size_t>(std::clamp<int64_t>(size, 0, TXV_MAX_FILE_SIZE))));
        file.reset();
        while (!text->Eof()) lines.push_back(text->ReadLine().substr(0, TXV_MAX_LINE_LENGTH));
    }
    // An empty file still makes one (empty) row, so the crawl runs over the stars.
    if (lines.empty()) lines.emplace_back();

    std::vector<std::string> rows;
    bool cut = false;
    auto emit = [&](const std::string& row) {
        if (rows.size() < maxRows) rows.push_back(row);
        else cut = true;
    };
    for (std::string& line : lines) {
        if (cut) break;
        if (platform::TextWidth(line) <= width) {
            emit(line);
            continue;
        }
        std::string cur;
        std::string word = NextWord(line);
        do {
            while (!line.empty() && platform::TextWidth(cur + word) <= width) {
                cur += word;
                line.erase(0, word.size());
                word = NextWord(line);
            }
            if (!line.empty() && platform::TextWidth(word) > width) {
                // Wider than the screen: a row of its own, cut at the edge.
                if (!cur.empty()) emit(cur);
                cur.clear();
                line.erase(0, word.size());
                emit(word);
                word = NextWord(line);
            } else {
                emit(cur);
                cur.clear();
            }
        } while (!line.empty() && !cut);
    }
    if (cut) LogWriteLine("Scroller-Text gek\xFCrzt: \"" + url + "\" (mehr als " + std::to_string(maxRows) + " Zeilen)");
    return rows;
}

platform::PixelBuffer TMenuWrapper::TextToPixmap(const std::string& url) {
    const platform::Blend blend = platform::GetBlend();
    platform::SetBlend(platform::Blend::Mask);
    // The picture is one virtual screen wide; beyond the pictures' bound no
    // picture is made at all.
    const int Wd = std::clamp(Int(Rend->Width), 0, platform::kMaxPictureSide);
    platform::SetScale(1, 1);  // one real pixel per virtual pixel

    const int rowH = std::max(1, platform::TextHeight(kRowMeasure));
    // A wide virtual screen leaves fewer rows: the picture stays within what
    // a loaded picture may hold.
    const int64_t pixelRows =
        std::min<int64_t>(SCROLLER_MAX_PIXEL_ROWS, platform::kMaxPicturePixels / std::max(1, Wd));
    const std::vector<std::string> rows = ScrollerRows(url, Wd, static_cast<size_t>(std::max<int64_t>(1, pixelRows / rowH)));

    platform::PixelBuffer pix;
    if (Wd > 0) {
        pix = platform::PixelBuffer(Wd, static_cast<int>(rows.size()) * rowH, 0xFF000000u);
        platform::PixelBuffer grab;
        const int startBlock = GameConsts->SCROLLER_STARTBLOCK;
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string s = TrimText(rows[i]);
            platform::Cls();
            if (startBlock > -1 && static_cast<int>(i) >= startBlock)
                DrawTextBlock(s, 0, 0, static_cast<float>(Wd));
            else
                platform::DrawText(s, static_cast<float>((Wd - platform::TextWidth(s)) / 2), 0);
            platform::GrabPixels(grab, 0, 0, Wd, rowH);
            pix.Paste(grab, 0, static_cast<int>(i) * rowH);
        }
    }
    Rend->CalcScales();
    platform::SetBlend(blend);
    return pix;
}

int TMenuWrapper::DrawTextBlock(const std::string& text, float x, float y, float width) {
    std::vector<std::string> parts;
    for (std::string rest = text; !rest.empty();) {
        parts.push_back(NextWord(rest));
        rest.erase(0, parts.back().size());
    }
    // A single word is spread letter by letter.
    if (parts.size() == 1) {
        parts.clear();
        for (char ch : text) parts.emplace_back(1, ch);
    }
    if (parts.empty()) return 0;
    // One part has no gap to share the spare width: it stands at x.
    const float extra = width - static_cast<float>(platform::TextWidth(text));
    const float gap = parts.size() > 1 ? extra / static_cast<float>(parts.size() - 1) : 0.0f;
    float cx = x;
    for (const std::string& part : parts) {
        platform::DrawText(part, cx, y);
        cx += static_cast<float>(platform::TextWidth(part)) + gap;
    }
    return 0;
}

int TMenuWrapper::DisplayScroller() {
    const TGlobalConsts& c = *GameConsts;
    LogWriteLine("Starte Scroller-Berechnungen...");
    const uint32_t t0 = platform::Millisecs();
    const platform::Blend blend = platform::GetBlend();

    // The star field, drawn once at one real pixel per virtual pixel.
    const platform::ImagePtr bg = platform::CreateImage(Int(Rend->Width), Int(Rend->Height), 1, -1);
    platform::SetScale(1, 1);
    Rend->ScaleX = Rend->ScaleY = 1;
    DrawStars(300, 255, 16, 1);
    platform::GrabImage(bg, 0, 0, 0);
    Rend->CalcScales();

    // Loaded anew at every run; without it the text takes the default font.
    // The font is an embedded one (never a file) or a file inside Data/.
    const bool fontAllowed = c.SCROLLER_FONTFILE.starts_with("incbin::") ||
                             AcceptDataName(c.SCROLLER_FONTFILE, c.SCROLLER_FONTFILE, "Data");
    const platform::FontPtr font =
        fontAllowed ? platform::LoadFont(c.SCROLLER_FONTFILE, c.SCROLLER_FONTSIZE, true) : nullptr;
    platform::SetFont(font ? font : Rend->FontDEF);
    const int color = Rend->GetColorValue();
    Rend->SetColorValue(c.SCROLLER_COLOR);
    const platform::PixelBuffer pix = TextToPixmap("Data/Text/" + c.SCROLLER_TXT + ".txt");
    Rend->SetColorValue(color);
    platform::SetFont(Rend->FontDEF);

    const int pixH = pix.Height();
    const platform::ImagePtr rows =
        pix.Empty() ? nullptr : platform::AnimImageFromPixels(pix, pix.Width(), 1, 0, pixH, platform::kMaskedImage);
    if (rows) rows->MidHandle();
    LogWriteLine("Scroller-Berechnungen nach " + std::to_string(platform::Millisecs() - t0) + " ms abgeschlossen.");

    // A ground plane seen from above: screen row y shows the text row at
    // depth z(y) = P / (y + a) behind the current position.
    const float W = Rend->Width, H = Rend->Height;
    const int f = Int(W / (2 * std::tan(std::numbers::pi / 6)));
    const int a = std::max(1, Int(H / 4));  // a virtual screen under 4 rows high still divides
    const int cx = Int(W / 2);
    const int64_t P = static_cast<int64_t>(Int(H)) * f;
    double pos = Int(static_cast<double>(P) / (H + static_cast<float>(a)));
    const double end = static_cast<double>(P / a) + pixH;
    const int lastRow = Int(H);

    int result = 0;
    while (pos <= end) {
        platform::Cls();
        Rend->DrawImg(bg, 0, 0, 0);
        for (int y = 0; y <= lastRow; ++y) {
            const int64_t z = P / (y + a);
            if (z <= 0) continue;
            const int r = Int(pos - static_cast<double>(z));
            if (r < 0 || r >= pixH) continue;
            const float stretch = static_cast<float>(Int(W * static_cast<float>(f) / static_cast<float>(z))) / W;
            platform::SetScale(stretch * Rend->ScaleX, Rend->ScaleY);
            Rend->DrawImg(rows, static_cast<float>(cx), static_cast<float>(y), r);
        }
        Rend->CalcScales();
        Rend->Refresh();
        if (GetHitKey()) {
            result = 1;
            break;
        }
        pos += 0.5;
    }
    platform::SetBlend(blend);
    return result;
}
