// Text pages: reading the line commands, laying out words, colours and
// pictures, the page number and turning the pages.
#include "GuiTestUtil.h"

#include "foundation/Log.h"
#include "game/TextView.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Png.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kEnter = 13, kEscape = 27;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kPageUp = 33, kPageDown = 34;

// Colours of the test pictures, none of them in the palette.
constexpr uint32_t kTop = 0x204060, kLeftSide = 0x406020, kRightSide = 0x602040, kBottom = 0x305050;
constexpr uint32_t kBox = 0x80C0FF, kLogo = 0xC080FF;

// Top of row r with the default layout.
int RowY(int r) { return 10 + 10 * r; }
int Width(const std::string& text) { return platform::TextWidth(text); }

// Records the pages drawn, one entry per frame of the page view.
class RecordingView : public TTextView {
public:
    std::vector<int> drawn;
    void DrawPage(int n) override {
        drawn.push_back(n);
        TTextView::DrawPage(n);
    }
};

// The pages a run of frames showed, each change once.
std::vector<int> Changes(const std::vector<int>& drawn) {
    std::vector<int> out;
    for (int n : drawn)
        if (out.empty() || out.back() != n) out.push_back(n);
    return out;
}

} // namespace

class TextViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A copy that tests may change.
        savedConsts_ = GameConsts;
        GameConsts = std::make_shared<TGlobalConsts>(*savedConsts_);
        for (const char* d : {"Data", "Data/Graphics", "Data/Graphics/Help", "Data/Text"})
            ASSERT_TRUE(platform::CreateDirectory(d));
        Picture("Data/Graphics/Help/help_border_top.png", 320, 8, kTop);
        Picture("Data/Graphics/Help/help_border_left.png", 8, 232, kLeftSide);
        Picture("Data/Graphics/Help/help_border_right.png", 8, 232, kRightSide);
        Picture("Data/Graphics/Help/help_border_bottom.png", 304, 24, kBottom);
        Picture("Data/Graphics/Help/help_image_box.png", 20, 15, kBox);
        Picture("Data/Graphics/Help/help_image_logo.png", 40, 25, kLogo);
        Picture("Data/Graphics/Help/help_image_2.png", 10, 10, kBox);
        Picture("Data/Graphics/Help/help_image_ sp.png", 4, 4, kBox);
        view_ = std::make_shared<RecordingView>();
        view_->Init(rend_, TRessourceManager::Create(), "Data/Graphics/Help/");
    }
    void TearDown() override {
        GameConsts = savedConsts_;
        GuiTest::TearDown();
    }

    // Loads text written to a file; a syntax error's message box is answered.
    uint8_t Load(const std::string& text, const std::string& path = "Data/Text/page.txt") {
        WriteFile(path, text);
        InputScript script;
        script.Answer(kEnter);
        return view_->LoadFile(path);
    }
    // Draws page n on a fresh back buffer.
    void Draw(int n) {
        platform::Cls();
        view_->DrawPage(n);
    }
    int Count(uint32_t rgb, int x, int y, int w, int h) {
        const std::vector<uint32_t> a = Area(x, y, w, h);
        return static_cast<int>(std::count_if(a.begin(), a.end(), [&](uint32_t p) { return (p & 0xFFFFFF) == rgb; }));
    }
    // Pixels that are neither the page background nor a given colour.
    int Ink(int x, int y, int w, int h) {
        const uint32_t back = Palette(GameConsts->TXV_BACKCOLOR);
        const std::vector<uint32_t> a = Area(x, y, w, h);
        return static_cast<int>(std::count_if(a.begin(), a.end(), [&](uint32_t p) { return (p & 0xFFFFFF) != back; }));
    }
    // Leftmost and rightmost column with text of the given colour in a row.
    std::pair<int, int> Span(uint32_t rgb, int row) {
        int lo = -1, hi = -1;
        for (int x = 8; x < 312; ++x)
            if (Count(rgb, x, RowY(row), 1, 10) > 0) {
                if (lo < 0) lo = x;
                hi = x;
            }
        return {lo, hi};
    }
    uint32_t Text() { return Palette(GameConsts->TXV_TEXTCOLOR); }

    std::shared_ptr<RecordingView> view_;
    std::shared_ptr<TGlobalConsts> savedConsts_;
};

