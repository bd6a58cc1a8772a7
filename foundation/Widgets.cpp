/*
 * Draws a text field, a button, a list box and a combo box through a shared renderer and runs the
 * keyboard input for the one in focus. EditText and the Focus methods block: they grab the screen
 * once, draw the widget over that snapshot and return the key that ended the input, from which the
 * caller picks the next step. Draw also works alone, for a widget without focus. The field and the
 * list remember what they last showed and tell Refresh whether anything was drawn, so that an idle
 * loop need not redraw.
 */
#include "foundation/Widgets.h"

#include "foundation/GlobalConsts.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "platform/DrawState.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

#include <algorithm>

namespace {

// Every widget drawing leaves the caller's colour and clip rectangle as they were.
constexpr unsigned kWidgetKeeps = platform::kKeepColor | platform::kKeepClip;

// The geometry is worked out in whole numbers and converted last, so halves from centring are cut
// off before they reach the renderer.
float F(int v) { return static_cast<float>(v); }

} // namespace

// ---- TEdit ----

std::shared_ptr<TEdit> TEdit::Create(int x, int y, int w, int h, int textColor, int backColor, TRendererPtr renderer) {
    auto e = std::make_shared<TEdit>();
    e->Rend = std::move(renderer);
    e->TextColor = textColor;
    e->BackColor = backColor;
    e->X = x;
    e->Y = y;
    e->W = w;
    e->H = h;
    return e;
}

// Reads an optional sign and the digits after it, and stops at the first other character: "-120x"
// gives -120, while "" and "abc" give 0.
int32_t FieldNumber(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t v = 0;
    // Bounded after each digit, so v * 10 + 9 stays far inside 64 bits however long the text is:
    // "99999999999" gives 2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = std::min<int64_t>(v * 10 + (text[i] - '0'), INT32_MAX);
    return static_cast<int32_t>(negative ? -v : v);
}

void TEdit::Draw(int offsetX) {
    const platform::DrawStateKeeper keep(kWidgetKeeps);
    Rend->SetColorValue(TextColor);
    // Drawn before the clip rectangle is set, which would cut it off: with X 10 and W 100 it
    // starts at 9 and is 102 wide.
    if (DrawBorder) Rend->DrawRec(F(X - 1), F(Y - 1), F(W + 2), F(H + 2));
    Rend->SetViewPrt(F(X), F(Y), F(W), F(H));
    // A negative BackColor means no fill: what is already on the screen shows through.
    if (BackColor >= 0) {
        Rend->SetColorValue(BackColor);
        Rend->DrawRec(F(X), F(Y), F(W), F(H));
    }
    Rend->SetColorValue(TextColor);
    // A negative offsetX scrolls: at -30 the text starts 30 pixels left of the field, and the clip
    // rectangle hides that part.
    Rend->DrawTxt(Text, F(X + offsetX), F(Y));
}

