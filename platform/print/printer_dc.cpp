// CreateDC, CreateIC and Escape for printer and plotter devices.
#include "platform/core/trace.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/printer_target.h"
#include "platform/print/devices.h"

using namespace platform;
using namespace platform::print;

namespace {

// CreateDC and CreateIC share this path; only `withJob` separates them. A null driver or device
// name, an unknown driver or a device that cannot be opened gives 0 before anything is registered.
HDC OpenDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const DEVMODE* lpInitData, bool withJob) {
    if (!lpszDriver || !lpszDevice) return 0;
    std::optional<Driver> driver = DriverNamed(lpszDriver);
    if (!driver) return 0;
    // A null output name becomes an empty port, because a std::string must not be built from a
    // null pointer.
    std::optional<OpenedDevice> device = OpenDevice(*driver, lpszDevice, lpszOutput ? lpszOutput : "", lpInitData);
    if (!device) return 0;
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    auto target = std::make_unique<PrinterTarget>(device->info, device->fonts);
    // The job needs both the target and the handle, and the handle exists only after registration.
    // By then the DC owns the target, so this plain pointer is kept to reach it.
    PrinterTarget* printer = target.get();
    dc->target = std::move(target);
    HDC hdc = RegisterDeviceContext(std::move(dc));
    if (hdc && withJob) printer->SetJob(std::make_unique<PrintJob>(hdc, *printer, device->paper, device->output));
    return hdc;
}

}  // namespace

HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const DEVMODE* lpInitData) {
    return trace::Returns(trace::kPrint, "CreateDC", OpenDC(lpszDriver, lpszDevice, lpszOutput, lpInitData, true),
                          lpszDriver, lpszDevice, lpszOutput);
}

HDC CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const DEVMODE* lpInitData) {
    return OpenDC(lpszDriver, lpszDevice, lpszOutput, lpInitData, false);
}

int Escape(HDC hDC, int nEscape, int nCount, LPCSTR lpInData, LPVOID lpOutData) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc) return SP_ERROR;
    auto* printer = dynamic_cast<PrinterTarget*>(dc->target.get());
    // Any other kind of target, or a printer target without a PrintJob, ends as null here and
    // yields 0, not SP_ERROR.
    auto* job = printer ? dynamic_cast<PrintJob*>(printer->GetJob()) : nullptr;
    if (!job) return 0;  // screens, bitmaps and information contexts have no escapes
    const int result = job->Escape(nEscape, nCount, lpInData, lpOutData);
    // Only negative results, the SP_ codes, are warned about; 0 just means the escape is not
    // supported.
    if (result < 0) trace::Note(trace::Level::kWarn, trace::kPrint, "escape %d fails with %d", nEscape, result);
    return trace::Returns(trace::kPrint, "Escape", result, trace::Hex(hDC), nEscape, nCount);
}
