// A CUPS queue through QPrinter: Qt renders the document and hands it to
// the queue when it ends.
#pragma once

#include "platform/print/page_output.h"

#include <QPainter>
#include <QPrinter>

namespace platform::print {

class CupsOutput : public PageOutput {
public:
    CupsOutput(std::shared_ptr<QPrinter> printer, DeviceInfo info) : m_printer(std::move(printer)), m_info(info) {}
    ~CupsOutput() override;

    int Begin(const std::string& documentName) override;
    int BeginPage() override;
    DrawTarget& Canvas() override { return *m_canvas; }
    int EndPage() override;
    int End() override;
    void Abort() override;

private:
    // The printer's state as an SP_ code (1 while it works).
    int StateResult() const;

    std::shared_ptr<QPrinter> m_printer;
    DeviceInfo m_info;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<DrawTarget> m_canvas;
    bool m_first = true;
};

}  // namespace platform::print