// Tab and Enter both keep the text and return kKeyEnter; EndKey tells them apart. Escape puts back
// the text from entry.
int TEdit::EditText() {
    ClearKeys();
    // Each drawn frame starts from this picture, which wipes the previous text and caret.
    platform::ImagePtr snap = platform::GrabScreenImage();
    const std::string onEntry = Text;
    // The caret is drawn outside Draw, which restores the colour itself, so each way out of the
    // loop has to set this one again.
    const int colour = Rend->GetColorValue();
    // The caret splits the text; it starts at the end.
    std::string left = Text, right;
    int ox = X;  // where the text starts, left of X when scrolled
    int blink = 0, deleteHeld = 0;
    bool moved = false;
    // What the last frame drawn showed: a frame that would show the same
    // ends without drawing.
    std::string shownLeft, shownRight;
    // The caret state is 0 or 1, so -1 differs from both and the first frame is sure to be drawn.
    int shownOx = 0, shownCaret = -1;
    for (;;) {
        ++deleteHeld;
        // Shown for 30 of every 60 frames. Most actions set blink back to 0, so the caret is
        // visible right after them.
        const int caretOn = blink < 30 ? 1 : 0;
        const bool draw = caretOn != shownCaret || ox != shownOx || left != shownLeft || right != shownRight;
        if (draw) {
            Rend->SetColorValue(colour);
            Rend->DrawImgUnscaled(snap, 0, 0, 0);
            Draw(ox - X);
            if (caretOn) {
                Rend->SetColorValue(TextColor);
                Rend->DrawRec(F(ox + platform::TextWidth(left)), F(Y), 1, F(H));
            }
            shownLeft = left;
            shownRight = right;
            shownOx = ox;
            shownCaret = caretOn;
        }

        // One action per frame.
        if (Repeats(kKeyLeft)) {
            if (!left.empty()) {
                // Moves one character across the caret: "ab" and "cd" become "a" and "bcd".
                right.insert(right.begin(), left.back());
                left.pop_back();
            }
            blink = 0;
            moved = true;
        } else if (Repeats(kKeyRight)) {
            if (!right.empty()) {
                left.push_back(right.front());
                right.erase(0, 1);
            }
            blink = 0;
            moved = true;
        } else if (platform::KeyHit(kKeyHome)) {
            right = left + right;
            left.clear();
            blink = 0;
        } else if (platform::KeyHit(kKeyEnd)) {
            left += right;
            right.clear();
            blink = 0;
        } else if (platform::KeyHit(kKeyDelete)) {
            if (!right.empty()) right.erase(0, 1);
            blink = 0;
            moved = true;
        } else if (platform::KeyDown(kKeyDelete) && deleteHeld > 20) {
            // Delete held down: the first hit set deleteHeld to 0, so this starts on the 21st
            // frame after it. As moved stays false here, the count is not reset and one character
            // goes per frame.
            if (!right.empty()) right.erase(0, 1);
            blink = 0;
        } else {
            const int c = platform::GetChar();
            if (c == kKeyBackspace) {
                if (!left.empty()) left.pop_back();
                blink = 0;
            } else if (c == kKeyEnter || c == kKeyTab) {
                Rend->SetColorValue(colour);
                ClearKeys();
                Text = left + right;
                EndKey = c;
                return kKeyEnter;
            } else if (c == kKeyEscape) {
                EndKey = c;
                Text = onEntry;
                Rend->SetColorValue(colour);
                ClearKeys();
                return kKeyEscape;
            } else if (c >= 32 && (Filter == 0 || (c >= '0' && c <= '9'))) {
                // With a Filter other than 0 only digits get in, so a minus sign can come only
                // from the text the field began with.
                left.push_back(static_cast<char>(c));
            }
        }
        // Text holds the edit so far also while the field runs: a quit
        // that comes meanwhile (the window closed) can keep it. Built in place:
        // once it has room, a frame allocates nothing.
        Text.assign(left).append(right);
        if (moved) {
            deleteHeld = 0;
            moved = false;
        }

        // Keep the caret inside the field.
        const int caret = platform::TextWidth(left);
        // With X 10, W 100 and ox 10, a caret 130 pixels into the text would stand at 140; ox
        // becomes -20 and the caret stands at 110, the right edge. Back at 5 pixels it would stand
        // at -15, so ox becomes 5 and the caret stands at 10.
        if (ox + caret < X) ox = X - caret;
        if (ox + caret > X + W) ox = X + W - caret;

        blink = (blink + 1) % 60;
        Rend->Refresh(draw);
    }
}

// ---- TButton ----

std::shared_ptr<TButton> TButton::Create(const std::string& caption, int x, int y, int w, int h,
                                         TRendererPtr renderer) {
    auto b = std::make_shared<TButton>();
    b->Rend = std::move(renderer);
    b->Caption = caption;
    b->X = x;
    b->Y = y;
    b->W = w;
    b->H = h;
    return b;
}

