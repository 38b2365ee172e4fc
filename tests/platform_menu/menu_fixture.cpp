/*
 * Runs a real window with a menu bar for the menu tests and gives them ways to act on it and to
 * observe the outcome. Input helpers send Qt events to a widget and then pump the message loop, so
 * the window procedure has handled the results by the time they return. That procedure writes
 * selected messages to one log shared by all tests, which they filter by message and clear between
 * steps. The bar widget is looked up afresh on each call, because changing the menu can take it
 * away.
 */
#include "menu_fixture.h"

#include "platform/gdi/colors.h"
#include "platform/menu/menu_bar.h"
#include "platform/menu/menu_session.h"
#include "platform/resource/resource_types.h"
#include "platform/window/window_record.h"

#include <QApplication>
#include <QTest>

namespace menutest {
namespace {

using platform::res::AccelDef;
using platform::res::AccelTableDef;
using platform::res::MenuDef;
using platform::res::MenuItemDef;

// The tree is written flat: the last number is the depth, and a popup owns the deeper entries that
// follow it. Recent at depth 1 thus holds One at depth 2, and Exit, back at depth 1, belongs to
// File again. Moving a depth 0 entry shifts the bar positions that the tests use.
const MenuItemDef kTestMenuItems[] = {
    {"&File", 0, MF_POPUP, 0},
    {"&New", kNew, 0, 1},
    {"&Open...\tCtrl+O", kOpen, MF_GRAYED, 1},
    {"", 0, MF_SEPARATOR, 1},
    {"&Recent", 0, MF_POPUP, 1},
    {"&One", kOne, 0, 2},
    {"E&xit", kExit, MF_CHECKED, 1},
    {"&Edit", 0, MF_POPUP, 0},
    {"&Undo\tAlt+BkSp", kUndo, 0, 1},
    {"Cu&t\tShift+Del", kCut, 0, 1},
    {"&Copy\tCtrl+Ins", kCopy, 0, 1},
    {"&Paste\tShift+Ins", kPaste, 0, 1},
    {"&Rectangle", kRectangle, 0, 0},
    {"&Grayed", kGrayed, MF_GRAYED, 0},
    {"\b&Help", kHelp, 0, 0},
};

// The first item has to stay a plain command, since a test clicks position 0 and expects its id at
// once.
const MenuItemDef kOtherMenuItems[] = {
    {"&Ok", kOk, 0, 0},
    {"Cance&l", kCancel, 0, 0},
    {"\b&Help", kHelp, 0, 0},
};

const MenuDef kMenus[] = {
    {"TestMenu", 0, kTestMenuItems, std::size(kTestMenuItems)},
    {"OtherMenu", 0, kOtherMenuItems, std::size(kOtherMenuItems)},
};

// Rows with FVIRTKEY match a key code, the quote row matches a typed character. The two VK_INSERT
// rows differ only in their modifier.
const AccelDef kKeys[] = {
    {VK_BACK, kUndo, FVIRTKEY},
    {VK_DELETE, kCut, FVIRTKEY},
    {VK_INSERT, kCopy, FVIRTKEY | FCONTROL},
    {VK_INSERT, kPaste, FVIRTKEY | FSHIFT},
    {'"', kQuote, 0},
    {VK_F2, kQuiet, FVIRTKEY | FNOINVERT},
};

const AccelTableDef kAccelerators[] = {{"Keys", 0, kKeys, std::size(kKeys)}};

// Pointers and counts go in pairs by position; a null pointer with 0 stands for a kind of resource
// that these tests do not have.
const platform::res::ResourceBundle kBundle = {
    kMenus, std::size(kMenus), kAccelerators, std::size(kAccelerators), nullptr, 0, nullptr, 0, nullptr, 0,
};

// The list outlives each test, which is why SetUp ends by clearing it.
std::vector<LoggedMessage>& Log() {
    static std::vector<LoggedMessage> log;
    return log;
}

LRESULT TestWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            // As the program does: its own entry at the end of the system menu.
            HMENU system = GetSystemMenu(hWnd, FALSE);
            AppendMenu(system, MF_SEPARATOR, 0, nullptr);
            AppendMenu(system, MF_STRING, kAbout, "A&bout...");
            return 0;
        }
        // The position does not say at which level a popup stands. The check works because the one
        // nested popup, Recent, is at 3 while Edit is at 1.
        case WM_INITMENUPOPUP:
            // The Edit drop-down is set up when it opens: Cut is not available.
            if (HIWORD(lParam) == 0 && LOWORD(lParam) == kEditPos)
                EnableMenuItem(static_cast<HMENU>(wParam), kCut, MF_GRAYED);
            // Cut is grayed first, then the message is logged like the others.
            [[fallthrough]];
        case WM_COMMAND:
        case WM_SYSCOMMAND:
        case WM_INITMENU:
        case WM_SIZE:
        case WM_KEYDOWN:
            Log().push_back({message, wParam, lParam});
            // Stopping here keeps DefWindowProc from carrying out the system command; it is only
            // recorded.
            if (message == WM_SYSCOMMAND) return 0;
            break;
        default: break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

}  // namespace

