// Test support for the file functions: make a chosen file operation fail,
// as a full disk, a removed floppy or a file another program holds would.
//
// Each armed fault watches one operation kind: Open (OpenFile opening,
// making, testing or deleting a file; _lopen; _lcreat; CreateReplacement),
// Read (_lread), Write (_lwrite), Seek (_llseek), Commit (CommitFile) or
// Replace (InstallReplacement, ReplaceFile); the file a PDF, HP-GL or draft
// printer writes counts its creation as an Open, each write as a Write, its
// flush at the end as a Commit and putting it in place as a Replace. Every matching call from the
// moment of arming counts: with n = 1 the very next one fails. A failed
// call does what the same call failing on the disk does: OpenFile gives
// HFILE_ERROR with nErrCode 5, _lread and _lwrite HFILE_ERROR, an install
// removes the new file; nothing is read, written or left open.
#pragma once

#include <cstddef>

namespace platform::filefaults {

enum class Operation { Open, Read, Write, Seek, Commit, Replace };

// The n-th matching call from now fails (n >= 1); later ones succeed.
void FailNth(Operation op, int n);
// Disarms every fault.
void ResetFaults();
// Faults armed and not yet reached: after an action, 0 means the armed
// fault struck, 1 that the action made fewer such calls.
size_t ArmedFaults();

// Used by the file functions: true when an armed fault says this call must fail.
bool ConsumeFault(Operation op);

}  // namespace platform::filefaults