void TButton::Draw(int pressed) {
    const platform::DrawStateKeeper keep(kWidgetKeeps);
    // Each rectangle below covers all but a rim of the one before. With W 60 and d 0, colour 15
    // spans columns 0 to 59, colour 8 columns 1 to 59 and colour 7 columns 1 to 58: 15 stays
    // visible left and top, 8 right and bottom. With d 1 everything moves in by a pixel and colour
    // 0 frames it.
    const int d = pressed ? 1 : 0;
    Rend->SetViewPrt(F(X), F(Y), F(W), F(H));
    Rend->SetColor16(0);
    Rend->DrawRec(F(X), F(Y), F(W), F(H));
    Rend->SetColor16(15);
    Rend->DrawRec(F(X + d), F(Y + d), F(W - 2 * d), F(H - 2 * d));
    Rend->SetColor16(8);
    Rend->DrawRec(F(X + d + 1), F(Y + d + 1), F(W - 2 * d - 1), F(H - 2 * d - 1));
    Rend->SetColor16(7);
    Rend->DrawRec(F(X + d + 1), F(Y + d + 1), F(W - 2 * d - 2), F(H - 2 * d - 2));
    Rend->SetColor16(0);
    // A caption wider than the button gets a negative offset and is clipped on both sides.
    Rend->DrawTxt(Caption, F(X + (W - platform::TextWidth(Caption)) / 2),
                  F(Y + (H - platform::TextHeight(Caption)) / 2));
}

int TButton::Focus() {
    platform::ImagePtr snap = platform::GrabScreenImage();
    Rend->DrawImgUnscaled(snap, 0, 0, 0);
    Draw(1);
    // Brings the pressed look to the screen before WaitKey blocks. Whichever key comes is
    // returned, and the button stays drawn as pressed until the caller redraws it.
    Rend->Refresh();
    return platform::WaitKey();
}

// ---- TListBox ----

void TListBox::Init(int x, int y, int w, int h, TRendererPtr renderer, int cellHeight) {
    // Only whole rows count: a height of 100 with rows of 16 gives 6 lines.
    Rend = std::move(renderer);
    X = x;
    Y = y;
    W = w;
    H = h;
    CellH = cellHeight;
    // A row height of 0 shows no rows instead of dividing by zero.
    MaxLines = cellHeight > 0 ? h / cellHeight : 0;
}

std::shared_ptr<TListBox> TListBox::Create(int x, int y, int w, int h, TRendererPtr renderer, int cellHeight) {
    auto l = std::make_shared<TListBox>();
    l->Init(x, y, w, h, std::move(renderer), cellHeight);
    return l;
}

void TListBox::SetItems(const std::vector<std::string>& newItems) {
    items = newItems;
    ItemCount = static_cast<int>(items.size());
    // The old positions may lie beyond the end of the new list, so both go back to the start.
    TopItem = 0;
    SelItem = 0;
}

// Reading clears the mark, so a change is reported once. The list keys set it even where the
// selection could not move, as with Up on the first item.
int TListBox::Changed() {
    const int c = Change;
    Change = 0;
    return c;
}

std::string TListBox::ItemAt(int index) const {
    // Lets GetSelected work on an empty list, where SelItem is 0 but no item exists.
    if (index < 0 || index >= static_cast<int>(items.size())) return "";
    return items[static_cast<size_t>(index)];
}

std::string TListBox::GetSelected() const { return ItemAt(SelItem); }

void TListBox::Draw(int focused) {
    const platform::DrawStateKeeper keep(kWidgetKeeps);
    Rend->SetColorValue(0);
    Rend->DrawRec(F(X - 1), F(Y - 1), F(W + 2), F(H + 2));
    Rend->SetViewPrt(F(X), F(Y), F(W), F(H));
    Rend->SetColor16(GameConsts->WIN_BACKCOLOR);
    Rend->DrawRec(F(X), F(Y), F(W), F(H));
    if (ItemCount <= 0) return;
    Rend->SetColor16(GameConsts->WIN_TEXTCOLOR);
    // Stops at the end of the list: 10 items from TopItem 7 on with 6 lines give 3 rows.
    const int rows = std::min(MaxLines, ItemCount - TopItem);
    for (int i = 0; i < rows; ++i) Rend->DrawTxt(ItemAt(TopItem + i), F(X), F(Y + i * CellH));
    // The bar covers the row's text, so the selected item is drawn a second time over it. Item 9
    // with TopItem 7 and rows of 16 lies 32 pixels below Y.
    const int barY = Y + (SelItem - TopItem) * CellH;
    Rend->SetColor16(focused ? 1 : 7);
    Rend->DrawRec(F(X), F(barY), F(W), F(CellH));
    Rend->SetColor16(GameConsts->WIN_BACKCOLOR);
    Rend->DrawTxt(ItemAt(SelItem), F(X), F(barY));
}

