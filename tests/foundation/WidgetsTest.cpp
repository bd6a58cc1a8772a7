/*
 * Runs the edit field, list box, combo box and button through their own input loops and checks the
 * returned key code, the widget's state and single screen pixels. EditText and Focus don't return
 * until a key ends them, so each test queues its input or sets its frame actions before the call.
 * Pixel tests compute their coordinates from the widget's position and size. The number parser
 * used by the tools' fields is tested without a screen.
 */
#include "GuiTestUtil.h"

#include "foundation/Widgets.h"
#include "platform/Font.h"

#include <map>

namespace {

// The same numbers serve as key codes and as characters: the edit field is ended with
// Char(kEnter), the list box with Key(kEnter).
constexpr int kEnter = 13, kTab = 9, kEscape = 27, kBackspace = 8;
constexpr int kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kDown = 40, kDelete = 46;

// An item's text carries its own index, so a test can derive the expected selected text from the
// expected index.
std::vector<std::string> Numbered(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) items.push_back("item " + std::to_string(i));
    return items;
}

} // namespace

class WidgetsTest : public GuiTest {};

TEST_F(WidgetsTest, EditTextTypesFiltersAndIgnoresBackspaceAtTheStart) {
    struct Case {
        int filter;
        std::string want;
    };
    // Filter 1 lets only the digits of "a1b2" through, filter 0 lets everything through.
    for (const Case& c : {Case{1, "12"}, Case{0, "a1b2"}}) {
        auto edit = TEdit::Create(10, 10, 100, 12, 0xFFFFFF, 0x000080, rend_);
        edit->Filter = c.filter;
        InputScript script;
        // Backspace is sent twice with the caret at the start, once while the text is empty and
        // once after Home. Neither may remove a character.
        script.Char(kBackspace).Type("a1b2").Key(kHome).Char(kBackspace).Key(kEnd).Char(kEnter);
        EXPECT_EQ(edit->EditText(), 13);
        EXPECT_FALSE(script.RanDry());
        EXPECT_EQ(edit->Text, c.want) << "filter " << c.filter;
    }
}

TEST_F(WidgetsTest, EditTextEscapeRestoresAndTabAccepts) {
    struct Case {
        int endChar, wantCode;
        std::string wantText;
    };
    // Tab returns 13 just as Enter does, so a caller can't tell the two apart. Escape returns 27
    // and brings back the text from before the call.
    for (const Case& c : {Case{kEscape, 27, "abc"}, Case{kTab, 13, "Qabcx"}, Case{kEnter, 13, "Qabcx"}}) {
        auto edit = TEdit::Create(10, 10, 100, 12, 0xFFFFFF, -1, rend_);
        // The caret starts behind the existing text: "xy" typed first gives "abcxy", then Delete
        // leaves "abcx" and the letter at the front makes "Qabcx".
        edit->Text = "abc";
        InputScript script;
        // "abcxy", caret left of "y", Delete removes it, then a letter at the front.
        script.Type("xy").Key(kLeft).Key(kDelete).Key(kHome).Type("Q").Char(c.endChar);
        EXPECT_EQ(edit->EditText(), c.wantCode);
        EXPECT_FALSE(script.RanDry());
        EXPECT_EQ(edit->Text, c.wantText) << "end " << c.endChar;
    }
}

TEST_F(WidgetsTest, EditTextHeldDeleteRepeatsAfterTwentyFrames) {
    auto edit = TEdit::Create(10, 10, 300, 12, 0xFFFFFF, -1, rend_);
    edit->Text = "abcdefghijklmnopqrstuvwxyz";
    InputScript script;
    // 25 frames down: one character at once, then one a frame from the 22nd frame on.
    script.Key(kHome).Hold(kDelete, 25).Char(kEnter);
    EXPECT_EQ(edit->EditText(), 13);
    // One character at once plus one in each of frames 22 to 25 makes five, so "abcde" is gone.
    EXPECT_EQ(edit->Text, "fghijklmnopqrstuvwxyz");
}