TEST_F(TextViewTest, LineCommandsMakePagesLinesAndTheEnd) {
    ASSERT_EQ(Load("^/ a comment before the first page\r\n"
                   "^P rest of the line ignored\r\n"
                   "Hello\r\n"
                   "\r\n"
                   "  leading blanks\n"
                   "^/ comment\n"
                   "^p\n"
                   "second ^c4page\n"
                   "^G 30 , 12 ,2\n"
                   "^e\n"
                   "^P\n"
                   "never read\n"),
              1);
    ASSERT_EQ(view_->Pages.size(), 2u);
    EXPECT_EQ(view_->MaxPage, 1);
    auto texts = [&](size_t p) {
        std::vector<std::string> out;
        for (const TTextViewText& t : view_->Pages[p].Lines) out.push_back(t.Text);
        return out;
    };
    EXPECT_EQ(texts(0), (std::vector<std::string>{"Hello", "", "  leading blanks"}));
    EXPECT_EQ(texts(1), (std::vector<std::string>{"second ^c4page"}));
    EXPECT_TRUE(view_->Pages[0].Images.empty());
    ASSERT_EQ(view_->Pages[1].Images.size(), 1u);
    const TTextViewImage& img = view_->Pages[1].Images[0];
    EXPECT_EQ(img.Y, 30);
    EXPECT_EQ(img.X, 12);
    ASSERT_TRUE(img.Image);
    EXPECT_EQ(img.Image->Width(), 10) << "help_image_2.png";

    // A lone ^P is one empty page; no page at all gives MaxPage -1.
    ASSERT_EQ(Load("^P"), 1);
    EXPECT_EQ(view_->Pages.size(), 1u);
    EXPECT_EQ(view_->MaxPage, 0);
    for (const char* none : {"", "^E\r\ntext after the end", "^/ only a comment\n"}) {
        ASSERT_EQ(Load(none), 1) << none;
        EXPECT_TRUE(view_->Pages.empty());
        EXPECT_EQ(view_->MaxPage, -1);
    }
    // 8-bit bytes stay as they are; a zero byte ends a line like a line feed.
    ASSERT_EQ(Load(std::string("^P\n\x01\xE4\xFF", 6) + std::string("\0abc", 4)), 1);
    EXPECT_EQ(texts(0), (std::vector<std::string>{"\x01\xE4\xFF", "abc"}));
    Draw(0);
}

TEST_F(TextViewTest, ColorCodesAndTheirStripping) {
    EXPECT_EQ(view_->ParseColor("4"), 4);
    EXPECT_EQ(view_->ParseColor("E"), 14);
    EXPECT_EQ(view_->ParseColor("e"), 14);
    EXPECT_EQ(view_->ParseColor("F"), 15);
    EXPECT_EQ(view_->ParseColor("z"), 0);
    EXPECT_EQ(view_->ParseColor(""), 0);
    EXPECT_EQ(StripColorCode(" ^C4red "), "red");
    EXPECT_EQ(StripColorCode("^cEdoor"), "door");
    EXPECT_EQ(StripColorCode("plain "), "plain");
    EXPECT_EQ(StripColorCode("^C"), "");
    EXPECT_EQ(StripColorCode("^"), "^");

    // "A " in the current colour, "B " in white, "C" in light green; the
    // codes themselves are not drawn and take no room.
    ASSERT_EQ(Load("^P\nA ^CFB ^cAC\n"), 1);
    Draw(0);
    const int xB = 10 + Width("A "), xC = xB + Width("B ");
    EXPECT_GT(Count(Text(), 10, RowY(0), Width("A"), 10), 0);
    EXPECT_EQ(Count(Palette(15), 10, RowY(0), Width("A"), 10), 0);
    EXPECT_GT(Count(Palette(15), xB, RowY(0), Width("B"), 10), 0);
    EXPECT_EQ(Count(Text(), xB, RowY(0), Width("B"), 10), 0);
    EXPECT_GT(Count(Palette(10), xC, RowY(0), Width("C"), 10), 0);
    EXPECT_EQ(Ink(xC + Width("C"), RowY(0), 100, 10), 0) << "nothing after C";
    SaveScene("textview-colours");

    // The colour carries on from line to line of a page, but every page and
    // every frame of it starts in the text colour: a page after one that
    // ended in the background colour is not invisible.
    EXPECT_EQ(view_->Color, 10);
    Draw(0);
    EXPECT_GT(Count(Text(), 10, RowY(0), Width("A"), 10), 0);
    ASSERT_EQ(Load("^P\nA ^C4B\nC\n^P\nD\n"), 1);
    Draw(0);
    EXPECT_EQ(Count(Text(), 10, RowY(1), Width("C"), 10), 0) << "C goes on in colour 4, the background";
    Draw(1);
    EXPECT_GT(Count(Text(), 10, RowY(0), Width("D"), 10), 0);
}

