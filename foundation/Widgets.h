#pragma once

#include "foundation/Renderer.h"
#include "platform/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Keyboard-driven modal widgets at virtual-screen coordinates. A widget is
// active only while its modal operation runs: that takes a snapshot of the
// back buffer, puts it back at the start of every frame, draws the widget and
// calls Refresh, until a key ends it; the key's code goes back to the caller
// (13 Enter, 9 Tab, 27 Escape), which decides what comes next. Drawing keeps
// the caller's colour and clip rectangle.

// One-line text field. Colours are 0xRRGGBB values.
class TEdit {
public:
    TRendererPtr Rend;
    std::string Text;
    int TextColor = 0;
    int BackColor = -1;  // negative: no background
    int X = 0, Y = 0, W = 0, H = 0;
    int Filter = 0;      // non-zero: only the digits 0 to 9 can be typed
    int DrawBorder = 0;  // non-zero: a 1-pixel frame in TextColor
    int EndKey = 0;      // what ended the last EditText: 13 Enter, 9 Tab, 27 Escape

    static std::shared_ptr<TEdit> Create(int x, int y, int w, int h, int textColor, int backColor,
                                         TRendererPtr renderer);
    // The field with its text shifted by offsetX pixels (0: not scrolled).
    void Draw(int offsetX);
    // 13: accepted (Enter or Tab), Text holds the edit; 27: cancelled
    // (Escape), Text as it was. While it runs, Text holds the edit so far.
    // Pending keyboard input is forgotten on entry and on return.
    int EditText();
};

// A number field's text as the tools read it: an optional sign, then the
// decimal digits up to the first other character; "" is 0, and digits
// beyond the int32 range stop at its end rather than wrap. (A digits-only
// field still shows a negative value it was given, such as -1.)
int32_t FieldNumber(const std::string& text);

// A push button with a bevel in the palette's greys.
class TButton {
public:
    TRendererPtr Rend;
    std::string Caption;
    int X = 0, Y = 0, W = 0, H = 0;

    static std::shared_ptr<TButton> Create(const std::string& caption, int x, int y, int w, int h,
                                           TRendererPtr renderer);
    // Raised (0) or pressed (1).
    void Draw(int pressed);
    // Shows the button pressed over the snapshot for one frame, then waits
    // for a key (pending hits forgotten first) and returns its code.
    int Focus();
};

// A scrollable list of strings in the window colours.
class TListBox {
public:
    std::vector<std::string> items;  // the list's own copy
    TRendererPtr Rend;
    int X = 0, Y = 0, W = 0, H = 0;
    int TopItem = 0;   // first visible item
    int SelItem = 0;   // selected item
    int MaxLines = 0;  // visible rows: H div CellH
    int ItemCount = 0;
    int CellH = 0;     // row height
    int Change = 0;    // 1 after any selection move, cleared by Changed

    virtual ~TListBox() = default;

    static std::shared_ptr<TListBox> Create(int x, int y, int w, int h, TRendererPtr renderer, int cellHeight);
    // Selection and top row back to 0.
    void SetItems(const std::vector<std::string>& newItems);
    int Changed();
    // The open list; the selection bar is palette colour 1 when focused,
    // else 7.
    virtual void Draw(int focused);
    // "" when the list is empty.
    std::string GetSelected() const;
    // Modal selection with the arrows, Page Up/Down, Home and End: 13 Enter,
    // 9 Tab, 27 Escape (the selection goes back to what it was, the view
    // stays). Pending keyboard input is forgotten on return.
    int Focus();

protected:
    void Init(int x, int y, int w, int h, TRendererPtr renderer, int cellHeight);
    // The item, or "" for an index outside the list.
    std::string ItemAt(int index) const;
    void ScrollUpToSelection();
    void ScrollDownToSelection();
};

// A drop-down list: one closed row, opened as a list box while it has the
// focus. H is the height of the open list.
class TComboBox : public TListBox {
public:
    static std::shared_ptr<TComboBox> Create(int x, int y, int w, int h, TRendererPtr renderer, int cellHeight);
    // open non-zero: the open list; otherwise the closed row.
    void Draw(int open) override;
    std::string GetText() const;
};
