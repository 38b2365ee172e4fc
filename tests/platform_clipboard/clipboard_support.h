// Blocks with known bytes, and the desktop clipboard as another program sees it.
#pragma once

#include "platform/win16.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>
#include <string>

inline HGLOBAL BlockOf(const std::string& bytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// The block's bytes, or "<gone>" when the handle is no longer a block.
inline std::string BytesOf(HGLOBAL h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (!p) return "<gone>";
    std::string out(p, GlobalSize(h));
    GlobalUnlock(h);
    return out;
}

inline const QMimeData* Desktop() { return QGuiApplication::clipboard()->mimeData(); }

// What another program puts on the desktop's clipboard.
inline void PutFromAnotherProgram(QMimeData* mime) { QGuiApplication::clipboard()->setMimeData(mime); }
