// Recording metafiles and the handles of closed ones.
#include "platform/core/handles.h"
#include "platform/core/trace.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_store.h"
#include "platform/gdi/metafile_target.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace platform {
namespace {

// Keeps each closed metafile as one block of bytes behind a handle, and moves those bytes between
// recording DCs, disk files and global memory. CreateMetaFile attaches a recording target to a new
// DC, and CloseMetaFile takes the finished bytes from it. Bytes from a file or a global block go
// through MetaFileFromBytes, which parses them before a handle is made. The first byte tells where
// the picture is kept: 1 for memory, 2 for a disk file.
struct MetaFileObject {
    std::vector<BYTE> bytes;
};

MetaFileObject* FindMetaFile(HMETAFILE h) { return Lookup<MetaFileObject>(h, HandleKind::MetaFile); }

// The handle owns the object from here until DeleteMetaFile; when no handle can be allocated, the
// unique_ptr frees it and 0 is returned.
HMETAFILE NewMetaFile(std::vector<BYTE> bytes) {
    auto mf = std::make_unique<MetaFileObject>();
    mf->bytes = std::move(bytes);
    HMETAFILE h = AllocateHandle(HandleKind::MetaFile, mf.get());
    if (h) mf.release();
    return h;
}

bool WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool IsMetaFile(std::span<const BYTE> bytes) {
    std::vector<WORD> storage;
    return ParseMetaFile(bytes, storage).has_value();
}

}  // namespace

// The pointer leads into the object itself, so it must not be used after the handle is deleted.
const std::vector<BYTE>* MetaFileBytes(HMETAFILE hMF) {
    MetaFileObject* mf = FindMetaFile(hMF);
    return mf ? &mf->bytes : nullptr;
}

HMETAFILE MetaFileFromBytes(std::span<const BYTE> bytes) {
    std::span<const BYTE> inner = StripPlaceableHeader(bytes);
    if (!IsMetaFile(inner)) return 0;
    std::vector<BYTE> copy(inner.begin(), inner.end());
    copy[0] = 1;  // held in memory now
    return NewMetaFile(std::move(copy));
}

}  // namespace platform

using namespace platform;

// A null file name becomes an empty path, which CloseMetaFile takes to mean a picture kept in
// memory only.
HDC CreateMetaFile(LPCSTR lpFilename) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::MetaFile;
    auto target = std::make_unique<MetaFileTarget>(lpFilename ? lpFilename : "");
    target->Attach(dc.get());
    dc->target = std::move(target);
    return trace::GdiReturns(0, "CreateMetaFile", RegisterDeviceContext(std::move(dc)),
                             trace::TextUpTo(lpFilename ? lpFilename : "", 260));
}

HMETAFILE CloseMetaFile(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || dc->kind != DeviceContext::Kind::MetaFile) return 0;
    auto* target = static_cast<MetaFileTarget*>(dc->target.get());
    // Copied, because the target goes away with its DC below.
    const std::string path = target->Path();
    std::vector<HGDIOBJ> leftOver;
    std::vector<BYTE> bytes = target->Finish(path.empty() ? 1 : 2, leftOver);
    DestroyDeviceContext(hDC);
    // What the program made for this picture and left selected in it is
    // not needed any more: the records hold copies.
    for (HGDIOBJ h : leftOver) DeleteObject(h);
    if (!path.empty() && !WriteFile(path, bytes)) return 0;
    return trace::GdiReturns(0, "CloseMetaFile", NewMetaFile(std::move(bytes)), trace::Hex(hDC));
}

BOOL DeleteMetaFile(HMETAFILE hMF) {
    MetaFileObject* mf = FindMetaFile(hMF);
    if (!mf) return FALSE;
    // The handle goes first, so that it never leads to a freed object.
    ReleaseHandle(hMF);
    delete mf;
    return TRUE;
}

HMETAFILE GetMetaFile(LPCSTR lpFilename) {
    if (!lpFilename) return 0;
    std::ifstream in(lpFilename, std::ios::binary);
    if (!in) return 0;
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return MetaFileFromBytes(bytes);
}

// The copy shares nothing with the source. With a file name it is marked 2 and written out, and a
// failed write gives no handle.
HMETAFILE CopyMetaFile(HMETAFILE hMF, LPCSTR lpFilename) {
    MetaFileObject* mf = FindMetaFile(hMF);
    if (!mf) return 0;
    std::vector<BYTE> bytes = mf->bytes;
    if (lpFilename) {
        bytes[0] = 2;
        if (!WriteFile(lpFilename, bytes)) return 0;
    }
    return NewMetaFile(std::move(bytes));
}

// Success uses up the metafile handle; on failure it stays valid and remains the caller's.
HGLOBAL GetMetaFileBits(HMETAFILE hMF) {
    MetaFileObject* mf = FindMetaFile(hMF);
    if (!mf) return 0;
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(mf->bytes.size()));
    if (!hMem) return 0;
    void* p = GlobalLock(hMem);
    if (!p) {
        GlobalFree(hMem);
        return 0;
    }
    std::memcpy(p, mf->bytes.data(), mf->bytes.size());
    GlobalUnlock(hMem);
    DeleteMetaFile(hMF);
    return hMem;
}

HMETAFILE SetMetaFileBits(HGLOBAL hMem) {
    const DWORD size = GlobalSize(hMem);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(hMem));
    if (!p) return 0;
    HMETAFILE h = MetaFileFromBytes(std::span<const BYTE>(p, size));
    GlobalUnlock(hMem);
    // The block is taken over only when a metafile was made from it; otherwise the caller still
    // owns it.
    if (h) GlobalFree(hMem);
    return h;
}
