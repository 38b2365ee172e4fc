// LoadLibrary, GetProcAddress and FreeLibrary for the built-in printer
// drivers. Each driver module exports "DEVICEMODE" (its setup dialog) and
// "EXTDEVICEMODE" (the same on a DEVMODE block); what the user confirms is
// kept for the device and applied at CreateDC.
#include "platform/core/handles.h"
#include "platform/print/setup_dialog.h"

#include <strings.h>
#include <array>
#include <cstring>

using namespace platform;
using namespace platform::print;

namespace {

// Win16 reports a failed load as an instance value below 32, so callers can tell 2 from a real
// handle.
constexpr HINSTANCE kFileNotFound = 2;

// The handle is nonzero only while uses is above zero; uses counts loads not yet matched by
// FreeLibrary.
struct Module {
    Driver driver;
    HINSTANCE handle = 0;
    int uses = 0;
};

// The array never moves or grows, so the &m given to AllocateHandle and the pointers from
// FindModule stay valid.
std::array<Module, 4>& Modules() {
    static std::array<Module, 4> modules = {Module{Driver::Cups}, Module{Driver::Pdf}, Module{Driver::Plotter},
                                            Module{Driver::Draft}};
    return modules;
}

// Unloaded modules hold handle 0, so 0 is turned away before the search.
Module* FindModule(HINSTANCE h) {
    if (!h) return nullptr;
    for (Module& m : Modules())
        if (m.handle == h && m.uses > 0) return &m;
    return nullptr;
}

// Settings are layered: the stored ones or the defaults, then the caller's DEVMODE, then the
// dialog's answer. Each bit of wMode switches on one step, so DM_IN_BUFFER with DM_OUT_BUFFER
// merges and returns a block without showing a dialog or saving.
template <Driver D>
int ExtDeviceModeEntry(HWND hWnd, HINSTANCE, LPDEVMODE lpdmOutput, LPSTR lpszDevice, LPSTR lpszPort,
                       LPDEVMODE lpdmInput, LPSTR, WORD wMode) {
    // Mode 0 asks for the buffer size and is answered before the name check, so it needs no
    // device.
    if (wMode == 0) return sizeof(DEVMODE);
    if (!lpszDevice) return -1;
    const std::string device = lpszDevice, port = lpszPort ? lpszPort : "";
    DeviceSettings settings = LoadDeviceSettings(device, DefaultSettings(D, device, port));
    if ((wMode & DM_IN_BUFFER) && lpdmInput) settings = MergeDevMode(settings, *lpdmInput);
    if (wMode & DM_IN_PROMPT) {
        std::optional<DeviceSettings> chosen = RunSetupDialog(hWnd, D, device, port, settings);
        // Cancelling leaves before both output steps, so the caller's buffer and the stored
        // settings stay as they were.
        if (!chosen) return IDCANCEL;
        settings = *chosen;
    }
    if ((wMode & DM_OUT_BUFFER) && lpdmOutput) *lpdmOutput = ToDevMode(device, settings);
    if (wMode & DM_OUT_DEFAULT) SaveDeviceSettings(device, settings);
    return IDOK;
}

template <Driver D>
int DeviceModeEntry(HWND hWnd, HINSTANCE hDriver, LPSTR lpszDevice, LPSTR lpszPort) {
    int result = ExtDeviceModeEntry<D>(hWnd, hDriver, nullptr, lpszDevice, lpszPort, nullptr, nullptr,
                                       DM_IN_PROMPT | DM_OUT_DEFAULT);
    return result == IDOK ? IDOK : 0;
}

// The driver is fixed by the template argument, so each driver has its own function addresses and
// the entries need not look at their instance argument.
template <Driver D>
FARPROC EntryOf(const char* name) {
    if (strcasecmp(name, "DEVICEMODE") == 0) return reinterpret_cast<FARPROC>(&DeviceModeEntry<D>);
    if (strcasecmp(name, "EXTDEVICEMODE") == 0) return reinterpret_cast<FARPROC>(&ExtDeviceModeEntry<D>);
    return nullptr;
}

}  // namespace

HINSTANCE LoadLibrary(LPCSTR lpLibFileName) {
    if (!lpLibFileName) return kFileNotFound;
    std::optional<Driver> driver = DriverNamed(lpLibFileName);
    if (!driver) return kFileNotFound;
    for (Module& m : Modules()) {
        if (m.driver != *driver) continue;
        // Only the first load allocates; a second returns the same handle with uses at 2 and then
        // needs two FreeLibrary calls.
        if (m.uses == 0) m.handle = AllocateHandle(HandleKind::Instance, &m);
        if (!m.handle) return 8;  // out of memory
        ++m.uses;
        return m.handle;
    }
    return kFileNotFound;
}

void FreeLibrary(HINSTANCE hLibModule) {
    Module* m = FindModule(hLibModule);
    // The count drops inside the condition: from 2 to 1 returns here, from 1 to 0 goes on to
    // release the handle.
    if (!m || --m->uses > 0) return;
    ReleaseHandle(m->handle);
    m->handle = 0;
}

FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpProcName) {
    Module* m = FindModule(hModule);
    // A value below 0x10000 is an ordinal, not a pointer, and must be refused before EntryOf reads
    // it as a string.
    if (!m || !lpProcName || reinterpret_cast<uintptr_t>(lpProcName) < 0x10000) return nullptr;
    switch (m->driver) {
        case Driver::Cups: return EntryOf<Driver::Cups>(lpProcName);
        case Driver::Pdf: return EntryOf<Driver::Pdf>(lpProcName);
        case Driver::Plotter: return EntryOf<Driver::Plotter>(lpProcName);
        case Driver::Draft: return EntryOf<Driver::Draft>(lpProcName);
    }
    return nullptr;
}
