// Windows of a test class that record every message they get.
#pragma once

#include "platform/win16.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowTest : public ::testing::Test {
protected:
    // A handler may answer a message itself; otherwise DefWindowProc does.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    void SetUp() override;
    void TearDown() override;

    // Registers "TestWnd<n>" with the given style and background brush.
    const char* RegisterTestClass(UINT style = 0, HBRUSH background = 0);
    HWND MakeTopLevel(DWORD style = WS_OVERLAPPEDWINDOW, int width = 320, int height = 240, UINT classStyle = 0,
                      HBRUSH background = 0);
    HWND MakeChild(HWND parent, int x, int y, int width, int height, int id, DWORD style = WS_VISIBLE);

    // Dispatches (with TranslateMessage) until nothing is left; returns how many.
    int DispatchAll();

    std::vector<Logged> Messages(UINT message) const;
    std::vector<UINT> MessagesOf(HWND hwnd) const;
    void ClearLog() { log.clear(); }

    static LRESULT TestProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    static WindowTest* current;
    std::vector<Logged> log;
    Handler handler;
    int classCount = 0;
    std::vector<std::string> classNames;
};