TEST_F(WidgetsTest, EditTextKeepsTheCaretInsideTheFieldAndHomeScrollsBack) {
    const int X = 20, Y = 30, W = 60, H = 12;
    auto edit = TEdit::Create(X, Y, W, H, 0xFFFFFF, 0x000080, rend_);
    edit->Text = "The quick brown fox jumps over the lazy dog";
    const int width = platform::TextWidth(edit->Text);
    // The text must be far wider than the field, or its start and its end would not be two clearly
    // different views.
    ASSERT_GT(width, 2 * W);

    // The field as drawn with a given scroll, caret column left out.
    auto reference = [&](int offsetX) {
        platform::Cls();
        edit->Draw(offsetX);
        return Area(X + 1, Y, W - 1, H);
    };
    // An offset of W - width is negative and shifts the text left until its last pixel meets the
    // field's right edge. A text 200 pixels wide would be drawn at 60 - 200 = -140.
    const std::vector<uint32_t> atEnd = reference(W - width), atStart = reference(0);
    // If both views looked alike, the comparisons below would prove nothing.
    ASSERT_NE(atEnd, atStart);

    platform::Cls();
    {
        // The braces end this script's life before the next one is created.
        InputScript script;
        script.Char(kEnter);  // the frame after the first shows the scrolled text
        EXPECT_EQ(edit->EditText(), 13);
    }
    EXPECT_EQ(Area(X + 1, Y, W - 1, H), atEnd) << "the text's right part is visible";

    platform::Cls();
    {
        InputScript script;
        // The same widget is edited again, so the view that was scrolled to the end has to come
        // back to offset 0.
        script.Key(kHome).Char(kEnter);
        EXPECT_EQ(edit->EditText(), 13);
    }
    EXPECT_EQ(Area(X + 1, Y, W - 1, H), atStart) << "Home shows the start again";
    EXPECT_EQ(edit->Text, "The quick brown fox jumps over the lazy dog");
}

TEST_F(WidgetsTest, EditTextCaretBlinksAndShowsAtOnceWhenMoved) {
    const int X = 20, Y = 30, W = 100, H = 12;
    const uint32_t text = 0xFFFFFF, back = 0x000080;
    auto edit = TEdit::Create(X, Y, W, H, text, back, rend_);
    edit->DrawBorder = 1;
    edit->Text = "ab";
    // The caret's bottom pixel after "ab" and after "a", at each flip.
    const int afterAb = X + platform::TextWidth("ab"), afterA = X + platform::TextWidth("a");
    std::map<int, std::pair<uint32_t, uint32_t>> seen;
    ScriptedFrames frames;
    // The pixels are recorded at each flip because a later frame draws over them. The first of the
    // pair belongs to the caret after "ab", the second to the caret after "a".
    frames.onFlip = [&](int frame) { seen[frame] = {ScreenRgb(afterAb, Y + H - 1), ScreenRgb(afterA, Y + H - 1)}; };
    // The key goes down in the hidden half of the blink. Without a restart of the blink, the caret
    // would stay hidden until frame 60.
    frames.At(35, [] { platform::InjectKeyDown(kLeft); });
    frames.At(36, [] { platform::InjectKeyUp(kLeft); });
    frames.At(80, [] { platform::InjectChar(kEnter); });
    EXPECT_EQ(edit->EditText(), 13);
    // Shown for 30 frames, hidden for 30.
    for (int f : {0, 29}) EXPECT_EQ(seen[f].first, text) << f;
    for (int f : {30, 35, 36}) EXPECT_EQ(seen[f].first, back) << f;
    // Left, seen in frame 36, shows the caret in its new place from the next frame on.
    for (int f : {37, 65}) {
        EXPECT_EQ(seen[f].second, text) << f;
        EXPECT_EQ(seen[f].first, back) << f;
    }
    // The blink count starts again in frame 36, so 36 + 30 = 66 is the first hidden frame.
    EXPECT_EQ(seen[66].second, back);
    // The border lies one pixel outside the field on each side; the field's own last column keeps
    // the back colour.
    EXPECT_EQ(ScreenRgb(X - 1, Y - 1), text) << "the border";
    EXPECT_EQ(ScreenRgb(X + W, Y + H), text);
    EXPECT_EQ(ScreenRgb(X + W - 1, Y), back);
}

