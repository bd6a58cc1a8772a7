#pragma once

#include "foundation/Renderer.h"
#include "foundation/RessourceManager.h"
#include "platform/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Text pages: a text file shown as numbered pages inside a decorated frame,
// turned with the keyboard. Used by the help menu, the victory text and the
// text viewer. A file is read as 8-bit lines; the first two characters of a
// line (any case) decide what it is:
//   ^P        a new page (the rest of the line is ignored)
//   ^E        end of the text
//   ^Gy,x,name  a picture "help_image_<name>.png" at (x, y) on the page
//   ^/        a comment
//   anything else, empty lines included: a text line of the current page.
// Inside text, a word beginning with ^C and a hex digit switches the text
// colour to that palette entry. The layout comes from game.ini's "text view"
// section.

// One picture on a page.
class TTextViewImage {
public:
    platform::ImagePtr Image;  // null when none
    int X = 0;
    int Y = 0;
};

// One text line as read.
class TTextViewText {
public:
    std::string Text;
};

class TTextViewPage {
public:
    // Margins at their start values, one entry per row.
    TTextViewPage();

    std::vector<TTextViewImage> Images;
    std::vector<TTextViewText> Lines;
    // Left and right margin of each row in pixels; pictures widen them so
    // that text flows beside them.
    std::vector<int> MarginLeft;
    std::vector<int> MarginRight;
};

class TTextView {
public:
    virtual ~TTextView() = default;

    std::vector<TTextViewPage> Pages;
    TRendererPtr Rend;
    TRessourceManagerPtr ResMan;
    platform::ImagePtr Img_Top, Img_Left, Img_Right, Img_Bottom;
    int CurrentPage = 0;   // 0-based; kept between ShowLoop calls
    int MaxPage = 0;       // pages - 1; -1 after a file without any page
    int Color = 0;         // current text colour, a palette index
    std::string ImageDir;  // folder of the page pictures, ending with "/"

    // Keeps the three and loads the border pictures (always from
    // Data/Graphics/Help/).
    virtual void Init(TRendererPtr rend, TRessourceManagerPtr resman, const std::string& imageDir);
    // 1 when the file was read into pages. 0 when it cannot be opened (no
    // message), or after a message box and a log line when it has text or a
    // picture before its first page, is too large or has too many pages.
    virtual uint8_t LoadFile(const std::string& url);
    // The hexadecimal number s (0 when s is no hex digit).
    virtual int ParseColor(const std::string& s);
    // A picture line: loads the picture and widens the page's row margins
    // beside it.
    virtual TTextViewImage ParseLoadImage(const std::string& line, TTextViewPage& page);
    // Background and frame.
    virtual void DrawBorder();
    // Draws page n and ends the frame. A page that does not exist leaves
    // only the frame in the back buffer, without ending the frame.
    virtual void DrawPage(int n);
    // Modal page viewer: Escape leaves, Left/Up/Page Up go back,
    // Right/Down/Page Down forward (with key repeat). fromStart non-zero
    // starts at the first page, otherwise at the page shown last.
    virtual int ShowLoop(int fromStart);
};

using TTextViewPtr = std::shared_ptr<TTextView>;

// The word trimmed and without a leading colour code: what it measures.
std::string StripColorCode(const std::string& word);

// The unit's start-up.
void TextViewModuleInit();

// Bounds on what a text file can make the loader hold. Text pages are a few
// kilobytes; the limits lie far above any real one.
constexpr int64_t TXV_MAX_FILE_SIZE = 1 << 20;
constexpr int TXV_MAX_PAGES = 1000;
// Text lines are cut to this many characters: far more than a page of rows
// can show, and it keeps each frame's measuring of a damaged line short.
constexpr size_t TXV_MAX_LINE_LENGTH = 65536;
// Picture positions are bounded to this many pixels either way: far beyond
// any screen, and a position the renderer can scale and round.
constexpr int TXV_MAX_IMAGE_POS = 1 << 16;
// Rows per page beyond this are never drawn (bounds the margin arrays when
// game.ini asks for absurd numbers).
constexpr int TXV_MAX_ROWS = 1024;
