/*
 * Runs the modal dialogs and the text helpers they lay themselves out with. The message box and
 * both choosers grab the screen once, then loop: repaint that picture, draw the window over it,
 * hand control to a widget until a key comes back, and act on the key. The choice menu clears the
 * screen instead and reads the keys itself. Both choosers keep a vector of names in step with the
 * rows of their list box, so that a row number finds the name on disk. InProgramFileRequest picks
 * the chooser for a request, and GuiModuleInit registers it with the platform as the fallback.
 */
#include "foundation/Dialogs.h"

#include "foundation/GlobalConsts.h"
#include "foundation/IniParser.h"
#include "foundation/KeyCodes.h"
#include "foundation/KeyRepeat.h"
#include "foundation/Widgets.h"
#include "platform/Dialogs.h"
#include "platform/DrawState.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

#include <algorithm>

namespace {

int Int(double v) { return static_cast<int>(v); }

// The content area of the file choosers.
constexpr int kChooserW = 220, kChooserH = 160;
constexpr const char* kNameLabel = "Dateiname:";

// Both sides are upper-cased before comparing, so "Txt" equals "TXT"; neither argument changes.
bool SameIgnoringCase(const std::string& a, const std::string& b) { return UpperAscii(a) == UpperAscii(b); }

// dir + "/" + name without doubling the slash of the root.
std::string JoinPath(const std::string& dir, const std::string& name) {
    return !dir.empty() && dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The parent of the root resolves to the root itself, so a path equal to its own parent is the
// root.
bool IsFileSystemRoot(const std::string& absPath) {
    return SameIgnoringCase(platform::AbsolutePath(absPath + "/.."), absPath);
}

// A chooser entry: shown upper-cased for directories, entered by its name on disk.
struct ListedName {
    // Row text only. It can differ from the name on disk in case, so paths are built from onDisk.
    std::string shown;
    std::string onDisk;
};

// top: the absolute folder the chooser stays in, with no ".." there ("" for
// the whole file system).
std::vector<ListedName> ListNames(const std::string& dir, const std::vector<std::string>& filter, int filesOnly,
                                  const std::string& top = "") {
    // The order of the result is the order of the rows: "..", then folders, then files. Callers
    // use a row number as an index into it, so nothing may be sorted or dropped afterwards on one
    // side alone.
    std::vector<ListedName> out;
    if (platform::GetFileType(dir) != platform::FileType::Directory) return out;
    const std::vector<platform::DirEntry> entries = platform::ReadDirectory(dir);  // sorted by name
    if (!filesOnly) {
        const std::string abs = platform::AbsolutePath(dir);
        // The comparison with top is exact, so top has to come from AbsolutePath as abs does. With
        // top empty, ".." is missing only at the root of the file system.
        if (!IsFileSystemRoot(abs) && abs != top) out.push_back({"..", ".."});
        // Folders and files are taken in two passes over the same sorted entries, which keeps each
        // group sorted without another sort. The filter does not apply to folders, so that one can
        // still walk through them. The type is asked for the joined path, as a bare name would be
        // looked up in the working directory.
        for (const platform::DirEntry& e : entries)
            if (platform::GetFileType(JoinPath(dir, e.name)) == platform::FileType::Directory)
                out.push_back({UpperAscii(e.name), e.name});
    }
    for (const platform::DirEntry& e : entries)
        if (platform::GetFileType(JoinPath(dir, e.name)) == platform::FileType::File &&
            ExtensionInFilter(platform::ExtractExt(e.name), filter))
            out.push_back({e.name, e.name});
    return out;
}

// Keeps order and length, so row i of the list box stays names[i].
std::vector<std::string> Shown(const std::vector<ListedName>& names) {
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const ListedName& n : names) out.push_back(n.shown);
    return out;
}

// Measured in the font current at the time of the call, so a width is valid only while that font
// stays set.
float TextW(const std::string& text) { return static_cast<float>(platform::TextWidth(text)); }

// The window of both choosers, its content area at (x, y), with the header
// line naming the folder shown.
void DrawChooserWindow(TRenderer& r, const std::string& title, int x, int y, const std::string& dir) {
    r.DrawTitledWindow(title, static_cast<float>(x), static_cast<float>(y), kChooserW, kChooserH);
    r.SetColor16(GameConsts->WIN_TEXTCOLOR);
    // The path gets what the fixed words leave of 210 pixels, less 4. If the words measure 70, the
    // path has 136.
    const float room = 210 - (TextW("Inhalt von \"\":") + 4);
    r.DrawTxt("Inhalt von \"" + ShortenPath(dir, room) + "\":", static_cast<float>(x + 2), static_cast<float>(y + 2));
}

// The file chooser's growing (or shrinking) empty window, frame i of 0 to 10.
void GrowFrame(TRenderer& r, const platform::ImagePtr& snap, int x, int y, int i) {
    r.DrawImgUnscaled(snap, 0, 0, 0);
    // The window grows from the centre of the chooser, by 22 by 16 pixels a frame. Frame 0 has no
    // size and sits at (x + 110, y + 80); frame 5 is 110 by 80 at (x + 55, y + 40); frame 10 is
    // 220 by 160 at (x, y), exactly the chooser's content area.
    r.DrawWindow(static_cast<float>(x + 110 - 11 * i), static_cast<float>(y + 80 - 8 * i),
                 static_cast<float>(22 * i), static_cast<float>(16 * i));
    r.Refresh();
}

} // namespace

