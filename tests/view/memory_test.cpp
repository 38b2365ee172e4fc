// The Available Memory window and the about box through the real program:
// the window shows at once, follows the one-second timer (on a clock the
// test moves), goes at the timer's next tick after the option is turned off, and turns itself off when no timer can be
// had.
#include "model/toggles.h"
#include "platform/harness/clock.h"
#include "platform/harness/dialog_script.h"
#include "platform/harness/input.h"
#include "platform/window/timers.h"
#include "platform/window/window_record.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/support/ink.h"
#include "tests/view/view_fixture.h"

#include <QImage>
#include <QWidget>
#include <chrono>

namespace viewtest {
namespace {

using namespace std::chrono_literals;
using MemoryTest = ViewTest;

// Matched against the whole box text, and also the key for counting how often the notice appeared.
const char szRealMode[] = "The available memory listed when running Windows 3.0 is only correct in real mode.";
const char szNoTimer[] =
    "All the timers are being used so the display of the available memory will not function correctly. It will "
    "not be displayed.";

// The menu state packs several flags into one value, so the mask picks out the check mark and
// ignores the rest.
bool MemoryChecked(HWND hWnd) { return (GetMenuState(GetMenu(hWnd), IDM_MEMORY, MF_BYCOMMAND) & MF_CHECKED) != 0; }

// The black text on the window's background colour is darker than this.
constexpr int kTextGray = 40;

// Paints pending changes first, then finds the box around the dark pixels and compares its
// margins. QRect's right and bottom are inclusive, so ink is centred when left + right equals the
// width minus 1: in a 64-pixel client area, ink from 10 to 53 gives 63. A failed ASSERT here
// leaves only this helper, and the calling step goes on.
void ExpectCentred(HWND hMem) {
    UpdateWindow(hMem);
    QImage image = harness::SurfaceImage(hMem);
    RECT rc;
    GetClientRect(hMem, &rc);
    QRect ink = testsupport::InkBox(image.copy(0, 0, rc.right, rc.bottom), kTextGray);
    ASSERT_FALSE(ink.isEmpty()) << "the figure is drawn";
    EXPECT_GT(ink.left(), 0) << "the figure fits";
    EXPECT_LT(ink.right(), rc.right - 1) << "the figure fits";
    // The tolerance applies to the sum of both edges, so 3 allows the figure to sit about one and
    // a half pixels off centre.
    EXPECT_NEAR(ink.left() + ink.right(), rc.right - 1, 3) << "centred across";
    EXPECT_NEAR(ink.top() + ink.bottom(), rc.bottom - 1, 4) << "centred down";
}

// The system's clock moves only when a test says (no real second passes).
TEST_F(MemoryTest, TurningItOnShowsTheWindowAtOnceAndTheFigureAfterASecond) {
    harness::ManualClock clock;
    // These outlive the single steps: the first step fills them in, and the last one compares
    // against them. The steps capture them by reference, so Run has to finish before this scope
    // ends.
    HWND hMem = 0;
    int firstWidth = 0;
    run.Then([&] {
           Command(IDM_MEMORY);
           ASSERT_EQ(boxes.size(), 1u);
           EXPECT_EQ(boxes[0].text, szRealMode);
           EXPECT_EQ(boxes[0].caption, "Orvane");
           EXPECT_EQ(bShowMemory, 1);
           EXPECT_TRUE(MemoryChecked(Main()));

           hMem = hMemoryWnd;
           ASSERT_TRUE(IsWindow(hMem));
           EXPECT_TRUE(IsWindowVisible(hMem));
           EXPECT_EQ(GetParent(hMem), Main());
           EXPECT_EQ(GetDlgCtrlID(hMem), 1);
           RECT rcMem;
           GetWindowRect(hMem, &rcMem);
           POINT corner = {0, 0};
           ClientToScreen(Main(), &corner);
           EXPECT_EQ(rcMem.left, corner.x);
           EXPECT_EQ(rcMem.top, corner.y);
           // Wide enough for the longest figure, "4194303K" (checked below).
           EXPECT_GE(rcMem.right - rcMem.left, 8 * xSysFontChar);
           EXPECT_EQ(rcMem.bottom - rcMem.top, ySysFontLine);
           // With no measurement yet the window draws "0K", and its ink width is kept below as the
           // baseline for the later, longer figure.
           EXPECT_EQ(dwFreeKB, 0u) << "the last value, none measured yet";
           ExpectCentred(hMem);
           firstWidth = testsupport::InkBox(harness::SurfaceImage(hMem), kTextGray).width();
           // Stops one millisecond short of the timer's period; the next step adds the last one to
           // make exactly 1000.
           clock.Advance(999ms);
       })
        .Then([&] {
            // Any tick already due would be delivered here, so a zero afterwards shows that 999 ms
            // was not enough.
            harness::DrainMessages();
            EXPECT_EQ(dwFreeKB, 0u) << "nothing measured before the second is up";
            clock.Advance(1ms);
        })
        .WaitUntil([] { return dwFreeKB != 0; }, 1500ms, "the first measurement")
        .Then([&] {
            // The same handle as before the tick: the window is updated, not replaced.
            EXPECT_EQ(hMemoryWnd, hMem);
            EXPECT_EQ(dwShownKB, dwFreeKB);
            // The figure is the real one, not the low 16 bits of it.
            EXPECT_GT(dwFreeKB, 65535u);
            // The shift turns bytes into kilobytes, for example 8388608 into 8192. Free memory
            // changes between the program's reading and this one, hence the 20 percent margin.
            DWORD expected = GlobalCompact(0) >> 10;
            EXPECT_NEAR((double)dwFreeKB, (double)expected, expected * 0.2);
            ExpectCentred(hMem);
            harness::SavePng(harness::SurfaceImage(hMem), "memory_window");
            EXPECT_GT(testsupport::InkBox(harness::SurfaceImage(hMem), kTextGray).width(), firstWidth)
                << "\"0K\" became a longer figure";
        });
    run.Run();
}

TEST_F(MemoryTest, TurningItOffRemovesTheCheckAtOnceAndTheWindowAtTheNextTick) {
    harness::ManualClock clock;
    HWND hMem = 0;
    run.Then([&] {
           Command(IDM_MEMORY);
           // The handle is kept because hMemoryWnd is back to 0 once the window has closed.
           hMem = hMemoryWnd;
           ASSERT_TRUE(IsWindow(hMem));
           // Moves to 100 ms into the period, so the option is turned off between two ticks; the
           // 900 ms added later complete the second.
           clock.Advance(100ms);
       })
        .Then([&] {
            // The same command toggles the option, so this second one turns it off.
            Command(IDM_MEMORY);
            EXPECT_EQ(bShowMemory, 0);
            EXPECT_FALSE(MemoryChecked(Main()));
            EXPECT_TRUE(IsWindow(hMem)) << "the window goes at its next tick";
            // The Special menu's check marks follow the flag when it drops down.
            SendMessage(Main(), WM_INITMENUPOPUP, GetSubMenu(GetMenu(Main()), POS_SPECIAL), MAKELONG(POS_SPECIAL, 0));
            EXPECT_FALSE(MemoryChecked(Main()));
            // The clock still stands at 100 ms, so handling everything queued must not bring the
            // tick that closes the window.
            harness::DrainMessages();
            EXPECT_TRUE(IsWindow(hMem)) << "still there until the tick";
            clock.Advance(900ms);
        })
        .WaitUntil([&] { return !IsWindow(hMem); }, 1500ms, "the memory window to close")
        .Then([&] {
            EXPECT_EQ(hMemoryWnd, 0);
            EXPECT_EQ(CountBoxes(szRealMode), 1) << "the notice comes only when turning it on";
        });
    run.Run();
}

TEST_F(MemoryTest, WithoutATimerTheWarningIsShownAndTheOptionTurnsItselfOff) {
    run.Then([&] {
        // Only one timer request is made to fail, which lets the second command below get its
        // timer.
        platform::FailNextTimers(1);
        Command(IDM_MEMORY);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, szRealMode);
        EXPECT_EQ(boxes[1].text, szNoTimer);
        EXPECT_EQ(boxes[1].caption, "Orvane");
        // The type also carries the button choice, so only the icon bits are compared.
        EXPECT_EQ(boxes[1].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
        EXPECT_EQ(bShowMemory, 0);
        EXPECT_FALSE(MemoryChecked(Main()));
        // The flag and the check mark are already off when the command returns; the window is
        // looked at only after the queued messages have run.
        harness::DrainMessages();
        EXPECT_EQ(hMemoryWnd, 0) << "the window closed itself";

        // The option works again afterwards.
        Command(IDM_MEMORY);
        EXPECT_EQ(bShowMemory, 1);
        EXPECT_TRUE(IsWindow(hMemoryWnd));
    });
    run.Run();
}

// The texts and styles of a dialog's controls.
struct Control {
    int id;
    std::string text;
    LONG style;
};

// The search covers all nested widgets, so those without a window handle, the dialog itself and
// anything not directly parented to it are skipped.
std::vector<Control> Controls(HWND hDlg) {
    std::vector<Control> result;
    for (QWidget* widget : harness::OuterWidget(hDlg)->findChildren<QWidget*>()) {
        HWND hCtl = platform::WindowFromWidget(widget);
        if (!hCtl || hCtl == hDlg || GetParent(hCtl) != hDlg) continue;
        char text[100] = "";
        GetWindowText(hCtl, text, sizeof(text));
        // The cast makes an id of 65535 come out as -1.
        result.push_back({(INT16)GetDlgCtrlID(hCtl), text, GetWindowLong(hCtl, GWL_STYLE)});
    }
    return result;
}

TEST_F(MemoryTest, TheAboutBoxOpensFromTheFileMenuAndTheSystemMenu) {
    struct Case {
        UINT message;
        WPARAM wParam;
    } cases[] = {{WM_COMMAND, IDM_ABOUT}, {WM_SYSCOMMAND, IDM_SYSABOUT}};
    harness::DialogScript script;
    // One scripted answer is queued for each of the two openings, before the program runs.
    for (int i = 0; i < 2; ++i) {
        script.On("ABOUTBOX")
            .Do([&](HWND hDlg) {
                char title[80] = "";
                GetWindowText(hDlg, title, sizeof(title));
                EXPECT_STREQ(title, "About Orvane");
                // The size is given in dialog units and converted with the dialog's own font, so
                // the check holds for any font; one pixel is left for rounding.
                RECT rcUnits = {0, 0, 188, 120};
                MapDialogRect(hDlg, &rcUnits);
                RECT rcClient;
                GetClientRect(hDlg, &rcClient);
                EXPECT_NEAR(rcClient.right, rcUnits.right, 1);
                EXPECT_NEAR(rcClient.bottom, rcUnits.bottom, 1);

                std::vector<std::string> texts;
                bool icon = false;
                for (const auto& c : Controls(hDlg)) {
                    texts.push_back(c.text);
                    // The low four bits of a static control's style hold its kind, the other bits
                    // being separate flags.
                    icon |= (c.style & 0x0F) == SS_ICON;
                }
                auto has = [&](const std::string& t) {
                    return std::find(texts.begin(), texts.end(), t) != texts.end();
                };
                EXPECT_TRUE(has("Orvane"));
                EXPECT_TRUE(has("Version 1.0   Revision 15"));
                EXPECT_TRUE(has("Supports Windows Versions 2.03 through 3.00"));
                EXPECT_TRUE(icon) << "the icon";
                HWND hOk = GetDlgItem(hDlg, IDOK);
                ASSERT_TRUE(hOk);
                GetWindowText(hOk, title, sizeof(title));
                EXPECT_STREQ(title, "Ok");
                EXPECT_EQ(GetWindowLong(hOk, GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
            })
            .Click(IDOK);
    }
    run.Then([&] {
        for (const auto& c : cases) {
            // SendMessage returns only after the modal box has closed, so one answer fewer pending
            // means that this very message opened it.
            size_t pending = script.Pending();
            SendMessage(Main(), c.message, c.wParam, 0);
            EXPECT_EQ(script.Pending(), pending - 1) << "the box opened and Ok closed it";
        }
        EXPECT_EQ(script.Opened().size(), 2u);
        // A modal box disables its owner while open, so the main window must accept input again
        // afterwards.
        EXPECT_TRUE(IsWindowEnabled(Main()));
    });
    run.Run();
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace viewtest
