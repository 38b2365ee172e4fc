// What another program's clipboard offers, asked of the X server without
// blocking the application: the owner is asked for its targets (the MIME
// types) once per change of the clipboard, and the answer is kept. While
// the request is out, Qt goes on painting; an owner that does not answer
// within the limit offers nothing for the rest of its ownership.
#pragma once

#include <QStringList>

namespace platform::clipboard {

// How long an owner may take to answer.
constexpr int kOwnerAnswerLimitMs = 5000;

// False without an X connection (offscreen, Wayland): the clipboard is then
// asked through Qt alone.
bool ForeignTargetsKnowable();
// The types the current owner offers, as Qt names them (asked when not
// known for this owner yet); empty when it does not answer.
QStringList ForeignTypes();
// The clipboard changed: the next ForeignTypes() asks again.
void ForgetForeignTypes();
// Data the owner listed did not come: it offers nothing until it changes.
void ForeignOwnerNotAnswering();

}  // namespace platform::clipboard