int ExtensionInFilter(const std::string& ext, const std::vector<std::string>& filter) {
    // An empty filter lets everything pass, while a filter holding "" matches only an empty
    // extension.
    if (filter.empty()) return 1;
    for (const std::string& f : filter)
        if (SameIgnoringCase(ext, f)) return 1;
    return 0;
}

std::vector<std::string> ListDirectory(const std::string& dir, const std::vector<std::string>& filter,
                                       int filesOnly) {
    // Only the shown names are returned, so a folder comes back upper-cased and need not match its
    // name on disk.
    return Shown(ListNames(dir, filter, filesOnly));
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t lf = text.find('\n', start);
        // The rest after the last line feed is added below the loop. "a\n\nb" gives "a", "" and
        // "b", and an empty text gives one empty line, so the result always has at least one
        // element.
        if (lf == std::string::npos) break;
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> WrapToWidth(const std::string& line, int width) {
    std::vector<std::string> pieces;
    std::string rest = line;
    // A single character is not cut further, even when it is wider than width; this ends the loop
    // for any width, also zero or negative.
    while (rest.size() > 1 && platform::TextWidth(rest) > width) {
        // Clamped to 1 up to size - 1: at least one character goes into each piece, so rest
        // shrinks every round, and rest[fit] below is a valid index.
        const size_t fit = std::min(std::max<size_t>(platform::CharsThatFit(rest, width), 1), rest.size() - 1);
        // A space just past what fits may go; a "/" stays with its piece.
        size_t cut = std::string::npos;
        // Searches backwards for the last break. With 5 characters of "abc def" fitting, the space
        // at 3 is found and the pieces are "abc" and "def". A "/" at fit itself does not count,
        // since keeping it would make the piece one character too long. Index 0 is not tried, so a
        // leading space cannot produce an empty piece.
        for (size_t i = fit; i > 0 && cut == std::string::npos; --i)
            if (rest[i] == ' ' || (rest[i] == '/' && i < fit)) cut = i;
        if (cut == std::string::npos) {
            pieces.push_back(rest.substr(0, fit));
            rest.erase(0, fit);
        } else if (rest[cut] == ' ') {
            pieces.push_back(rest.substr(0, cut));
            rest.erase(0, cut + 1);
        } else {
            pieces.push_back(rest.substr(0, cut + 1));
            rest.erase(0, cut + 1);
        }
    }
    // Whatever is left is a piece too, even when empty, so a blank line of a message keeps its
    // row.
    pieces.push_back(rest);
    return pieces;
}

std::string GetPathRoot(const std::string& path) {
    std::string p = platform::AbsolutePath(path);
    for (;;) {
        // Climbs one folder at a time until the parent is the path itself: "/a/b" goes to "/a",
        // then "/", which is returned.
        std::string up = platform::AbsolutePath(p + "/..");
        if (SameIgnoringCase(up, p)) return p;
        p = up;
    }
}

std::string ClipTextToWidth(const std::string& text, float width) {
    if (TextW(text) <= width) return text;
    // Counts the longest start that fits by measuring whole prefixes rather than adding up single
    // characters.
    size_t fit = 0;
    while (fit < text.size() && TextW(text.substr(0, fit + 1)) <= width) ++fit;
    // With 7 characters fitting, 5 are kept before the dots. Below 2 nothing is kept, as the
    // unsigned subtraction would wrap. The result can still be wider than width, which ShortenPath
    // deals with.
    return text.substr(0, fit < 2 ? 0 : fit - 2) + "...";
}

std::string ShortenPath(const std::string& path, float width) {
    const std::string p = platform::AbsolutePath(path);
    // The absolute form is measured, but the path is returned as the caller wrote it.
    if (TextW(p) <= width) return path;
    const std::string root = GetPathRoot(p);
    const std::string head = root + ".../";
    // Goes negative when the head alone is too wide. The loop below still ends then, with "..." as
    // the rest.
    const float room = width - TextW(head);
    // The min keeps substr from throwing should the root be longer than the path.
    std::string rest = p.substr(std::min(root.size(), p.size()));
    while (TextW(rest) > room) {
        const size_t slash = rest.find('/');
        if (slash != std::string::npos) {
            // Drops the leading folder: "a/bb/c" becomes "bb/c", then "c". The last name has no
            // slash left and is clipped instead.
            rest.erase(0, slash + 1);
            continue;
        }
        // The last name alone is too wide. Clipping it once need not make it
        // fit ("..." can be wider than the two characters it replaces), so
        // cut on until it does, down to "..." alone.
        std::string clipped = ClipTextToWidth(rest, room);
        // rest is too wide here, so ClipTextToWidth has clipped it and its last three characters
        // are the dots; the subtraction cannot wrap.
        std::string stem = clipped.substr(0, clipped.size() - 3);
        while (!stem.empty() && TextW(stem + "...") > room) stem.pop_back();
        rest = stem + "...";
        break;
    }
    return head + rest;
}

void ShowMessageBox(const std::string& title, const std::string& text, const TRendererPtr& renderer) {
    TRenderer& r = *renderer;
    // Grabbed before the first frame, so that every frame starts from the picture without the box.
    platform::ImagePtr snap = platform::GrabScreenImage();
    // Lines wider than the screen are wrapped, so that all of a message
    // (a long file name) can be read.
    const int room = std::max(Int(r.Width) - 12, 1);
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(text))
        for (std::string& piece : WrapToWidth(line, room)) lines.push_back(std::move(piece));
    const int n = static_cast<int>(lines.size());
    // The title counts as well, so a short message under a long title still gets a window wide
    // enough for both.
    int widest = platform::TextWidth(title);
    for (const std::string& line : lines) widest = std::max(widest, platform::TextWidth(line));
    const int w = widest + 4;
    // Rows are 10 pixels high, and the other 30 hold the button and its margins. With 3 lines the
    // window is 60 high and the button runs from 44 to 56.
    const int h = n * 10 + 30;
    const int x = Int((r.Width - static_cast<float>(w)) / 2);
    const int y = Int((r.Height - static_cast<float>(h)) / 2);
    auto button = TButton::Create("OK", x + (w - 30) / 2, y + n * 10 + 14, 30, 12, renderer);
    for (;;) {
        r.DrawImgUnscaled(snap, 0, 0, 0);
        r.DrawTitledWindow(title, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                           static_cast<float>(h));
        {
            // Limits the text colour to this block; the state is put back before the button takes
            // over.
            const platform::DrawStateKeeper keep(platform::kKeepColor);
            r.SetColor16(GameConsts->WIN_TEXTCOLOR);
            for (int i = 0; i < n; ++i)
                r.DrawTxt(lines[static_cast<size_t>(i)], static_cast<float>(x + 2), static_cast<float>(y + 2 + i * 10));
        }
        const int k = button->Focus();
        if (k == kKeyEnter || k == kKeyEscape) return;
    }
}