// Scrolls no further than needed: the selection becomes the top row, and a selection already below
// the top changes nothing.
void TListBox::ScrollUpToSelection() {
    while (SelItem < TopItem) --TopItem;
}

// The counterpart at the lower edge: with 6 lines, TopItem 0 and SelItem 7, TopItem becomes 2 and
// rows 2 to 7 show.
void TListBox::ScrollDownToSelection() {
    while (SelItem > TopItem + MaxLines - 1) ++TopItem;
}

int TListBox::Focus() {
    platform::ImagePtr snap = platform::GrabScreenImage();
    const int onEntry = SelItem;
    // The last item, or 0 for an empty list (never -1).
    auto lastItem = [this] { return std::max(ItemCount - 1, 0); };
    // The rows the last frame drawn showed; the same rows are not drawn again.
    int shownSel = -1, shownTop = -1;
    for (;;) {
        const bool draw = SelItem != shownSel || TopItem != shownTop;
        if (draw) {
            Rend->DrawImgUnscaled(snap, 0, 0, 0);
            Draw(1);
            shownSel = SelItem;
            shownTop = TopItem;
        }
        // Comes before the keys are read, so a key's effect is drawn in the next round.
        Rend->Refresh(draw);

        if (Repeats(kKeyUp)) {
            if (SelItem > 0) --SelItem;
            ScrollUpToSelection();
            Change = 1;
        } else if (Repeats(kKeyDown)) {
            if (SelItem < ItemCount - 1) ++SelItem;
            ScrollDownToSelection();
            Change = 1;
        } else if (Repeats(kKeyPageUp)) {
            SelItem = std::max(SelItem - MaxLines, 0);
            ScrollUpToSelection();
            Change = 1;
        } else if (Repeats(kKeyPageDown)) {
            // With 10 items, 6 lines and item 6 selected, 12 is cut to 9 and the list scrolls to
            // TopItem 4.
            SelItem = std::min(SelItem + MaxLines, lastItem());
            ScrollDownToSelection();
            Change = 1;
        } else if (platform::KeyHit(kKeyHome)) {
            SelItem = TopItem = 0;
            Change = 1;
        } else if (platform::KeyHit(kKeyEnd)) {
            SelItem = lastItem();
            ScrollDownToSelection();
            Change = 1;
        } else if (platform::KeyHit(kKeyEscape)) {
            SelItem = onEntry;
            ClearKeys();
            return kKeyEscape;
        } else if (platform::KeyHit(kKeyTab)) {
            ClearKeys();
            return kKeyTab;
        } else if (platform::KeyHit(kKeyEnter)) {
            ClearKeys();
            return kKeyEnter;
        }
    }
}

// ---- TComboBox ----

std::shared_ptr<TComboBox> TComboBox::Create(int x, int y, int w, int h, TRendererPtr renderer, int cellHeight) {
    auto c = std::make_shared<TComboBox>();
    c->Init(x, y, w, h, std::move(renderer), cellHeight);
    return c;
}

void TComboBox::Draw(int open) {
    // Open, it is the full list; closed, a single row of height CellH with the selected item, left
    // blank when the list is empty.
    if (open) {
        TListBox::Draw(open);
        return;
    }
    const platform::DrawStateKeeper keep(kWidgetKeeps);
    Rend->SetColorValue(0);
    Rend->DrawRec(F(X - 1), F(Y - 1), F(W + 2), F(CellH + 2));
    Rend->SetViewPrt(F(X), F(Y), F(W), F(CellH));
    Rend->SetColor16(GameConsts->WIN_BACKCOLOR);
    Rend->DrawRec(F(X), F(Y), F(W), F(CellH));
    Rend->SetColor16(GameConsts->WIN_TEXTCOLOR);
    Rend->DrawTxt(GetSelected(), F(X), F(Y));
}

std::string TComboBox::GetText() const { return GetSelected(); }