// Both tools read their number fields by this one rule: the map editor's
// sizes (digits only) and the tile set editor's properties, whose fields
// show a toggle tile of -1 and take it back unchanged.
TEST(FieldNumberTest, ReadsASignAndDigitsAndStopsAtTheInt32Range) {
    // Digits are read as decimal up to the first other character, so "12x3" gives 12 and "x12"
    // gives 0. Too large a number is clamped, and the lower end is -INT32_MAX, not INT32_MIN.
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},          {"64", 64},       {"007", 7},         {"-1", -1},
        {"+5", 5},        {"12x3", 12},     {"x12", 0},         {"-", 0},
        {"2147483647", INT32_MAX},          {"99999999999", INT32_MAX},
        {"-99999999999", -INT32_MAX},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(FieldNumber(text), number) << '"' << text << '"';
}

TEST_F(WidgetsTest, ListBoxMovesAndScrolls) {
    struct Case {
        int sel, top, key, wantSel, wantTop;
    };
    // 25 items, 14 visible rows.
    const Case cases[] = {
        {20, 7, kPageDown, 24, 11}, {5, 3, kPageUp, 0, 0},  {13, 0, kDown, 14, 1}, {11, 11, kUp, 10, 10},
        {0, 0, kEnd, 24, 11},       {20, 11, kHome, 0, 0}, {24, 11, kDown, 24, 11}, {0, 0, kUp, 0, 0},
    };
    for (const Case& c : cases) {
        auto list = TListBox::Create(10, 10, 200, 140, rend_, 10);
        list->SetItems(Numbered(25));
        // A height of 140 with cells of 10 gives 14 rows. The expected top items in the table rest
        // on this number.
        ASSERT_EQ(list->MaxLines, 14);
        list->SelItem = c.sel;
        list->TopItem = c.top;
        InputScript script;
        script.Key(c.key).Key(kEnter);
        EXPECT_EQ(list->Focus(), 13);
        EXPECT_EQ(list->SelItem, c.wantSel) << "key " << c.key << " from " << c.sel;
        EXPECT_EQ(list->TopItem, c.wantTop) << "key " << c.key << " from " << c.sel;
        EXPECT_EQ(list->GetSelected(), "item " + std::to_string(c.wantSel));
        // Changed clears its flag when read, so the second call gives 0.
        EXPECT_EQ(list->Changed(), 1) << "also when nothing moved";
        EXPECT_EQ(list->Changed(), 0);
    }
}

TEST_F(WidgetsTest, ListBoxEscapeRestoresTheSelectionButKeepsTheView) {
    auto list = TListBox::Create(10, 10, 200, 140, rend_, 10);
    list->SetItems(Numbered(25));
    list->SelItem = 3;
    InputScript script;
    script.Key(kPageDown).Key(kPageDown).Key(kEscape);
    EXPECT_EQ(list->Focus(), 27);
    EXPECT_EQ(list->SelItem, 3);
    // Both page keys were carried out before Escape. Only the selection goes back, so item 3 now
    // lies above the visible rows.
    EXPECT_EQ(list->TopItem, 11);  // scrolled to show item 24
}

TEST_F(WidgetsTest, EmptyListKeepsItsSelectionAtZero) {
    auto list = TListBox::Create(10, 10, 200, 140, rend_, 10);
    list->SetItems({});
    // The same list goes through all six keys, so an index that once slipped to -1 or 1 would show
    // up here or in a later round.
    for (int key : {kEnd, kPageDown, kDown, kPageUp, kUp, kHome}) {
        InputScript script;
        script.Key(key).Key(kTab);
        EXPECT_EQ(list->Focus(), 9);
        EXPECT_EQ(list->SelItem, 0) << "key " << key;
        EXPECT_EQ(list->TopItem, 0) << "key " << key;
    }
    InputScript script;
    script.Char('x').Key(kEnter);  // a typed character the list never reads
    EXPECT_EQ(list->Focus(), 13);
    EXPECT_EQ(list->GetSelected(), "");
    // The 'x' must not stay queued, or the next widget to read characters would receive it.
    EXPECT_EQ(platform::GetChar(), 0) << "pending input is forgotten on return";
}