std::string OpenFileDialog(const std::string& startDir, const TRendererPtr& renderer, int animate,
                           const std::string& topDir) {
    TRenderer& r = *renderer;
    const int x = Int((r.Width - kChooserW) / 2);
    const int y = Int((r.Height - kChooserH) / 2);
    // Brought into the same form as dir, because ListNames compares the two as plain strings.
    const std::string top = topDir.empty() ? "" : platform::AbsolutePath(topDir);
    std::string dir = platform::AbsolutePath(startDir);
    auto list = TListBox::Create(x + 5, y + 16, 210, 140, renderer, 10);
    platform::ImagePtr snap = platform::GrabScreenImage();
    // The colour found on entry is set again before the drawing of each frame and on the way out,
    // so the caller keeps its own.
    const int colour = r.GetColorValue();

    if (animate)
        for (int i = 0; i <= 10; ++i) GrowFrame(r, snap, x, y, i);

    // names and the list's items are always replaced together; the selected row is looked up in
    // names.
    std::vector<ListedName> names = ListNames(dir, {}, 0, top);
    list->SetItems(Shown(names));
    std::string result;
    for (;;) {
        r.SetColorValue(colour);
        r.DrawImgUnscaled(snap, 0, 0, 0);
        DrawChooserWindow(r, "DATEI \xD6" "FFNEN", x, y, dir);
        r.SetColorValue(colour);
        list->Draw(0);
        const int k = list->Focus();
        if (k == kKeyEscape) break;
        if (k != kKeyEnter) continue;
        const int sel = list->SelItem;
        // Enter on an empty list enters dir itself again: it is read anew
        // (it may have appeared meanwhile). A dir that is missing stays
        // where it is, as it is no file to choose.
        const bool empty = sel < 0 || sel >= static_cast<int>(names.size());
        // onDisk, not shown, makes the path, as an upper-cased folder name may not exist on a
        // case-sensitive file system.
        const std::string path = empty ? dir : JoinPath(dir, names[static_cast<size_t>(sel)].onDisk);
        if (empty || platform::GetFileType(path) == platform::FileType::Directory) {
            // Resolving the path turns "folder/.." into the parent itself, so dir does not grow
            // with each step and can be compared with top.
            dir = platform::AbsolutePath(path);
            names = ListNames(dir, {}, 0, top);
            list->SetItems(Shown(names));
            continue;
        }
        result = path;
        break;
    }

    if (animate)
        for (int i = 10; i >= 0; --i) GrowFrame(r, snap, x, y, i);
    r.SetColorValue(colour);
    return result;
}

