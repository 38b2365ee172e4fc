// The EDIT class: single-line edits on QLineEdit, multi-line edits
// (ES_MULTILINE) on QPlainTextEdit. Text crosses the interface in code page
// 1252 with CR LF line ends; positions count a line break as two characters,
// as the Windows edit buffer does. Keys arrive as WM_KEYDOWN / WM_CHAR and
// are handed back to the widget here, so that a subclass sees them first.
#include "platform/core/codepage.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/dialog_state.h"
#include "platform/window/key_delivery.h"
#include "platform/window/pointer_params.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr int kDefaultLimit = 30000;
// Taken when EM_LIMITTEXT passes 0, which lifts the limit to this value instead of forbidding
// input.
constexpr int kLargestLimit = 65535;

// Kept in the window record's `control` by CreateEditWidget; EditProc and OnTextChanged find it
// again with a dynamic_cast and do nothing of their own without it.
struct EditState : ControlState {
    // Counted in Windows positions, so a line break uses up two of it.
    int limit = kDefaultLimit;
    bool modified = false;
    // When set, WM_GETTEXT and WM_GETTEXTLENGTH report wrapped lines with CR CR LF at the wrap.
    bool fmtLines = false;
    bool programmatic = false;        // a change made through a message, not by typing
    bool swallowNewlineChar = false;  // Ctrl+Enter already made its line break
};

// One line of the edit in Windows positions (a hard break counts two).
struct LineSpan {
    int start;
    // Excludes the line break, so start + length is the position just before CR LF or the wrap.
    int length;
    bool softBreakAfter;  // the line was wrapped, not ended by CR LF
};

// Uniform access to the two widgets.
class EditAccess {
public:
    // The casts leave at most one pointer set. Check Valid() before any other method, because they
    // fall back to m_text whenever m_line is null.
    explicit EditAccess(QWidget* widget)
        : m_line(qobject_cast<QLineEdit*>(widget)), m_text(qobject_cast<QPlainTextEdit*>(widget)) {}

    bool Valid() const { return m_line || m_text; }
    bool Multiline() const { return m_text != nullptr; }
    QWidget* Widget() const { return m_line ? static_cast<QWidget*>(m_line) : m_text; }

    QString Text() const { return m_line ? m_line->text() : m_text->toPlainText(); }

    void SetText(const QString& text) {
        if (m_line)
            m_line->setText(text);
        else
            m_text->setPlainText(text);
    }

    // Selection in Qt positions: anchor and caret.
    std::pair<int, int> Selection() const {
        if (m_line) {
            // QLineEdit reports a selection only as start and text, so the anchor is worked out
            // from the caret: with characters 2 to 5 selected and the cursor at 2, the result is
            // {5, 2}; with the cursor at 5 it is {2, 5}.
            if (!m_line->hasSelectedText()) return {m_line->cursorPosition(), m_line->cursorPosition()};
            int start = m_line->selectionStart();
            int end = start + static_cast<int>(m_line->selectedText().size());
            return m_line->cursorPosition() == start ? std::pair{end, start} : std::pair{start, end};
        }
        QTextCursor c = m_text->textCursor();
        return {c.anchor(), c.position()};
    }

    void Select(int anchor, int caret) {
        if (m_line) {
            // A negative length selects backwards and so keeps the caret at the lower end. An
            // empty selection needs the cursor placed explicitly.
            m_line->setSelection(anchor, caret - anchor);
            if (anchor == caret) m_line->setCursorPosition(caret);
            return;
        }
        // textCursor() returns a copy, so nothing moves until setTextCursor. The first setPosition
        // moves anchor and caret together, the second only the caret.
        QTextCursor c = m_text->textCursor();
        c.setPosition(anchor);
        c.setPosition(caret, QTextCursor::KeepAnchor);
        m_text->setTextCursor(c);
    }

    // Inserts at the caret when nothing is selected. Both widgets record this as an edit that can
    // be undone, unlike SetText.
    void ReplaceSelection(const QString& text) {
        if (m_line)
            m_line->insert(text);
        else
            m_text->textCursor().insertText(text);
    }

