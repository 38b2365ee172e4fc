// FindResource / LoadResource / LockResource / FreeResource / SizeofResource
// for the raw resources of the bundle (icons, RCDATA, custom types such as
// the help texts).
//
// Both the resource information (HRSRC) and the loaded data (HGLOBAL) are
// handles of kind Resource. FindResource gives one information handle per
// resource and keeps it for the life of the program; LoadResource makes a
// writable copy of the bytes, which lives until FreeResource.
#include "platform/core/handles.h"
#include "platform/resource/resource_types.h"

#include <map>
#include <memory>
#include <vector>

namespace platform::res {
namespace {

struct ResourceRecord {
    const RawDef* def = nullptr;
    bool isData = false;               // a loaded copy rather than the information handle
    std::vector<unsigned char> bytes;  // the copy, NUL-padded by one byte
};

class ResourceTable {
public:
    HRSRC Info(const RawDef* def) {
        auto& slot = m_info[def];
        if (!slot) {
            auto record = std::make_unique<ResourceRecord>();
            record->def = def;
            HANDLE handle = AllocateHandle(HandleKind::Resource, record.get());
            if (!handle) return 0;
            slot = handle;
            m_records.emplace(handle, std::move(record));
        }
        return slot;
    }

    HGLOBAL Load(HRSRC info) {
        ResourceRecord* source = Find(info);
        if (!source || source->isData) return 0;
        auto record = std::make_unique<ResourceRecord>();
        record->def = source->def;
        record->isData = true;
        record->bytes.assign(source->def->data, source->def->data + source->def->size);
        record->bytes.push_back(0);  // a text resource ends even without its own NUL
        HANDLE handle = AllocateHandle(HandleKind::Resource, record.get());
        if (!handle) return 0;
        m_records.emplace(handle, std::move(record));
        return handle;
    }

    LPSTR Lock(HGLOBAL data) {
        ResourceRecord* record = Find(data);
        if (!record || !record->isData) return nullptr;
        return reinterpret_cast<LPSTR>(record->bytes.data());
    }

    bool Free(HGLOBAL data) {
        ResourceRecord* record = Find(data);
        if (!record || !record->isData) return false;
        ReleaseHandle(data);
        m_records.erase(data);
        return true;
    }

    DWORD Size(HRSRC info) {
        ResourceRecord* record = Find(info);
        return record && !record->isData ? static_cast<DWORD>(record->def->size) : 0;
    }

private:
    static ResourceRecord* Find(HANDLE handle) { return Lookup<ResourceRecord>(handle, HandleKind::Resource); }

    std::map<const RawDef*, HRSRC> m_info;
    std::map<HANDLE, std::unique_ptr<ResourceRecord>> m_records;
};

ResourceTable& Table() {
    static ResourceTable table;
    return table;
}

}  // namespace
}  // namespace platform::res

using platform::res::Table;

HRSRC FindResource(HINSTANCE, LPCSTR lpszName, LPCSTR lpszType) {
    const platform::res::RawDef* def = platform::res::FindRaw(lpszName, lpszType);
    return def ? Table().Info(def) : 0;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC hResInfo) { return Table().Load(hResInfo); }

LPSTR LockResource(HGLOBAL hResData) { return Table().Lock(hResData); }

// As on Windows 3.0: FALSE when the resource was freed, TRUE when it could not be.
BOOL FreeResource(HGLOBAL hResData) { return Table().Free(hResData) ? FALSE : TRUE; }

DWORD SizeofResource(HINSTANCE, HRSRC hResInfo) { return Table().Size(hResInfo); }
