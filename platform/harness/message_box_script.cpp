/*
 * Answers message boxes from a queue for as long as a MessageBoxScript lives. The constructor
 * installs a handler that copies each record into m_seen and returns what Answer picks. Expect
 * appends to the queue and Answer takes from its front, so expectations must be added in the order
 * the boxes come.
 */
#include "platform/harness/message_box_script.h"

#include "platform/dialog/message_box.h"

#include <gtest/gtest.h>

namespace harness {
namespace {

// The answer a box gives when it is dismissed without a choice: Cancel when
// it has one, else its first button.
int DismissAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL: return IDCANCEL;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        case MB_YESNO: return IDNO;
        default: return IDOK;
    }
}

}  // namespace

MessageBoxScript::MessageBoxScript() {
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRecord& record) {
        // MB_DEFBUTTON2 is 0x100, so the shift by 8 gives 1, the second button.
        SeenMessageBox box{record.owner,
                           record.caption,
                           record.text,
                           record.type & MB_ICONMASK,
                           record.type & MB_TYPEMASK,
                           (record.type & MB_DEFMASK) >> 8};
        m_seen.push_back(box);
        return Answer(box);
    });
}

// The handler holds this object's pointer, so it must go before the object does.
MessageBoxScript::~MessageBoxScript() { platform::SetMessageBoxHandler(nullptr); }

MessageBoxScript& MessageBoxScript::Expect(std::string textPart, int answer) {
    m_expected.push_back({std::move(textPart), answer});
    return *this;
}

int MessageBoxScript::Answer(const SeenMessageBox& box) {
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << box.caption << "\": " << box.text;
        return DismissAnswer(box.buttons);
    }
    Expected next = m_expected.front();
    m_expected.pop_front();
    // A mismatch fails the test but still uses up the entry, which keeps later boxes in step.
    if (!next.textPart.empty() && box.text.find(next.textPart) == std::string::npos) {
        ADD_FAILURE() << "message box \"" << box.text << "\" does not contain \"" << next.textPart << "\"";
    }
    return next.answer;
}

}  // namespace harness
