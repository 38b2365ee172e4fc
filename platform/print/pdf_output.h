// PDF files through QPdfWriter: shapes stay vectors and text stays text in
// the fonts the program chose (embedded by Qt).
#pragma once

#include "platform/print/output_file.h"
#include "platform/print/page_output.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <optional>

namespace platform::print {

class PdfOutput : public PageOutput {
public:
    PdfOutput(std::string port, QPageLayout layout, DeviceInfo info)
        : m_port(std::move(port)), m_layout(layout), m_info(info) {}
    ~PdfOutput() override;

    int Begin(const std::string& documentName) override;
    int BeginPage() override;
    DrawTarget& Canvas() override { return *m_canvas; }
    int EndPage() override;
    int End() override;
    void Abort() override;
    std::string FilePath() const override { return m_file ? m_file->Path() : std::string(); }

private:
    std::string m_port;
    QPageLayout m_layout;
    DeviceInfo m_info;
    std::unique_ptr<OutputFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<DrawTarget> m_canvas;
    bool m_first = true;
};

}  // namespace platform::print
