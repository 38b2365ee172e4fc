// The target of a printer or plotter DC. A page is kept as the list of the
// calls drawn on it, as a spooler keeps it, and sent to the device's output
// when the page is ended (NEWFRAME): a page the job never ends is never
// printed, and the sending can stop between two calls.
#pragma once

#include "platform/gdi/font_service.h"
#include "platform/gdi/target.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

using PageCall = std::function<void(DrawTarget&)>;

class PrinterTarget : public DrawTarget {
public:
    // What Escape drives; owned by the target, so that deleting the DC ends it.
    class Job {
    public:
        virtual ~Job() = default;
    };

    PrinterTarget(DeviceInfo info, std::shared_ptr<const FontService> fonts)
        : m_info(info), m_fonts(std::move(fonts)) {}
    ~PrinterTarget() override { m_job.reset(); }

    DeviceInfo Info() const override { return m_info; }
    const FontService* Fonts() const override { return m_fonts.get(); }

    void Polyline(std::span<const QPoint> points, const DevicePen& pen, const RenderState& state) override;
    void Polygon(std::span<const QPoint> points, const DevicePen& pen, const DeviceBrush& brush,
                 const RenderState& state) override;
    void Shape(const ShapeRequest& shape, const DevicePen& pen, const DeviceBrush& brush,
               const RenderState& state) override;
    void PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState& state) override;
    void Text(const TextRequest& text, const RenderState& state) override;

    // Drawing is kept only while a document is open (between STARTDOC and ENDDOC).
    void SetRecording(bool on) {
        m_recording = on;
        m_page.clear();
    }
    std::vector<PageCall> TakePage() { return std::exchange(m_page, {}); }

    void SetJob(std::unique_ptr<Job> job) { m_job = std::move(job); }
    Job* GetJob() const { return m_job.get(); }

private:
    void Keep(PageCall call) {
        if (m_recording) m_page.push_back(std::move(call));
    }

    DeviceInfo m_info;
    std::shared_ptr<const FontService> m_fonts;
    bool m_recording = false;
    std::vector<PageCall> m_page;
    std::unique_ptr<Job> m_job;
};

}  // namespace platform
