/*
 * Brings the whole program up without a display and judges the chart stores it leaves behind.
 * StartProgram runs once per process and sets the globals hInst and hWnd that the targets then
 * pass to the program's own functions. For each input a target may write a file with WriteBytes,
 * let the program work on it, empty the queues with Drain and hand the result to CheckStore. A
 * broken rule ends in abort, which the fuzzer records as a crash.
 */
#include "fuzz/fuzz_program.h"

#include "model/diagnostic.h"
#include "platform/core/handles.h"
#include "platform/dialog/message_box.h"
#include "platform/dialog/dialog_system.h"
#include "platform/window/system.h"
#include "shell/shell.h"

#include <unistd.h>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace fuzz {
namespace {

// Picks the answer that declines: a Yes/No box has no Cancel button, so it gets No, which
// CheckFileName takes as a refusal to replace a file.
int Dismiss(const platform::MessageBoxRecord& record) {
    switch (record.type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL: return IDCANCEL;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        case MB_YESNO: return IDNO;
        default: return IDOK;
    }
}

[[noreturn]] void Finding(const char* what, const char* why) {
    std::fprintf(stderr, "fuzz: %s: %s\n", what, why);
    std::abort();
}

}  // namespace

void Drain() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    MSG msg;
    // PeekMessage returns at once on an empty queue, where GetMessage would block the run.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

std::filesystem::path StartProgram(const char* name) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // In memory where the system has it: every input is written to a file.
    char shm[] = "/dev/shm/orvane-fuzz-XXXXXX";
    char tmp[] = "/tmp/orvane-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place and returns its argument, or null on failure, which leads
    // to the second template.
    char* pattern = mkdtemp(shm) ? shm : mkdtemp(tmp);
    if (!pattern) std::abort();
    std::filesystem::path folder = pattern;
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / ".config").c_str(), 1);

    // QApplication keeps references to argc and argv, so they must outlive this call.
    static int argc = 1;
    static std::string programName = name;
    static char* argv[] = {programName.data(), nullptr};
    new QApplication(argc, argv);
    platform::InitializeSystem();
    platform::StartDialogSystem();
    // Set before InitOrvane, so a box shown during start-up is answered too.
    platform::SetMessageBoxHandler(Dismiss);

    hInst = platform::ProgramInstance();
    if (!InitOrvane(hInst, 0)) std::abort();
    hWnd = CreateWindow(szAppName, szAppName, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                        CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, NULL, NULL, hInst, (LPVOID) "");
    if (hWnd == NULL) std::abort();
    ShowWindow(hWnd, SW_SHOWNORMAL);
    // A small window: what a paint costs grows with it, what it reaches
    // does not.
    MoveWindow(hWnd, 0, 0, 400, 300, TRUE);
    Drain();
    return folder;
}

void CheckStore(const char* what, HANDLE hList, HANDLE hText, const HEADER& header) {
    if (header.NumberOfObjects < 1 || header.NumberOfObjects > MAXOBJECTSLOTS) Finding(what, "object count");
    if ((DWORD)header.NumberOfObjects * sizeof(OBJECT) > GlobalSize(hList)) Finding(what, "object block too small");
    // A size of 0 must stop here, or dwDataSize - 1 below would wrap around.
    if (header.dwDataSize < 1 || header.dwDataSize > GlobalSize(hText)) Finding(what, "data size");
    const OBJECT* lpList = (const OBJECT*)GlobalLock(hList);
    const char* lpText = (const char*)GlobalLock(hText);
    if (!lpList || !lpText) Finding(what, "blocks do not lock");
    if (lpText[header.dwDataSize - 1] != '\0') Finding(what, "data area without its closing NUL");
    for (int i = 1; i < header.NumberOfObjects; i++) {
        const OBJECT& o = lpList[i];
        // An offset past the data area reads as empty text (ObjectText).
        if (o.byClass == EMPTYSLOT || o.byClass == LINE || o.dwTextOffset >= header.dwDataSize) continue;
        // The search stays inside the data area: with size 10 and offset 7 it covers bytes 7 to 9.
        if (!memchr(lpText + o.dwTextOffset, 0, header.dwDataSize - o.dwTextOffset))
            Finding(what, "text without its NUL");
    }
    GlobalUnlock(hList);
    GlobalUnlock(hText);
}

// The stream closes on return, so the caller can open the file straight away.
void WriteBytes(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