std::string SaveFileDialog(const std::string& startDir, const std::string& extension, const TRendererPtr& renderer) {
    TRenderer& r = *renderer;
    const int x = Int((r.Width - kChooserW) / 2);
    const int y = Int((r.Height - kChooserH) / 2);
    std::string dir = platform::AbsolutePath(startDir);
    // Eleven rows of folders and of the files already there, the name below.
    auto list = TListBox::Create(x + 5, y + 16, 210, 110, renderer, 10);
    // The field starts 4 pixels after the label and ends at x + 215, the right edge of the list.
    // With a label 70 wide it starts at x + 79 and is 136 wide.
    const int fieldX = x + 5 + platform::TextWidth(kNameLabel) + 4;
    auto name = TEdit::Create(fieldX, y + 131, x + 215 - fieldX, 10, r.PaletteColor(0), r.PaletteColor(15), renderer);
    name->DrawBorder = 1;
    auto button = TButton::Create("Speichern", x + 75, y + 145, 70, 12, renderer);
    platform::ImagePtr snap = platform::GrabScreenImage();
    const int colour = r.GetColorValue();
    // No extension has to become an empty filter, which passes every file; a filter holding ""
    // would show only files without an extension.
    const std::vector<std::string> filter = extension.empty() ? std::vector<std::string>{} : std::vector{extension};
    std::vector<ListedName> names;
    // The one place where the folder changes, so that dir, names and the list cannot drift apart.
    auto enter = [&](const std::string& path) {
        dir = platform::AbsolutePath(path);
        names = ListNames(dir, filter, 0);
        list->SetItems(Shown(names));
    };
    enter(dir);

    // The name typed: a folder is entered; a file is the answer, with the
    // extension added when it has none, once a file of that name may be
    // replaced.
    auto accept = [&](std::string& result) {
        // Returns true only when result is set and the form may close; on false the form stays
        // open.
        const std::string typed = name->Text;
        if (typed.empty()) return false;
        // A name starting with "/" is taken as an absolute path, any other as lying in the folder
        // shown.
        std::string path = typed[0] == '/' ? typed : JoinPath(dir, typed);
        if (platform::GetFileType(path) == platform::FileType::Directory) {
            enter(path);
            // The typed name was used up by entering the folder and must not be looked up again
            // inside it.
            name->Text.clear();
            return false;
        }
        if (platform::ExtractExt(platform::StripDir(path)).empty() && !extension.empty())
            path += "." + LowerAscii(extension);
        // Asked after the extension was added, so that the question concerns the file that would
        // really be replaced: with the extension "TXT", typing "notes" asks about "notes.txt".
        // Only item 0 agrees; "Abbrechen" (1) and Escape (-1) both lead back to the form.
        if (platform::GetFileType(path) != platform::FileType::None &&
            ChoiceMenu("\"" + platform::StripDir(path) + "\" ersetzen?", {"Ersetzen", "Abbrechen"}, renderer) != 0)
            return false;
        result = path;
        return true;
    };

    enum class Focus { Name, Button, List } focus = Focus::Name;
    std::string result;
    for (;;) {
        r.SetColorValue(colour);
        r.DrawImgUnscaled(snap, 0, 0, 0);
        DrawChooserWindow(r, "DATEI SPEICHERN UNTER", x, y, dir);
        r.DrawTxt(kNameLabel, static_cast<float>(x + 5), static_cast<float>(y + 131));
        r.SetColorValue(colour);
        list->Draw(0);
        name->Draw(0);
        button->Draw(0);
        // Tab walks from the name to the button, to the list and back.
        if (focus == Focus::Name) {
            // Any end key besides Escape and Tab submits the name. If it is refused, the focus
            // stays in the field.
            name->EditText();
            if (name->EndKey == kKeyEscape) break;
            if (name->EndKey == kKeyTab) focus = Focus::Button;
            else if (accept(result)) break;
        } else if (focus == Focus::Button) {
            const int k = button->Focus();
            if (k == kKeyEscape) break;
            // A refused name sends the focus back to the field, where it can be corrected.
            if (k == kKeyTab) focus = Focus::List;
            else if (k == kKeyEnter && accept(result)) break;
            else if (k == kKeyEnter) focus = Focus::Name;
        } else {
            const int k = list->Focus();
            if (k == kKeyEscape) break;
            if (k == kKeyTab) focus = Focus::Name;
            // Tab leaves through this test as well, with the new focus already set.
            if (k != kKeyEnter || list->SelItem < 0 || list->SelItem >= static_cast<int>(names.size())) continue;
            const ListedName& chosen = names[static_cast<size_t>(list->SelItem)];
            // Copied out before enter runs, because enter replaces names and chosen refers into
            // it.
            const std::string path = JoinPath(dir, chosen.onDisk);
            if (platform::GetFileType(path) == platform::FileType::Directory) {
                enter(path);
            } else {
                // Picking a file only fills the field; the name still has to pass accept, and with
                // it the question about replacing.
                name->Text = chosen.onDisk;
                focus = Focus::Name;
            }
        }
    }
    r.SetColorValue(colour);
    // Pending presses are dropped, so the key that closed the form does not act again in the
    // caller.
    ClearKeys();
    return result;
}