TEST_F(TextViewTest, WordsAreMeasuredWithoutCodeAndTrailingBlank) {
    // The row has exactly the room for "aaaa " and "bbbb": both fit, since
    // the last word is measured without its blank and its colour code.
    for (const char* line : {"aaaa bbbb ", "aaaa ^CEbbbb"}) {
        GameConsts->TXV_WINW = Width("aaaa ") + Width("bbbb") + 4;
        ASSERT_EQ(Load(std::string("^P\n") + line + "\n"), 1);
        Draw(0);
        EXPECT_GT(Ink(10 + Width("aaaa "), RowY(0), Width("bbbb"), 10), 0) << line;
        EXPECT_EQ(Ink(10, RowY(1), 100, 10), 0) << line;
        // One pixel less: the second word wraps to the next row.
        GameConsts->TXV_WINW -= 1;
        Draw(0);
        EXPECT_EQ(Ink(10 + Width("aaaa "), RowY(0), Width("bbbb"), 10), 0) << line;
        EXPECT_GT(Ink(10, RowY(1), Width("bbbb"), 10), 0) << line;
    }
}

TEST_F(TextViewTest, RowsEndAtTheLineLimitAndNeverMoveOn) {
    GameConsts->TXV_MAXLINES = 4;
    // An empty line takes a row; a long line wraps; row 4 and later are lost
    // (not carried to another page).
    std::string longLine;
    for (int i = 0; i < 12; ++i) longLine += "word" + std::to_string(i) + " ";
    ASSERT_GT(Width(longLine), 300);
    ASSERT_EQ(Load("^P\nfirst\n\n" + longLine + "\nlost\n"), 1);
    EXPECT_EQ(view_->MaxPage, 0);
    Draw(0);
    SaveScene("textview-line-limit");
    EXPECT_GT(Ink(10, RowY(0), 100, 10), 0);
    EXPECT_EQ(Ink(10, RowY(1), 300, 10), 0) << "the empty line";
    EXPECT_GT(Ink(10, RowY(2), 300, 10), 0);
    EXPECT_GT(Ink(10, RowY(3), 300, 10), 0) << "the long line's second row";
    EXPECT_EQ(Ink(10, RowY(4), 300, 30), 0) << "nothing past the limit";
    // Row 2 ended before the word that did not fit.
    EXPECT_LE(Span(Text(), 2).second, 8 + 304 - 2);

    // A word wider than a whole row gets a row of its own, cut at the row's
    // end; the text goes on in the next row.
    GameConsts->TXV_MAXLINES = 25;
    ASSERT_EQ(Load("^P\nbefore " + std::string(80, 'W') + " after\nnext line\n"), 1);
    Draw(0);
    SaveScene("textview-long-word");
    EXPECT_GT(Ink(10, RowY(0), Width("before"), 10), 0);
    EXPECT_EQ(Ink(10 + Width("before "), RowY(0), 250, 10), 0);
    const int cut = static_cast<int>(platform::CharsThatFit(std::string(80, 'W'), 304 - 4));
    ASSERT_LT(cut, 80);
    // Its ink ends within the last W that fits (a glyph need not fill its advance).
    const auto cutRow = Span(Text(), 1);
    EXPECT_EQ(cutRow.first, 10);
    EXPECT_GT(cutRow.second, 10 + Width(std::string(size_t(cut - 1), 'W')) - 1);
    EXPECT_LE(cutRow.second, 10 + Width(std::string(size_t(cut), 'W')) - 1);
    EXPECT_GT(Ink(10, RowY(2), Width("after"), 10), 0);
    EXPECT_EQ(Ink(10 + Width("after "), RowY(2), 250, 10), 0);
    EXPECT_GT(Ink(10, RowY(3), Width("next line"), 10), 0);
}

