#include "tests/output/output_fixture.h"

#include "shell/shell.h"

#include <stdlib.h>
#include <unistd.h>
#include <fstream>

namespace outtest {

void OutputTest::SetUp() {
    char pattern[] = "/tmp/orvout-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / ".config").c_str(), 1);
    unsetenv("ORVANE_WININI");
    std::filesystem::create_directories(dir / ".config/orvane");
}

void OutputTest::TearDown() {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
    std::filesystem::remove_all(dir, ec);
    EXPECT_EQ(boxes.Pending(), 0u) << "message boxes expected but not shown";
    EXPECT_EQ(dialogs.Pending(), 0u) << "dialogs expected but not opened";
}

void OutputTest::WriteWinIni(const std::string& text) const {
    std::ofstream out(dir / ".config/orvane/win.ini", std::ios::binary);
    out << text;
}

HWND Main() { return harness::ProgramRun::MainWindow(); }

void Command(WORD wCommand) {
    SendMessage(Main(), WM_COMMAND, wCommand, 0);
    harness::DrainMessages();
}

void AddBox(int x, int y, int halfWidth, int halfHeight, const std::string& text) {
    OBJECT o{};
    o.byClass = RECTANGLE;
    o.byType = 10;
    o.byStyle = TEXT_CENTER;
    o.rcBound = {static_cast<INT16>(x - halfWidth), static_cast<INT16>(y + halfHeight),
                 static_cast<INT16>(x + halfWidth), static_cast<INT16>(y - halfHeight)};
    o.pt1 = {static_cast<INT16>(x), static_cast<INT16>(y)};
    o.byTextMag = 1;
    o.byPenColor = 20;
    INT16 iIndex = 0;
    std::string copy = text;
    ASSERT_TRUE(AddObject(Main(), &hObjects, &hData, &o, copy.data(), &CurHeader, &iIndex));
}

std::vector<std::string> ListEntries(HWND hDlg, int listId) {
    std::vector<std::string> entries;
    int n = (int)SendDlgItemMessage(hDlg, listId, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char sz[200] = "";
        SendDlgItemMessage(hDlg, listId, LB_GETTEXT, i, PointerToLParam(sz));
        entries.push_back(sz);
    }
    return entries;
}

std::string ItemText(HWND hDlg, int id) {
    char sz[300] = "";
    GetDlgItemText(hDlg, id, sz, sizeof(sz));
    return sz;
}

std::vector<std::string> Texts(const harness::MessageBoxScript& boxes) {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Seen()) texts.push_back(box.text);
    return texts;
}

}  // namespace outtest