    int CaretPosition() const { return Selection().second; }

    bool CanUndo() const { return m_line ? m_line->isUndoAvailable() : m_text->document()->isUndoAvailable(); }
    void Undo() { m_line ? m_line->undo() : m_text->undo(); }
    void Copy() { m_line ? m_line->copy() : m_text->copy(); }
    void Cut() { m_line ? m_line->cut() : m_text->cut(); }
    void Paste() { m_line ? m_line->paste() : m_text->paste(); }

    // Lines as the user sees them: wrapped lines count separately.
    std::vector<LineSpan> Lines() const {
        std::vector<LineSpan> lines;
        if (m_line) {
            lines.push_back({0, static_cast<int>(m_line->text().size()), false});
            return lines;
        }
        // Wrapping splits a block into several lines. For "hello world" wrapped after the space,
        // followed by a block "x", the result is {0, 6, soft}, {6, 5, hard}, {13, 1, hard}: the
        // wrap adds nothing to the positions, the hard break adds two.
        const bool wraps = m_text->lineWrapMode() != QPlainTextEdit::NoWrap;
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(m_text->document()->documentLayout());
        int winStart = 0;
        for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
            const int blockLength = static_cast<int>(block.text().size());
            std::vector<std::pair<int, int>> pieces;  // offset, length within the block
            if (wraps && layout) {
                // The layout of a block may not have been computed yet; without this call
                // lineCount() could miss its wraps.
                layout->ensureBlockLayout(block);
                QTextLayout* text = block.layout();
                for (int i = 0; text && i < text->lineCount(); ++i) {
                    QTextLine line = text->lineAt(i);
                    pieces.emplace_back(line.textStart(), line.textLength());
                }
            }
            // Covers unwrapped edits and blocks without layout lines. An empty block still yields
            // one line of length 0, so an empty edit has one line.
            if (pieces.empty()) pieces.emplace_back(0, blockLength);
            for (size_t i = 0; i < pieces.size(); ++i) {
                int length = std::min(pieces[i].second, blockLength - pieces[i].first);
                lines.push_back({winStart + pieces[i].first, std::max(0, length), i + 1 < pieces.size()});
            }
            // The 2 is the CR LF that ends the block outside the widget.
            winStart += blockLength + 2;
        }
        return lines;
    }

private:
    QLineEdit* m_line;
    QPlainTextEdit* m_text;
};

// Windows position <-> Qt position: every line break is CR LF outside.
int QtToWin(const QString& text, int qtPos) {
    // Out-of-range positions are clamped. In "ab\ncd" Qt position 3, the start of "cd", becomes 4,
    // because the one break before it counts twice.
    qtPos = std::clamp(qtPos, 0, static_cast<int>(text.size()));
    return qtPos + static_cast<int>(text.left(qtPos).count(u'\n'));
}

// Inverse of QtToWin. A position between CR and LF falls back to before the break: in "ab\ncd", 3
// gives 2 and 4 gives 3. Positions past the end give the text size.
int WinToQt(const QString& text, int winPos) {
    int win = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int step = text[i] == u'\n' ? 2 : 1;
        if (win + step > winPos) return i;
        win += step;
    }
    return static_cast<int>(text.size());
}

int WinLength(const QString& text) { return static_cast<int>(text.size() + text.count(u'\n')); }

// Text from the program: CR LF (and soft breaks CR CR LF) become line
// breaks of the widget; a single-line edit keeps no breaks at all.
QString FromWindowsText(std::string_view ansi, bool multiline) {
    QString text = AnsiToQString(ansi);
    // The soft break has to be handled before CR LF, because it contains one; in the other order
    // its tail would be taken for a hard break.
    text.replace(QStringLiteral("\r\r\n"), QStringLiteral(""));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Drops stray CRs, so that '\n' is the one line break the position functions have to count.
    text.remove(u'\r');
    if (!multiline) text.remove(u'\n');
    return text;
}

