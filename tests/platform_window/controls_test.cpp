// What other units build on: built-in classes with Qt widgets, keys handed
// back to a control, the frame's menu bar, start-up hooks, pointer parameters.
#include "platform/harness/input.h"
#include "platform/window/key_delivery.h"
#include "platform/window/pointer_params.h"
#include "platform/window/system.h"
#include "platform/window/window_record.h"
#include "window_fixture.h"

#include <QLineEdit>

namespace {

// A minimal edit control: keys that reach its class procedure go to the
// QLineEdit, as the real controls do.
LRESULT LineEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    platform::Window* w = platform::FindWindowRecord(hWnd);
    if (message == WM_CHAR) {
        platform::DeliverChar(w->widget, static_cast<BYTE>(wParam));
        return 0;
    }
    if (message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_HOME)) {
        platform::DeliverKeyDown(w->widget, wParam, GetKeyState(VK_SHIFT) < 0, false);
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

void RegisterLineEdit() {
    platform::RegisterBuiltinClass("TESTEDIT", 0, LineEditProc,
                                   [](platform::Window&, QWidget* parent) { return new QLineEdit(parent); });
}
platform::SystemStartup g_registerLineEdit(RegisterLineEdit);

FARPROC g_editProc = nullptr;
LRESULT NoTabsProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CHAR && w == 'x') return 0;  // swallowed
    return CallWindowProc(g_editProc, h, m, w, l);
}

QString EditText(HWND edit) { return static_cast<QLineEdit*>(harness::OuterWidget(edit))->text(); }

}  // namespace

TEST_F(WindowTest, StartUpHooksRegisterBuiltinClassesBeforeUse) {
    WNDCLASS info{};
    ASSERT_TRUE(GetClassInfo(0, "testedit", &info));
    EXPECT_EQ(info.lpfnWndProc, LineEditProc);
}

TEST_F(WindowTest, KeysReachAQtControlOnlyThroughItsProcedure) {
    HWND top = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = CreateWindow("TESTEDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, top, (HMENU)10, 0, nullptr);
    ASSERT_NE(edit, 0);
    SetFocus(edit);
    harness::TypeText(edit, "abc");
    EXPECT_EQ(EditText(edit), "");  // queued, not typed yet
    DispatchAll();
    EXPECT_EQ(EditText(edit), "abc");
    harness::KeyClick(edit, Qt::Key_Home);
    harness::TypeText(edit, QString::fromUtf8("é"));  // a character of code page 1252 arrives as itself
    DispatchAll();
    EXPECT_EQ(EditText(edit), QString::fromUtf8("éabc"));

    FARPROC sub = MakeProcInstance(reinterpret_cast<FARPROC>(NoTabsProc), 0);
    g_editProc = LongToProc(SetWindowLong(edit, GWL_WNDPROC, ProcToLong(sub)));
    harness::TypeText(edit, "xyx");
    DispatchAll();
    EXPECT_EQ(EditText(edit), QString::fromUtf8("éyabc"));
}

TEST_F(WindowTest, AMenuBarWidgetTakesItsHeightFromTheClientArea) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    RECT before;
    GetClientRect(hwnd, &before);
    auto* bar = new QWidget;
    bar->setFixedHeight(22);
    ClearLog();
    platform::SetFrameMenuWidget(*platform::FindWindowRecord(hwnd), bar);
    RECT after;
    GetClientRect(hwnd, &after);
    EXPECT_EQ(after.bottom, before.bottom - 22);
    ASSERT_EQ(Messages(WM_SIZE).size(), 1u);
    EXPECT_EQ(HIWORD(Messages(WM_SIZE)[0].lParam), after.bottom);
    EXPECT_EQ(bar->geometry().top(), 0);

    // A dialog-style client size request counts the bar outside the client.
    platform::SetClientSize(*platform::FindWindowRecord(hwnd), QSize(150, 90));
    GetClientRect(hwnd, &after);
    EXPECT_EQ(after.right, 150);
    EXPECT_EQ(after.bottom, 90);
}

TEST_F(WindowTest, PointerParametersStandForTheirPointer) {
    static char small[] = "static";  // may be below 2 GB or not; both must work
    std::string onHeap = "heap";
    char onStack[8] = "stack";
    for (void* p : {static_cast<void*>(small), static_cast<void*>(onHeap.data()), static_cast<void*>(onStack)}) {
        LPARAM l = platform::PointerToParam(p);
        EXPECT_EQ(platform::ParamToPointer(l), p);
    }
    EXPECT_EQ(platform::PointerToParam(nullptr), 0);
    EXPECT_EQ(platform::ParamToPointer(0), nullptr);
}