TEST_F(WidgetsTest, ListBoxBarSitsOnTheSelectedRow) {
    const int X = 20, Y = 20, W = 100, H = 60, cell = 12;
    auto list = TListBox::Create(X, Y, W, H, rend_, cell);
    list->SetItems(Numbered(5));
    list->SelItem = 2;
    const uint32_t back = Palette(GameConsts->WIN_BACKCOLOR);
    for (int focused : {1, 0}) {
        list->Draw(focused);
        const uint32_t bar = Palette(focused ? 1 : 7);
        EXPECT_EQ(ScreenRgb(X + W - 1, Y + 2 * cell), bar);
        EXPECT_EQ(ScreenRgb(X + W - 1, Y + 3 * cell - 1), bar);
        EXPECT_EQ(ScreenRgb(X + W - 1, Y + 2 * cell - 1), back);
        EXPECT_EQ(ScreenRgb(X + W - 1, Y + 3 * cell), back);
        EXPECT_EQ(ScreenRgb(X - 1, Y - 1), 0u);  // black frame
    }
}

TEST_F(WidgetsTest, ComboBoxIsOneRowClosedAndOpensWhileFocused) {
    const int X = 30, Y = 40, W = 80, H = 50, cell = 10;
    auto combo = TComboBox::Create(X, Y, W, H, rend_, cell);
    EXPECT_EQ(combo->GetText(), "");
    combo->Draw(0);  // the empty row
    const uint32_t back = Palette(GameConsts->WIN_BACKCOLOR);
    EXPECT_EQ(ScreenRgb(X + W - 1, Y + cell - 1), back);
    // H is the height of the opened box; closed, it takes up one cell only.
    EXPECT_EQ(ScreenRgb(X + W - 1, Y + cell + 1), 0u) << "nothing below the closed row";

    combo->SetItems({"one", "two", "three"});
    InputScript script;
    script.Key(kDown).Key(kEnter);
    EXPECT_EQ(combo->Focus(), 13);
    EXPECT_EQ(combo->GetText(), "two");
    // Nothing draws the box closed after Focus returns, so the opened one can still be seen on the
    // screen.
    EXPECT_EQ(ScreenRgb(X + W - 1, Y + H - 1), back) << "drawn open during Focus";
}

TEST_F(WidgetsTest, ButtonBevelAndFocusReturnsTheFirstKey) {
    const int X = 40, Y = 50, W = 30, H = 12;
    auto button = TButton::Create("OK", X, Y, W, H, rend_);
    struct Case {
        int pressed, x, y, colour;
    };
    // Raised, the button has a light edge at the top left and a dark one at the bottom right.
    // Pressed, a black outline takes the outermost pixels and the same bevel moves one pixel
    // inwards.
    const Case cases[] = {
        {0, X, Y, 15},         {0, X + W - 1, Y + H - 1, 8}, {0, X + 2, Y + 1, 7},
        {1, X, Y, 0},          {1, X + 1, Y + 1, 15},        {1, X + W - 2, Y + H - 2, 8},
        {1, X + W - 1, Y + H - 1, 0},
    };
    for (const Case& c : cases) {
        platform::Cls();
        button->Draw(c.pressed);
        EXPECT_EQ(ScreenRgb(c.x, c.y), Palette(c.colour)) << "pressed " << c.pressed << " at " << c.x << "," << c.y;
    }
    const int colour = rend_->GetColorValue();
    InputScript script;
    // A letter is used to show that Focus returns whatever key comes first, not just Enter.
    script.Answer('A');
    EXPECT_EQ(button->Focus(), 'A');
    EXPECT_EQ(script.Flips(), 1);
    EXPECT_EQ(ScreenRgb(X, Y), 0u) << "shown pressed";
    // Focus draws in several colours and must leave the renderer's current colour as it found it.
    EXPECT_EQ(rend_->GetColorValue(), colour);
}