// With softBreaks the text is rebuilt from Lines(), which marks each wrap with CR CR LF; without
// it only the hard breaks are written. The stored window text uses the second form, so it does not
// depend on the widget's width.
std::string ToWindowsText(const EditAccess& edit, bool softBreaks) {
    QString text = edit.Text();
    if (!edit.Multiline()) return QStringToAnsi(text);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    if (softBreaks) {
        for (const LineSpan& line : edit.Lines()) {
            // Line starts are Windows positions, while `text` is indexed in Qt positions. The last
            // line ends at text.size() and therefore gets no break.
            const int start = WinToQt(text, line.start);
            out += text.mid(start, line.length);
            if (line.softBreakAfter)
                out += QStringLiteral("\r\r\n");
            else if (start + line.length < text.size())
                out += QStringLiteral("\r\n");
        }
    } else {
        for (QChar c : text) {
            if (c == u'\n')
                out += QStringLiteral("\r\n");
            else
                out += c;
        }
    }
    return QStringToAnsi(out);
}

DWORD EditStyle(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w ? w->style : 0;
}

// The case mapping works on code page 1252 bytes, hence the conversion there and back.
// ES_UPPERCASE wins when both styles are set.
QString ApplyCase(QString text, DWORD style) {
    if (style & ES_UPPERCASE) {
        std::string ansi = QStringToAnsi(text);
        AnsiUpper(ansi.data());
        return AnsiToQString(ansi);
    }
    if (style & ES_LOWERCASE) {
        std::string ansi = QStringToAnsi(text);
        AnsiLower(ansi.data());
        return AnsiToQString(ansi);
    }
    return text;
}

// Runs on each textChanged signal of the widget, whether the user or a message caused it. The
// record is looked up by handle, so a signal without a matching record is ignored. The stored text
// and the modified flag are updated before EN_CHANGE, so that the parent reads current values when
// it reacts.
void OnTextChanged(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    auto* state = w ? dynamic_cast<EditState*>(w->control.get()) : nullptr;
    if (!state) return;
    EditAccess edit(w->widget);
    if (edit.Valid()) w->text = ToWindowsText(edit, false);
    if (!state->programmatic) state->modified = true;
    NotifyParent(hWnd, EN_CHANGE);
}

QWidget* CreateEditWidget(Window& window, QWidget* parentWidget) {
    auto state = std::make_unique<EditState>();
    const DWORD style = window.style;
    const HWND hwnd = window.hwnd;
    const QString initial = ApplyCase(FromWindowsText(window.text, style & ES_MULTILINE), style);
    QWidget* widget = nullptr;
    if (style & ES_MULTILINE) {
        auto* text = new QPlainTextEdit(parentWidget);
        // ES_AUTOHSCROLL means long lines scroll sideways instead of wrapping, and Lines() then
        // returns one line per block.
        text->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        text->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        text->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        text->setTabChangesFocus(false);
        if (!(style & WS_BORDER)) text->setFrameShape(QFrame::NoFrame);
        // The text is set before the signal is connected, so creating the edit sends no EN_CHANGE
        // and leaves it unmodified. The single-line branch keeps the same order.
        text->setPlainText(initial);
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [hwnd] { OnTextChanged(hwnd); });
        widget = text;
    } else {
        auto* line = new QLineEdit(parentWidget);
        line->setMaxLength(kDefaultLimit);
        line->setFrame(style & WS_BORDER);
        if (style & ES_PASSWORD) line->setEchoMode(QLineEdit::Password);
        if (style & ES_CENTER)
            line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (style & ES_RIGHT)
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->setText(initial);
        QObject::connect(line, &QLineEdit::textChanged, line, [hwnd] { OnTextChanged(hwnd); });
        widget = line;
    }
    widget->setFocusPolicy(Qt::StrongFocus);
    // The record takes ownership of the state; `state` is empty from here on.
    window.control = std::move(state);
    return widget;
}

// Room for `adding` more characters in place of the selection.
bool HasRoom(const EditAccess& edit, const EditState& state, int adding) {
    const QString text = edit.Text();
    auto [anchor, caret] = edit.Selection();
    const int a = QtToWin(text, std::min(anchor, caret));
    const int b = QtToWin(text, std::max(anchor, caret));
    return WinLength(text) - (b - a) + adding <= state.limit;
}

