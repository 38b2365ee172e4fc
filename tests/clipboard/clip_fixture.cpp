/*
 * Drives the program in-process for the clipboard tests: commands, keys and mouse drags go in
 * through its main window, and the menu state, the clipboard blocks and the chart are read back.
 * The helpers work on the window of the current program run, so they belong inside a step given to
 * run.Then. Input helpers drain the message queue before they return, so a test can check the
 * result on its next line. Blocks put on the clipboard by hand may also be saved as a seed for the
 * fuzzer.
 */
#include "tests/clipboard/clip_fixture.h"

#include "clipboard/clipboard.h"
#include "edit/edit.h"
#include "platform/harness/input.h"
#include "platform/menu/menu_bar.h"
#include "platform/menu/menu_session.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/support/chart_access.h"
#include "tests/support/chart_objects.h"
#include "tests/support/fuzz_seeds.h"
#include "tests/support/mouse_drag.h"
#include "tests/support/printer_profile.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace cliptest {

void ClipTest::SetUp() {
    ScriptedTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before the folder is used.
    if (HasFatalFailure()) return;
    folder.WriteWinIni(testsupport::PdfPrinterProfile((dir / "out.pdf").string(), (dir / "out.plt").string()));
}

void ClipTest::Command(WORD id) {
    // Goes straight to the window procedure, so the command runs even where its menu item is
    // grayed.
    SendMessage(Main(), WM_COMMAND, id, 0);
    harness::DrainMessages();
}

// Runs what is queued as the program's own loop does, accelerators first.
static void DrainWithAccelerators() {
    MSG msg;
    // The limit ends the loop even if each message handled posts another.
    for (int round = 0; round < 1000; ++round) {
        // Qt events go first, since handling them may queue messages for the program.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) return;
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has taken WM_QUIT off the queue; posting it again with the same exit code
            // lets the program's own loop still end on it.
            PostQuitMessage((int)msg.wParam);
            return;
        }
        if (TranslateAccelerator(harness::ProgramRun::MainWindow(), hAccel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The drain that knows the accelerators comes first, so that a key such as Delete can turn into
// its command.
void ClipTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    harness::KeyClick(Main(), key, modifiers);
    DrainWithAccelerators();
    harness::DrainMessages();
}

// Grid y falls going down the chart: top -2 and bottom -5 make a box three units high. An object
// of class TEXT gets type 0 whatever byType says.
INT16 ClipTest::AddShape(int left, int top, int right, int bottom, const char* text, BYTE byClass, BYTE byStyle,
                         BYTE byTextMag, BYTE byType) {
    OBJECT object = testsupport::ShapeRecord(left, top, right, bottom, byClass, byClass == TEXT ? 0 : byType, byStyle);
    object.byPenWidth = 1;
    object.byFillPenWidth = 3;
    object.byTextMag = byTextMag;
    return testsupport::AddToChart(Main(), object, text);
}

INT16 ClipTest::AddLine(int x1, int y1, int x2, int y2) {
    OBJECT object = testsupport::LineRecord(x1, y1, x2, y2, 14);
    object.byPenWidth = 1;
    object.byFillPenWidth = 3;
    // The bounds must be set before the object enters the chart. They reach one unit past the
    // ends: a line from 20 to 30 at y -30 covers 19 to 31 and -29 to -31.
    testsupport::SetRectAroundEnds(&object, 1);
    return testsupport::AddToChart(Main(), object);
}

POINT ClipTest::ClientPointOfGrid(int x, int y) { return testsupport::GridToClient(Main(), x, y); }

void ClipTest::DrawWrap(int left, int top, int right, int bottom) {
    // Wrap mode has to be on before the drag, or the mouse would act for another command.
    Command(IDM_WRAP);
    testsupport::DragThroughMiddle(Main(), ClientPointOfGrid(left, top), ClientPointOfGrid(right, bottom));
}

std::map<WORD, bool> ClipTest::EditMenu() {
    std::map<WORD, bool> enabled;
    auto* bar = platform::MenuBarWidget::Of(Main());
    EXPECT_NE(bar, nullptr);
    // ASSERT_ macros need a void function, so this one records the failure and returns the map as
    // it stands.
    if (!bar) return enabled;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->ItemRect(POS_EDIT).center());
    harness::DrainMessages();
    QMenu* menu = platform::MenuSession::Instance().DropDown();
    EXPECT_TRUE(menu && menu->isVisible()) << "the Edit menu did not open";
    if (!menu) return enabled;
    const struct {
        WORD id;
        const char* text;
    } items[] = {{IDM_CLIPUNDO, "Clipboard &Undo"},  {IDM_CLIPCUT, "Clipboard Cu&t"},
                 {IDM_CLIPCOPY, "Clipboard &Copy"},  {IDM_CLIPPASTE, "Clipboard &Paste"},
                 {IDM_COPYSCREEN, "Copy Screen to"}, {IDM_COPYWRAP, "Copy Wrap to"}};
    // Items are found by the start of their text, so anything after it, such as a key name, does
    // not matter. One that is not found reads as disabled.
    for (const auto& item : items) {
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QString::fromLatin1(item.text))) enabled[item.id] = action->isEnabled();
        // The drop-down shows the menu's own state.
        UINT state = GetMenuState(GetMenu(Main()), item.id, MF_BYCOMMAND);
        EXPECT_EQ(enabled[item.id], !(state & MF_GRAYED)) << item.text;
    }
    // Escape closes the drop-down, a second one leaves the bar.
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    harness::DrainMessages();
    if (platform::MenuSession::Instance().Active()) Key(Qt::Key_Escape);
    EXPECT_FALSE(platform::MenuSession::Instance().Active()) << "the Edit menu did not close";
    return enabled;
}