void MenuWindowTest::SetUp() {
    // The bundle goes in before the class and window that name TestMenu, so that the name can be
    // found.
    platform::res::UseResourceBundle(&kBundle);
    WNDCLASS wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = platform::ProgramInstance();
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = "TestMenu";
    wc.lpszClassName = "MenuTest";
    ASSERT_TRUE(RegisterClass(&wc));
    m_hwnd = CreateWindow("MenuTest", "Menu test", WS_OVERLAPPEDWINDOW, 10, 10, 640, 400, 0, 0,
                          platform::ProgramInstance(), nullptr);
    ASSERT_NE(m_hwnd, 0);
    ShowWindow(m_hwnd, SW_SHOWNORMAL);
    UpdateWindow(m_hwnd);
    Pump();
    // Messages from creating and showing the window, such as WM_SIZE, must not count in a test.
    ClearLog();
}

// The session ends while its window still exists, and the window goes before its class, which
// cannot be unregistered while in use. This also runs after a failed SetUp, hence the IsWindow
// check.
void MenuWindowTest::TearDown() {
    platform::MenuSession::Instance().End();
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
    Pump();
    UnregisterClass("MenuTest", platform::ProgramInstance());
    platform::res::UseResourceBundle(nullptr);
}

void MenuWindowTest::Pump() {
    MSG msg;
    // Three empty passes in a row are needed to stop, because Qt events may post new messages;
    // each message found starts the count again.
    for (int idle = 0; idle < 3;) {
        QApplication::processEvents();
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            ++idle;
            continue;
        }
        idle = 0;
        // A quit message is dropped, so it does not cut the pumping short.
        if (msg.message == WM_QUIT) continue;
        // A message taken as an accelerator must not be dispatched too, or the key would act
        // twice.
        if (m_accelerators && TranslateAccelerator(m_hwnd, m_accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

namespace {

// The widget that receives keys: an open drop-down, else the window's client.
QWidget* KeyTarget(HWND hwnd) {
    // An open popup comes first because Qt gives it the keyboard.
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    platform::Window* window = platform::FindWindowRecord(hwnd);
    return window ? window->clientWidget.data() : nullptr;
}

}  // namespace

// Each half finds its target anew, so a press that opens a drop-down is released into that
// drop-down.
void MenuWindowTest::Key(int qtKey, Qt::KeyboardModifiers modifiers) {
    KeyDown(qtKey, modifiers);
    KeyUp(qtKey, modifiers);
}

void MenuWindowTest::KeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    QWidget* target = KeyTarget(m_hwnd);
    ASSERT_NE(target, nullptr);
    QTest::keyPress(target, static_cast<Qt::Key>(qtKey), modifiers);
    Pump();
}

void MenuWindowTest::KeyUp(int qtKey, Qt::KeyboardModifiers modifiers) {
    QWidget* target = KeyTarget(m_hwnd);
    ASSERT_NE(target, nullptr);
    QTest::keyRelease(target, static_cast<Qt::Key>(qtKey), modifiers);
    Pump();
}

void MenuWindowTest::ClickBar(int position) {
    QWidget* bar = Bar();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, BarItemRect(position).center());
    Pump();
}

// Returns copies, so a result stays valid after ClearLog.
std::vector<LoggedMessage> MenuWindowTest::Logged(UINT message) const {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : Log()) {
        if (m.message == message) out.push_back(m);
    }
    return out;
}

void MenuWindowTest::ClearLog() { Log().clear(); }

QWidget* MenuWindowTest::Bar() const { return platform::MenuBarWidget::Of(m_hwnd); }

QRect MenuWindowTest::BarItemRect(int position) const {
    auto* bar = platform::MenuBarWidget::Of(m_hwnd);
    return bar ? bar->ItemRect(position) : QRect();
}

double MenuWindowTest::HighlightShare(int position) const {
    QWidget* bar = Bar();
    if (!bar) return 0;
    const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Clipping to the image keeps pixel() within bounds.
    const QRect rect = BarItemRect(position).intersected(image.rect());
    const QRgb highlight = platform::ToRgb(GetSysColor(COLOR_HIGHLIGHT));
    int hits = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        // Only exact matches count, each adding 1: 480 hits in an item of 40 by 20 give 0.6.
        for (int x = rect.left(); x <= rect.right(); ++x) hits += image.pixel(x, y) == highlight;
    }
    // An empty rectangle gives 0 instead of a division by zero.
    return rect.isEmpty() ? 0 : double(hits) / (rect.width() * rect.height());
}

QMenu* MenuWindowTest::OpenDropDown() const {
    QMenu* menu = platform::MenuSession::Instance().DropDown();
    // A menu that the session still holds but that is hidden counts as closed.
    return menu && menu->isVisible() ? menu : nullptr;
}

QAction* MenuWindowTest::ActionNamed(QMenu* menu, const char* text) const {
    if (!menu) return nullptr;
    for (QAction* action : menu->actions()) {
        // The whole label must match, with its ampersand and any tab and key name; submenus are
        // not searched.
        if (action->text() == QString::fromLatin1(text)) return action;
    }
    return nullptr;
}

}  // namespace menutest
