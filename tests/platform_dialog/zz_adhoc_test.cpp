/*
 * Opens a dialog, prints the class, text, style and geometry of its child controls, then fills the
 * list, checks a radio button and saves a picture of the result. Nothing is compared: the output
 * is for reading by eye.
 */
#include "dialog_fixture.h"
#include "platform/resource/resource_types.h"
#include "platform/window/window_record.h"
#include <QWidget>
#include <QImage>
#include "platform/window/pointer_params.h"
using namespace dlgtest;
TEST_F(DialogTest, AdhocAbout) {
    int r = RunDialog("TESTBOX", [](HWND hDlg) {
        for (HWND c : platform::FindWindowRecord(hDlg)->children) {
            auto* w = platform::FindWindowRecord(c);
            printf("child %s '%s' style %x geom %d,%d %dx%d\n", w->cls->name.c_str(), w->text.c_str(), w->style,
                   w->widget->x(), w->widget->y(), w->widget->width(), w->widget->height());
        }
        QWidget* top = platform::FindWindowRecord(hDlg)->widget;
        top->grab().save("/tmp/dlgcheck/about.png");
        for (const char* s : {"pear", "apple", "fig"}) SendDlgItemMessage(hDlg, kList, LB_ADDSTRING, 0, platform::PointerToParam(s));
        CheckRadioButton(hDlg, kRadioA, kRadioC, kRadioB);
        // Handles the messages already queued, so that the next picture is taken after them.
        MSG m; while (PeekMessage(&m,0,0,0,PM_REMOVE)) DispatchMessage(&m);
        top->grab().save("/tmp/dlgcheck/about.png");
        PostMessage(hDlg, WM_KEYDOWN, VK_RETURN, 0);
    });
    printf("result %d\n", r);
}