int ChoiceMenu(const std::string& title, const std::vector<std::string>& items, const TRendererPtr& renderer) {
    // A key pressed before the menu opened must not choose or cancel at once.
    ClearKeys();
    if (items.empty()) return -1;
    TRenderer& r = *renderer;
    const int count = static_cast<int>(items.size());
    int widest = platform::TextWidth(title), tallest = 0;
    for (const std::string& item : items) {
        widest = std::max(widest, platform::TextWidth(item));
        tallest = std::max(tallest, platform::TextHeight(item));
    }
    const int w = widest + 20;
    const int row = tallest + 4;
    // The extra row is split into half a row above and below the items. With 3 items and rows of
    // 12, the window is 48 high, the items start at 6, 18 and 30, and 6 pixels remain below.
    const int h = (count + 1) * row;
    const int x = Int((r.Width - static_cast<float>(w)) / 2);
    const int y = Int((r.Height - static_cast<float>(h)) / 2);
    const float fx = static_cast<float>(x), fw = static_cast<float>(w), frow = static_cast<float>(row);
    int selection = 0, blink = 0, result = -1;
    // The bar the last frame drawn showed; an unchanged menu is not drawn again.
    int shownSelection = -1, shownBarColour = -1;
    for (;;) {
        // blink runs from 0 to 59, so the bar has colour 12 for 31 frames and colour 1 for 29.
        const int barColour = blink > 30 ? 1 : 12;
        const bool draw = selection != shownSelection || barColour != shownBarColour;
        if (draw) {
            platform::Cls();
            r.DrawTitledWindow(title, fx, static_cast<float>(y), fw, static_cast<float>(h));
            const platform::DrawStateKeeper keep(platform::kKeepColor);
            for (int i = 0; i < count; ++i) {
                const float top = static_cast<float>(y) + (static_cast<float>(i) + 0.5f) * frow;
                if (i == selection) {
                    // Two rectangles make the bar a frame: the second, inset by 2 pixels on each
                    // side, covers the middle with the window's background.
                    r.SetColor16(barColour);
                    r.DrawRec(fx + 4, top, fw - 8, frow);
                    r.SetColor16(GameConsts->WIN_BACKCOLOR);
                    r.DrawRec(fx + 6, top + 2, fw - 12, frow - 4);
                }
                r.SetColor16(0);
                r.DrawTxtRect(items[static_cast<size_t>(i)], fx, top, fw, frow, 1, 1);
            }
            shownSelection = selection;
            shownBarColour = barColour;
        }

        if (Repeats(kKeyUp)) {
            // count is added first because % of a negative number stays negative in C++. From item
            // 0 of 3, up gives (0 + 3 - 1) % 3 = 2, the last one.
            selection = (selection + count - 1) % count;
            blink = 0;
        } else if (Repeats(kKeyDown)) {
            selection = (selection + 1) % count;
            blink = 0;
        } else if (platform::KeyHit(kKeyEnter)) {
            result = selection;
            break;
        } else if (platform::KeyHit(kKeyEscape)) {
            break;
        }
        // Called on unchanged frames too, since it paces the loop and blink counts frames.
        r.Refresh(draw);
        blink = (blink + 1) % 60;
    }
    ClearKeys();
    return result;
}

