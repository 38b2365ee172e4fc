// A top-level test window with a menu bar loaded from a resource bundle of
// the tests' own, a procedure that logs the menu messages, and helpers that
// let the message loop run and read the bar's pixels.
#pragma once

#include "platform/core/handles.h"
#include "platform/win16.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QMenu>
#include <QRect>
#include <functional>
#include <vector>

namespace menutest {

// Command ids of the test menus.
enum : WORD {
    kNew = 101,
    kOpen = 102,  // grayed
    kExit = 103,  // checked
    kOne = 111,   // in the nested popup File > Recent
    kUndo = 201,
    kCut = 202,
    kCopy = 203,
    kPaste = 204,
    kQuote = 205,  // a character accelerator
    kQuiet = 206,  // an FNOINVERT accelerator
    kRectangle = 301,
    kGrayed = 302,
    kHelp = 399,
    kOk = 401,
    kCancel = 402,
    kAbout = 0xF200,
};

// Bar positions of "TestMenu".
enum : int { kFilePos = 0, kEditPos = 1, kRectanglePos = 2, kGrayedPos = 3, kHelpPos = 4 };

struct LoggedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets the queue and Qt run until nothing is left to do; messages pass
    // TranslateAccelerator first when `m_accelerators` is set.
    void Pump();
    // Key presses as the keyboard makes them (Qt events into the window).
    void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void KeyDown(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void KeyUp(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void ClickBar(int position);

    // The logged messages of one kind, in order.
    std::vector<LoggedMessage> Logged(UINT message) const;
    void ClearLog();

    QWidget* Bar() const;
    QRect BarItemRect(int position) const;
    // Share of the item's pixels in the highlight colour (0..1).
    double HighlightShare(int position) const;
    QMenu* OpenDropDown() const;
    QAction* ActionNamed(QMenu* menu, const char* text) const;

    HWND m_hwnd = 0;
    HACCEL m_accelerators = 0;
};

}  // namespace menutest
