// Test support: message boxes answered from a script. While a script is
// alive, every MessageBox call is recorded and answered with the next
// scripted answer instead of showing a box; a box nobody expected, or one
// whose text does not match, fails the test.
#pragma once

#include "platform/win16.h"

#include <deque>
#include <string>
#include <vector>

namespace harness {

struct SeenMessageBox {
    HWND owner;
    std::string caption;
    std::string text;
    UINT icon;           // MB_ICONHAND, MB_ICONQUESTION, ... or 0
    UINT buttons;        // MB_OK, MB_OKCANCEL, ...
    UINT defaultButton;  // 0 for the first, 1 for the second, ...
};

class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    // The next box must contain `textPart` in its text (empty: any text); it
    // is answered with `answer` (IDOK, IDYES, ...).
    MessageBoxScript& Expect(std::string textPart, int answer);

    // Boxes seen so far, in order.
    const std::vector<SeenMessageBox>& Seen() const { return m_seen; }
    // Scripted answers not used yet.
    size_t Pending() const { return m_expected.size(); }

private:
    struct Expected {
        std::string textPart;
        int answer;
    };
    int Answer(const SeenMessageBox& box);

    std::deque<Expected> m_expected;
    std::vector<SeenMessageBox> m_seen;
};

}  // namespace harness