std::string ClipTest::ClipBlock(UINT uFormat) {
    std::string bytes;
    if (!OpenClipboard(Main())) {
        // Fails the test, so that the empty result is not taken for an absent format.
        ADD_FAILURE() << "the clipboard does not open";
        return bytes;
    }
    HANDLE h = GetClipboardData(uFormat);
    if (h) {
        const char* p = (const char*)GlobalLock(h);
        // Copied before the clipboard closes, because the handle belongs to the clipboard and may
        // not be used afterwards.
        if (p) bytes.assign(p, GlobalSize(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return bytes;
}

void ClipTest::PutClipBlocks(const std::map<UINT, std::string>& blocks) {
    ASSERT_TRUE(OpenClipboard(Main()));
    // Also makes the main window the clipboard's owner, which SetClipboardData needs.
    EmptyClipboard();
    for (const auto& [uFormat, bytes] : blocks) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!h) continue;  // an empty block, where the heap gives none
        char* p = (char*)GlobalLock(h);
        if (!bytes.empty()) memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(h);
        // The clipboard now owns the block, so it is not freed here.
        EXPECT_NE(SetClipboardData(uFormat, h), 0);
    }
    CloseClipboard();
    // The blocks as clipboard_fuzzer takes them: the header, the objects
    // block's length (formats left out in the high bits), the objects, the text.
    auto block = [&](UINT uFormat) { return blocks.count(uFormat) ? blocks.at(uFormat) : std::string(); };
    const std::string header = block(wHeaderFormat).substr(0, sizeof(HEADER)), objects = block(wObjectsFormat);
    // The length has 13 bits, hence less than 0x2000; the three bits above it mark formats left
    // out.
    if (header.size() == sizeof(HEADER) && objects.size() < 0x2000) {
        unsigned leaveOut = (blocks.count(wHeaderFormat) ? 0 : 1) | (blocks.count(wObjectsFormat) ? 0 : 2) |
                            (blocks.count(wDataFormat) ? 0 : 4);
        std::string seed = header;
        seed += (char)(objects.size() & 0xFF);
        // 56 bytes of objects with every format present give 0x38 and 0x00; without the text the
        // mark is 4 and the second byte becomes 0x80.
        seed += (char)((objects.size() >> 8) | (leaveOut << 5));
        testsupport::SaveFuzzSeed(seed + objects + block(wDataFormat));
    }
}

std::string ClipTest::ChartText(int iSlot) { return testsupport::ChartText(iSlot); }
OBJECT ClipTest::ChartObject(int iSlot) { return testsupport::ChartObject(iSlot); }

}  // namespace cliptest