// The choosers have their own titles; opening lists every file, saving the
// files of the filter's first extension, which a name without one gets.
std::string InProgramFileRequest(const std::string& /*title*/, const std::string& filter, bool save,
                                 const std::string& startDir) {
    // Without an open window nothing can be drawn, and the answer is the same as for a cancelled
    // request.
    if (!platform::GraphicsOpen()) return "";
    // The chooser draws on a renderer of its own; the caller's renderer
    // finds the drawing state as it left it.
    const platform::DrawStateKeeper keep(platform::kKeepAll);
    // Declared after the keeper and so destroyed before it: the drawing state is restored once
    // this renderer is gone.
    TRendererPtr renderer = TRenderer::Create(-1, -1);
    renderer->SetFrameLimit(TOOL_FRAME_LIMIT);
    // No start folder means the working directory.
    const std::string dir = startDir.empty() ? "." : startDir;
    if (save) return SaveFileDialog(dir, platform::SaveExtension(filter), renderer);
    return OpenFileDialog(dir, renderer, 0);
}

void GuiModuleInit() {
    static bool done = false;
    if (done) return;
    // Set before the work, so that a call arriving during it returns at once. The modules that the
    // dialogs draw and read keys with are started before the fallback is registered.
    done = true;
    RendererModuleInit();
    KeyRepeatModuleInit();
    platform::SetFileRequestFallback(InProgramFileRequest);
}