void RefuseTyping(HWND hWnd) {
    MessageBeep(0);
    NotifyParent(hWnd, EN_MAXTEXT);
}

// GetKeyState reports a pressed key in the high bit, which makes the value negative.
bool KeyIsDown(int vk) { return GetKeyState(vk) < 0; }

// Keys that EditProc hands to the widget on WM_KEYDOWN. Keys that produce text, and Backspace, are
// left out because they are handled as WM_CHAR; listing them here too would apply them twice.
bool IsNavigationOrEditingKey(WPARAM vk) {
    switch (vk) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_DELETE:
        case VK_INSERT: return true;
        default: return false;
    }
}

LRESULT HandleChar(HWND hWnd, EditAccess& edit, EditState& state, BYTE ch) {
    QWidget* widget = edit.Widget();
    const DWORD style = EditStyle(hWnd);
    // Ctrl+Enter has been dealt with in WM_KEYDOWN; the character that follows would otherwise add
    // a second line break. The flag is good for one character.
    if ((ch == '\r' || ch == '\n') && state.swallowNewlineChar) {
        state.swallowNewlineChar = false;
        return 0;
    }
    switch (ch) {
        // Backspace skips the HasRoom check, so text can still be deleted when the edit is full.
        case 8: DeliverChar(widget, 8); return 0;
        case 3: edit.Copy(); return 0;
        case 24: edit.Cut(); return 0;
        case 26: edit.Undo(); return 0;
        case 22:
            edit.Paste();
            // The length is checked after the paste, and a paste that goes over the limit is
            // undone as a whole rather than cut to fit.
            if (WinLength(edit.Text()) > state.limit) edit.Undo(), RefuseTyping(hWnd);
            return 0;
        case '\r':
        case '\n':
            if (!edit.Multiline()) return 0;
            // A line break takes two positions: with one left, Enter is refused while a letter
            // still fits.
            if (!HasRoom(edit, state, 2)) return RefuseTyping(hWnd), 0;
            DeliverChar(widget, '\r');
            return 0;
        case '\t':
            if (!edit.Multiline()) return 0;
            break;
        default:
            if (ch < 32) return 0;
            break;
    }
    if (!HasRoom(edit, state, 1)) return RefuseTyping(hWnd), 0;
    // A one-character string, because the case functions work in place on NUL-terminated text.
    char text[2] = {static_cast<char>(ch), 0};
    if (style & ES_UPPERCASE)
        AnsiUpper(text);
    else if (style & ES_LOWERCASE)
        AnsiLower(text);
    DeliverChar(widget, static_cast<BYTE>(text[0]));
    return 0;
}

UINT DialogCode(const EditAccess& edit) {
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!edit.Multiline()) return code;
    // A multi-line edit takes every key except plain Enter, Escape and Tab,
    // which stay with the dialog (Ctrl+Enter makes a new line, Ctrl+Tab a tab).
    if (const MSG* msg = CurrentDialogMessage()) {
        // One comparison serves both messages, since Enter, Escape and Tab have the same values as
        // key codes and as characters (13, 27, 9).
        const bool keyMessage = msg->message == WM_KEYDOWN || msg->message == WM_CHAR;
        const bool ctrl = KeyIsDown(VK_CONTROL);
        const WPARAM key = msg->wParam;
        if (keyMessage && !ctrl && (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB)) return code;
    }
    return code | DLGC_WANTALLKEYS;
}

LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    InControlProc scope;
    Window* w = FindWindowRecord(hWnd);
    auto* state = w ? dynamic_cast<EditState*>(w->control.get()) : nullptr;
    EditAccess edit(w ? w->widget.data() : nullptr);
    // Without a state or a widget there is nothing to act on, so the code below may use both
    // unchecked.
    if (!state || !edit.Valid()) return DefWindowProc(hWnd, message, wParam, lParam);

    // Changes made by a message count as the program's, not the user's.
    auto programmatic = [state](auto&& change) {
        // The old value is restored, not simply cleared: EN_CHANGE is sent during the change, and
        // if the parent answers with another text message, the outer change must still count as
        // the program's.
        const bool before = state->programmatic;
        state->programmatic = true;
        change();
        state->programmatic = before;
    };

    switch (message) {
        case WM_GETDLGCODE: return DialogCode(edit);

        case WM_SETTEXT: {
            LPCSTR text = ParamAs<const char>(lParam);
            programmatic(
                [&] { edit.SetText(ApplyCase(FromWindowsText(text ? text : "", edit.Multiline()), w->style)); });
            // Refreshed here as well, because a widget given the text it already holds may send no
            // change signal. Clearing `modified` comes last, so the new text counts as unmodified.
            w->text = ToWindowsText(edit, false);
            state->modified = false;
            return TRUE;
        }

        case WM_GETTEXT: {
            const std::string text = ToWindowsText(edit, state->fmtLines);
            return CopyToBuffer(text, ParamAs<char>(lParam), static_cast<int>(wParam));
        }

        // Uses the same fmtLines setting as WM_GETTEXT, so that the length agrees with the text
        // delivered.
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(ToWindowsText(edit, state->fmtLines).size());

        case WM_CHAR: state->programmatic = false; return HandleChar(hWnd, edit, *state, LOBYTE(wParam));

        case WM_KEYDOWN:
            if (wParam == VK_RETURN && edit.Multiline() && KeyIsDown(VK_CONTROL)) {
                if (HasRoom(edit, *state, 2))
                    DeliverChar(edit.Widget(), '\r');
                else
                    RefuseTyping(hWnd);
                // Set even when the break was refused; otherwise the following character would
                // beep and notify the parent again.
                state->swallowNewlineChar = true;
                return 0;
            }
            if (IsNavigationOrEditingKey(wParam))
                DeliverKeyDown(edit.Widget(), static_cast<WORD>(wParam), KeyIsDown(VK_SHIFT), KeyIsDown(VK_CONTROL));
            return 0;

        case WM_KEYUP: return 0;

        case EM_GETSEL: {
            const QString text = edit.Text();
            auto [anchor, caret] = edit.Selection();
            // The lower end goes in the low word whatever the direction of the selection: for
            // Windows positions 2 to 5 the low word is 2 and the high word 5.
            return MAKELONG(QtToWin(text, std::min(anchor, caret)), QtToWin(text, std::max(anchor, caret)));
        }

        case EM_SETSEL: {
            const QString text = edit.Text();
            const int length = WinLength(text);
            // Both ends are packed in lParam as signed 16-bit values, so 0xFFFF reads as -1. An
            // end of -1 means the end of the text: 0 and -1 select everything. A start of -1
            // removes the selection and leaves the caret in place.
            int start = static_cast<INT16>(LOWORD(lParam));
            int end = static_cast<INT16>(HIWORD(lParam));
            if (end < 0 || end > length) end = length;
            if (start < 0) {
                const int caret = edit.CaretPosition();
                edit.Select(caret, caret);
                return TRUE;
            }
            start = std::min(start, length);
            edit.Select(WinToQt(text, start), WinToQt(text, end));
            return TRUE;
        }

        case EM_REPLACESEL: {
            LPCSTR text = ParamAs<const char>(lParam);
            QString insert = ApplyCase(FromWindowsText(text ? text : "", edit.Multiline()), w->style);
            const QString current = edit.Text();
            auto [anchor, caret] = edit.Selection();
            const int selected = QtToWin(current, std::max(anchor, caret)) - QtToWin(current, std::min(anchor, caret));
            // What the limit leaves once the selection is gone: limit 10, length 8 and 3 selected
            // give 5. Text that is too long loses characters from its end, and a line break goes
            // as a unit because it is one character here.
            const int room = state->limit - (WinLength(current) - selected);
            while (!insert.isEmpty() && WinLength(insert) > room) insert.chop(1);
            programmatic([&] { edit.ReplaceSelection(insert); });
            return 0;
        }

        case EM_GETLINECOUNT: return static_cast<LRESULT>(edit.Lines().size());

        case EM_LINEINDEX: {
            const auto lines = edit.Lines();
            int line = static_cast<INT16>(wParam);
            // Minus one asks for the line where the selection starts, which EM_LINEFROMCHAR finds.
            if (line < 0) line = static_cast<int>(SendMessage(hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
            if (line >= static_cast<int>(lines.size())) return -1;
            return lines[line].start;
        }

        case EM_LINEFROMCHAR: {
            const auto lines = edit.Lines();
            int pos = static_cast<INT16>(wParam);
            if (pos < 0) {
                const QString text = edit.Text();
                auto [anchor, caret] = edit.Selection();
                pos = QtToWin(text, std::min(anchor, caret));
            }
            for (size_t i = lines.size(); i-- > 0;)
                if (pos >= lines[i].start) return static_cast<LRESULT>(i);
            return 0;
        }

        case EM_LINELENGTH: {
            const auto lines = edit.Lines();
            // wParam is a character position, not a line number, so it is first turned into a
            // line; -1 again stands for the start of the selection.
            const LRESULT index = SendMessage(hWnd, EM_LINEFROMCHAR, wParam, 0);
            return index < static_cast<LRESULT>(lines.size()) ? lines[index].length : 0;
        }

        case EM_GETLINE: {
            // The buffer's first word holds its size; the line is copied
            // without a terminating NUL.
            const auto lines = edit.Lines();
            LPSTR buffer = ParamAs<char>(lParam);
            if (!buffer || wParam >= lines.size()) return 0;
            WORD size = 0;
            // The size must be read before the copy overwrites it. memcpy is used because the
            // buffer need not be aligned for a WORD. With a size of 4, the line "hello" is copied
            // as "hell" and 4 is returned.
            std::memcpy(&size, buffer, sizeof size);
            const QString text = edit.Text();
            const LineSpan& line = lines[wParam];
            const std::string ansi = QStringToAnsi(text.mid(WinToQt(text, line.start), line.length));
            const int count = std::min<int>(static_cast<int>(ansi.size()), size);
            std::memcpy(buffer, ansi.data(), static_cast<size_t>(count));
            return count;
        }

        case EM_LIMITTEXT:
            // The limit is the user's: typing and pasting stop at it (HasRoom),
            // while text the program sets is taken whole, as on Windows.
            state->limit = wParam ? static_cast<int>(wParam) : kLargestLimit;
            // The widget's own maximum is only ever raised, since QLineEdit cuts existing text
            // when it is lowered. After a limit of 20 it stays at 30000 and HasRoom does the
            // refusing.
            if (auto* line = qobject_cast<QLineEdit*>(edit.Widget()))
                line->setMaxLength(std::max(line->maxLength(), state->limit));
            return 0;

        case EM_GETMODIFY: return state->modified ? TRUE : FALSE;

        case EM_SETMODIFY: state->modified = wParam != 0; return 0;

        case EM_FMTLINES: state->fmtLines = wParam != 0; return state->fmtLines;

        case EM_CANUNDO: return edit.CanUndo() ? TRUE : FALSE;

        case EM_UNDO:
            if (!edit.CanUndo()) return FALSE;
            edit.Undo();
            return TRUE;

        case WM_SETFOCUS:
            // Moves the Qt focus only if the widget does not have it yet. The default button is
            // updated before the parent hears EN_SETFOCUS.
            if (!edit.Widget()->hasFocus()) edit.Widget()->setFocus(Qt::OtherFocusReason);
            NoteControlFocus(hWnd, true);
            NotifyParent(hWnd, EN_SETFOCUS);
            return 0;

        case WM_KILLFOCUS:
            NoteControlFocus(hWnd, false);
            NotifyParent(hWnd, EN_KILLFOCUS);
            return 0;

        default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

// Ties the two halves together: CreateEditWidget installs the EditState that EditProc expects to
// find.
void RegisterEditClass() { RegisterBuiltinClass("EDIT", CS_DBLCLKS, EditProc, CreateEditWidget); }

}  // namespace platform