TEST_F(TextViewTest, WordsWithoutRoomBesideAPictureMoveOnBelowIt) {
    // A picture at the left of rows 0 to 2 leaves them `room` pixels; a
    // word that does not fit there moves on, whole, to row 3 below it.
    const std::string longWord = "Geschwindigkeitsbegrenzung";
    struct Case {
        int pictureWidth;
        std::string line;
        int room;
        std::string beside;  // what stays in row 0, beside the picture
        std::string below;   // row 3
    };
    const std::vector<Case> cases = {
        {300, "one two three four five six", 304 - (300 + 6 + 2), "", "one two three four five six"},
        {250, longWord, 46, "", longWord},
        {250, "ab " + longWord + " cd", 46, "ab ", longWord + " cd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Picture("Data/Graphics/Help/help_image_wide.png", c.pictureWidth, 25, kBox);
        view_->Init(rend_, TRessourceManager::Create(), "Data/Graphics/Help/");
        ASSERT_EQ(Load("^P\n^G10,8,wide\n" + c.line + "\nnext\n"), 1);
        const int left = 8 + c.pictureWidth + 6;
        ASSERT_EQ(view_->Pages[0].MarginLeft[2], left - 8);
        ASSERT_LT(Width(longWord), 304 - 4) << "it fits a whole row";
        ASSERT_GT(Width(longWord), c.room);
        Draw(0);
        SaveScene("textview-beside-picture-" + std::to_string(c.pictureWidth));
        // Text ink from x to the frame's right edge.
        auto inkFrom = [&](int x, int row, int rows) { return x < 312 ? Count(Text(), x, RowY(row), 312 - x, 10 * rows) : 0; };
        if (!c.beside.empty()) {
            EXPECT_GT(Count(Text(), left, RowY(0), Width(c.beside), 10), 0);
        }
        EXPECT_EQ(inkFrom(left + Width(c.beside), 0, 1), 0);
        EXPECT_EQ(inkFrom(left, 1, 2), 0) << "rows 1 and 2 stay empty";
        // Row 3 holds the rest in full: ink up to its last letter and no
        // further.
        const std::string lastLetter = c.below.substr(c.below.size() - 1);
        const std::string allButLast = c.below.substr(0, c.below.size() - 1);
        EXPECT_GT(Count(Text(), 10 + Width(allButLast), RowY(3), Width(lastLetter), 10), 0);
        EXPECT_LE(Span(Text(), 3).second, 10 + Width(c.below) - 1);
        EXPECT_GT(Count(Text(), 10, RowY(4), Width("next"), 10), 0) << "the next line follows";
    }

    // A word wider than a whole row moves on below the picture too, and is
    // cut there at the whole row's end, not beside the picture (where it
    // would keep as much as the room there, here none of it).
    for (int pictureWidth : {300, 250}) {
        SCOPED_TRACE(pictureWidth);
        Picture("Data/Graphics/Help/help_image_wide.png", pictureWidth, 25, kBox);
        view_->Init(rend_, TRessourceManager::Create(), "Data/Graphics/Help/");
        const std::string tooWide(80, 'W');
        ASSERT_EQ(Load("^P\n^G10,8,wide\n" + tooWide + " tail\n"), 1);
        ASSERT_GT(Width(tooWide), 304 - 4);
        Draw(0);
        SaveScene("textview-too-wide-beside-picture-" + std::to_string(pictureWidth));
        const int left = 8 + pictureWidth + 6;
        EXPECT_EQ(left < 312 ? Count(Text(), left, RowY(0), 312 - left, 30) : 0, 0) << "nothing beside the picture";
        const int cut = static_cast<int>(platform::CharsThatFit(tooWide, 304 - 4));
        const auto row3 = Span(Text(), 3);
        EXPECT_EQ(row3.first, 10);
        EXPECT_GT(row3.second, 10 + Width(std::string(size_t(cut - 1), 'W')) - 1) << "cut at the whole row's end";
        EXPECT_GT(Count(Text(), 10, RowY(4), Width("tail"), 10), 0);
    }
    // Without a whole row further down it is cut beside the picture, and the
    // text goes on.
    Picture("Data/Graphics/Help/help_image_wide.png", 250, 250, kBox);
    view_->Init(rend_, TRessourceManager::Create(), "Data/Graphics/Help/");
    ASSERT_EQ(Load("^P\n^G10,8,wide\n" + std::string(80, 'W') + " tail\n"), 1);
    Draw(0);
    SaveScene("textview-too-wide-beside-a-tall-picture");
    const int left = 8 + 250 + 6;
    EXPECT_GT(Count(Text(), left, RowY(0), 312 - left, 10), 0) << "the word's start";
    EXPECT_GT(Count(Text(), left, RowY(1), Width("tail"), 10), 0);
}

TEST_F(TextViewTest, PicturesWidenTheMarginsBesideThem) {
    ASSERT_EQ(Load("^P\n^G10,200,logo\n^G20,12,box\n^G-50,0,box\n^G$7FFFFFFF,$7FFFFFFF,box\n^G0,0, sp\n"), 1);
    const TTextViewPage& page = view_->Pages[0];
    ASSERT_EQ(page.Images.size(), 5u);
    EXPECT_EQ(page.Images[0].X, 200);
    EXPECT_EQ(page.Images[0].Y, 10);
    EXPECT_EQ(page.Images[4].Image->Width(), 4) << "the name is not trimmed";
    // The logo (40 x 25) in the right half: rows 0 to 25 div 10 get
    // 320 - 200 + 6 - 8. The box (20 x 15) on the left at y 20: rows 1 to 2
    // get 12 + 20 + 6 - 8. Pictures off the rows widen nothing.
    std::vector<int> right(25, 2), left(25, 2);
    right[0] = right[1] = right[2] = 118;
    left[1] = left[2] = 30;  // " sp" (4 x 4) at 0, 0 asks row 0 for 2: no change
    EXPECT_EQ(page.MarginRight, right);
    EXPECT_EQ(page.MarginLeft, left);

    // Numbers: sign, "$" hexadecimal, digits up to the first other character.
    ASSERT_EQ(Load("^P\n^G-5,$1f,2\n^G%11,+7x,2\n^G,,2\n"), 1);
    const std::vector<TTextViewImage>& imgs = view_->Pages[0].Images;
    ASSERT_EQ(imgs.size(), 3u);
    EXPECT_EQ(std::make_pair(imgs[0].X, imgs[0].Y), std::make_pair(31, -5));
    EXPECT_EQ(std::make_pair(imgs[1].X, imgs[1].Y), std::make_pair(7, 0));
    EXPECT_EQ(std::make_pair(imgs[2].X, imgs[2].Y), std::make_pair(0, 0));

    // Margins only grow.
    ASSERT_EQ(Load("^P\n^G10,12,logo\n^G10,12,box\n"), 1);
    EXPECT_EQ(view_->Pages[0].MarginLeft[0], 12 + 40 + 6 - 8);

    // Text beside a left picture starts after it and its padding; below the
    // picture it starts at the margin again. The picture lies over the text.
    std::string para;
    for (int i = 0; i < 30; ++i) para += "text ";
    ASSERT_EQ(Load("^P\n^G20,12,box\nrow zero\nrow one\nrow two\nrow three\n^G40,200,logo\n" + para + "\n"), 1);
    Draw(0);
    SaveScene("textview-pictures");
    // Every row line begins with "row": rows 1 and 2 start 28 pixels further
    // right (at 8 + 30 instead of 8 + 2), rows 0 and 3 at the margin.
    const int start = Span(Text(), 0).first;
    ASSERT_GE(start, 10);
    EXPECT_EQ(Span(Text(), 1).first, start + 28);
    EXPECT_EQ(Span(Text(), 2).first, start + 28);
    EXPECT_EQ(Span(Text(), 3).first, start) << "below the box";
    EXPECT_EQ(ScreenRgb(12, 20), kBox);
    EXPECT_EQ(ScreenRgb(31, 34), kBox);
    // The logo (rows 3 to 5) on the right: the paragraph (rows 4 on) ends
    // 6 pixels before it (at 8 + 304 - 118) and uses the whole width below.
    for (int row = 4; row <= 5; ++row) {
        EXPECT_LT(Span(Text(), row).second, 194) << row;
        EXPECT_GT(Span(Text(), row).second, 150) << row;
    }
    EXPECT_GT(Span(Text(), 6).second, 230);
    EXPECT_EQ(ScreenRgb(200, 40), kLogo);
}

TEST_F(TextViewTest, PicturesAtTheEndsOfTheNumberRangeLieOffThePage) {
    // Positions no screen has: the page draws (the sanitizer build checks
    // that no position overflows on its way to the screen), the picture
    // stays off it, and the text keeps its place.
    for (const char* line : {"^G 2147483647, 2147483647,box", "^G -2147483648,-2147483648,box",
                             "^G $7FFFFFFF,-$80000000,box", "^G-$80000000,$7FFFFFFF,logo"}) {
        SCOPED_TRACE(line);
        ASSERT_EQ(Load(std::string("^P\n") + line + "\ntext\n"), 1);
        const TTextViewPage& page = view_->Pages[0];
        ASSERT_EQ(page.Images.size(), 1u);
        ASSERT_TRUE(page.Images[0].Image);
        EXPECT_EQ(page.MarginLeft, std::vector<int>(25, 2));
        EXPECT_EQ(page.MarginRight, std::vector<int>(25, 2));
        Draw(0);
        EXPECT_EQ(Count(kBox, 0, 0, 320, 240) + Count(kLogo, 0, 0, 320, 240), 0);
        EXPECT_GT(Count(Text(), 10, RowY(0), Width("text"), 10), 0);
    }
}

TEST_F(TextViewTest, FrameAndPageNumber) {
    ASSERT_EQ(Load("^P\none\n^P\ntwo\n^P\nthree\n"), 1);
    Draw(1);
    EXPECT_EQ(ScreenRgb(100, 3), kTop);
    EXPECT_EQ(ScreenRgb(3, 100), kLeftSide);
    EXPECT_EQ(ScreenRgb(316, 100), kRightSide);
    EXPECT_EQ(ScreenRgb(100, 220), kBottom);
    EXPECT_EQ(ScreenRgb(200, 150), Palette(4));
    SaveScene("textview-frame");
    // The number ends at (294, 226) in its colour, over the frame.
    auto numberArea = [&] { return Area(150, 222, 160, 16); };
    const std::vector<uint32_t> shown = numberArea();
    platform::Cls();
    view_->DrawBorder();
    rend_->SetColor16(13);
    rend_->DrawTxtRight("2/3", 294, 226);
    EXPECT_EQ(shown, numberArea());
    EXPECT_GT(Count(Palette(13), 294 - Width("2/3"), 226, Width("2/3"), 12), 0);

    GameConsts->TXV_PAGENUM_FORMAT = "Seite %p von %m (%p)";
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "^P\n";
    ASSERT_EQ(Load(twelve), 1);
    Draw(2);
    const std::vector<uint32_t> seite = numberArea();
    platform::Cls();
    view_->DrawBorder();
    rend_->SetColor16(13);
    rend_->DrawTxtRight("Seite 3 von 12 (3)", 294, 226);
    EXPECT_EQ(seite, numberArea());
}

TEST_F(TextViewTest, PagesOutsideTheFileDrawOnlyTheFrameWithoutEndingIt) {
    ASSERT_EQ(Load("^P\none\n"), 1);
    ScriptedFrames frames;
    for (int n : {-1, 1, 7}) {
        Draw(n);
        EXPECT_EQ(ScreenRgb(100, 3), kTop);
        EXPECT_EQ(Ink(10, RowY(0), 300, 200), 0) << n;
    }
    EXPECT_EQ(frames.flips, 0);
    Draw(0);
    EXPECT_EQ(frames.flips, 1);
}

TEST_F(TextViewTest, SyntaxErrorsAndDamagedFiles) {
    WriteFile("log.txt", "");
    struct Case {
        std::string text;
        std::string shown;  // the message box's text; "" for none
        std::string logged;
    };
    const std::string big(size_t(TXV_MAX_FILE_SIZE) + 1, 'x');
    std::string pages;
    for (int i = 0; i <= TXV_MAX_PAGES; ++i) pages += "^P\n";
    const Case cases[] = {
        {"no page at all\n^P\n", "Syntaxfehler in \"bad.txt\"",
         "Syntaxfehler in \"Data/Text/bad.txt\": Text vor Beginn der ersten Seite\r\n"},
        {"\n^P\n", "Syntaxfehler in \"bad.txt\"",
         "Syntaxfehler in \"Data/Text/bad.txt\": Text vor Beginn der ersten Seite\r\n"},
        {"^/ fine\n^g10,10,box\n^P\n", "Syntaxfehler in \"bad.txt\"",
         "Syntaxfehler in \"Data/Text/bad.txt\": Grafik vor Beginn der ersten Seite\r\n"},
        {big, "Datei zu gro\xDF: \"bad.txt\"",
         "Datei zu gro\xDF: \"Data/Text/bad.txt\" (mehr als 1048576 Bytes)\r\n"},
        {pages, "Zu viele Seiten in \"bad.txt\"", "Zu viele Seiten in \"Data/Text/bad.txt\": mehr als 1000\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Load("^P\nan earlier file\n"), 1);
        WriteFile("log.txt", "");
        WriteFile("Data/Text/bad.txt", c.text);
        InputScript script;
        std::vector<uint32_t> box;
        script.onWait = [&] { box = Area(0, 0, 320, 240); };
        script.Answer('A');
        platform::Cls();
        EXPECT_EQ(view_->LoadFile("Data/Text/bad.txt"), 0) << c.shown;
        EXPECT_EQ(script.Waits(), 1) << "waits for a key";
        EXPECT_TRUE(view_->Pages.empty());
        EXPECT_EQ(view_->MaxPage, 0);
        EXPECT_EQ(ReadFile("log.txt"), c.logged);
        // The box on screen is the renderer's message with this text.
        platform::Cls();
        rend_->DrawMsg(c.shown);
        EXPECT_EQ(box, Area(0, 0, 320, 240)) << c.shown;
    }
    // A file that cannot be opened: 0, no message, no log line.
    WriteFile("log.txt", "");
    InputScript script;
    EXPECT_EQ(view_->LoadFile("Data/Text/missing.txt"), 0);
    EXPECT_EQ(view_->LoadFile("Data/Text"), 0) << "a folder";
    EXPECT_EQ(script.Waits(), 0);
    EXPECT_EQ(ReadFile("log.txt"), "");
    EXPECT_EQ(view_->MaxPage, 0);

    // The largest file taken, one line of it: the line is cut, its one word
    // fills the first row only, and the frame still ends.
    ASSERT_EQ(Load("^P\n" + std::string(size_t(TXV_MAX_FILE_SIZE) - 3, 'y')), 1);
    EXPECT_EQ(view_->Pages[0].Lines[0].Text.size(), TXV_MAX_LINE_LENGTH);
    Draw(0);
    EXPECT_GT(Ink(10, RowY(0), 300, 10), 0);
    EXPECT_EQ(Ink(10, RowY(2), 300, 180), 0) << "below the first row and the descenders of its y";
}

TEST_F(TextViewTest, APictureThatIsMissingIsLeftOutWithALogLine) {
    WriteFile("log.txt", "");
    ASSERT_EQ(Load("^P\n^G10,200,gone\n^G20,200,logo\nwords\n"), 1);
    ASSERT_EQ(view_->Pages[0].Images.size(), 2u);
    EXPECT_FALSE(view_->Pages[0].Images[0].Image);
    EXPECT_EQ(ReadFile("log.txt").find("Lade Bild-Datei \"Data/Graphics/Help/help_image_gone.png\" ... FEHLER"), 0u);
    Draw(0);
    EXPECT_GT(Count(kLogo, 200, 20, 40, 25), 0);
    EXPECT_GT(Ink(10, RowY(0), Width("words"), 10), 0);
}

TEST_F(TextViewTest, APictureNamedOutsideItsFolderIsLeftOutWithALogLine) {
    // "help_image_/../help_image_logo.png" would reach the logo.
    std::filesystem::create_directories("Data/Graphics/Help/help_image_");
    WriteFile("log.txt", "");
    ASSERT_EQ(Load("^P\n^G10,200,/../help_image_logo\n"), 1);
    ASSERT_EQ(view_->Pages[0].Images.size(), 1u);
    EXPECT_FALSE(view_->Pages[0].Images[0].Image);
    EXPECT_EQ(ReadFile("log.txt"),
              "Unzul\xE4ssiger Dateiname abgelehnt: \"Data/Graphics/Help/help_image_/../help_image_logo.png\"\r\n");
}

TEST_F(TextViewTest, PagingKeysRepeatAndStopAtBothEnds) {
    ASSERT_EQ(Load("^P\na\n^P\nb\n^P\nc\n"), 1);
    struct Case {
        int back, forward;
    };
    for (Case keys : {Case{kLeft, kRight}, Case{kUp, kDown}, Case{kPageUp, kPageDown}}) {
        view_->drawn.clear();
        InputScript script;
        script.Key(keys.back).Key(keys.forward).Key(keys.forward).Key(keys.forward).Key(keys.back).Key(kEscape);
        EXPECT_EQ(view_->ShowLoop(1), 0);
        EXPECT_FALSE(script.RanDry());
        EXPECT_EQ(Changes(view_->drawn), (std::vector<int>{0, 1, 2, 1})) << keys.back;
    }
    // ShowLoop(0) goes on at the page left last; ShowLoop(1) starts over.
    view_->drawn.clear();
    {
        InputScript script;
        script.Key(kEscape);
        view_->ShowLoop(0);
    }
    EXPECT_EQ(view_->drawn.front(), 1);
    rend_->SetClsColorValue(0x123456);
    rend_->SetColorValue(0x336699);
    view_->drawn.clear();
    {
        InputScript script;
        script.Key(kEscape);
        view_->ShowLoop(1);
    }
    EXPECT_EQ(view_->drawn.front(), 0);
    EXPECT_EQ(rend_->GetClsColorValue(), Palette(0)) << "screen clear colour 0 afterwards";
    EXPECT_EQ(rend_->GetColorValue(), 0x336699) << "the drawing colour it found, not the frame's white";

    // Back keys are tested first: both held only go back.
    view_->CurrentPage = 1;
    view_->drawn.clear();
    {
        InputScript script;
        // Pressed after the loop has forgotten earlier keys.
        script.onFrame = [](int frame) {
            if (frame == 0) {
                platform::InjectKeyDown(kLeft);
                platform::InjectKeyDown(kRight);
            }
        };
        script.Idle(1).Key(kEscape);
        view_->ShowLoop(0);
    }
    EXPECT_EQ(Changes(view_->drawn), (std::vector<int>{1, 0}));
}

TEST_F(TextViewTest, HeldKeyTurnsAtOnceThenAfter20ThenEvery4Frames) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "^P\npage " + std::to_string(i) + "\n";
    ASSERT_EQ(Load(text), 1);
    InputScript script;
    // The page shown in each frame (frames that show no change are not drawn).
    std::vector<int> shown;
    script.onFrame = [&](int) { shown.push_back(view_->CurrentPage); };
    script.Hold(kRight, 30).Key(kEscape);
    view_->ShowLoop(1);
    std::vector<size_t> turns;
    for (size_t i = 1; i < shown.size(); ++i)
        if (shown[i] != shown[i - 1]) turns.push_back(i);
    ASSERT_EQ(turns.size(), 4u);
    EXPECT_EQ(turns[1] - turns[0], 20u);
    EXPECT_EQ(turns[2] - turns[1], 4u);
    EXPECT_EQ(turns[3] - turns[2], 4u);
    EXPECT_EQ(view_->CurrentPage, 4);
}

TEST_F(TextViewTest, ShowLoopWithoutPages) {
    // No page at all: returns at once, draws nothing.
    ASSERT_EQ(Load("^/ nothing\n"), 1);
    {
        InputScript script;
        EXPECT_EQ(view_->ShowLoop(1), 0);
        EXPECT_EQ(script.Flips(), 0);
    }
    EXPECT_TRUE(view_->drawn.empty());

    // After a failed load: only the frame, never shown, until Escape; the
    // loop waits meanwhile, so window events keep coming.
    EXPECT_EQ(view_->LoadFile("Data/Text/missing.txt"), 0);
    platform::Cls();
    InputScript script;
    script.Answer('A').Answer(kRight).Answer(kEscape);
    view_->ShowLoop(1);
    EXPECT_EQ(script.Flips(), 0);
    EXPECT_EQ(script.Waits(), 3);
    EXPECT_FALSE(script.RanDry());
    EXPECT_EQ(ScreenRgb(100, 3), kTop) << "the frame in the back buffer";
}

// The sample game's pages: every file loads, every command is used, and
// each page is saved as a scene to look at.
TEST(SampleTextPagesTest, LoadAndDraw) {
    const std::string data = std::string(QUORVANE_TEST_DATA) + "/../";
    const std::string oldDir = platform::CurrentDir();
    ASSERT_TRUE(platform::ChangeDir(data));
    auto saved = GameConsts;
    GameConsts = TGlobalConsts::Create();
    ASSERT_TRUE(platform::OpenGraphics(320, 240, 0, 60, 0));
    {
        TRendererPtr rend = TRenderer::Create(-1, -1);
        TTextView view;
        view.Init(rend, TRessourceManager::Create(), "Data/Graphics/Help/");
        std::string all;
        for (const char* name : {"help", "menu", "game", "story", "order", "about_qo", GameConsts->TF_VICTORY.c_str()}) {
            const std::string path = "Data/Text/" + std::string(name) + ".txt";
            std::string bytes;
            ASSERT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
            all += bytes;
            ASSERT_EQ(view.LoadFile(path), 1) << path;
            ASSERT_GE(view.MaxPage, 0) << path;
            for (int n = 0; n <= view.MaxPage; ++n) {
                view.DrawPage(n);
                SaveScene("textview-sample-" + std::string(name) + "-" + std::to_string(n + 1));
            }
        }
        EXPECT_EQ(GameConsts->TF_VICTORY, "finale");
        for (const char* command : {"\n^P", "\n^p", "\n^E", "\n^e", "\n^G", "^/", "^C", "^c", "\r\n\r\n", "\n  "})
            EXPECT_NE(all.find(command), std::string::npos) << command;
    }
    platform::CloseGraphics();
    GameConsts = saved;
    platform::ChangeDir(oldDir);
}
