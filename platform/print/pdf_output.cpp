/*
 * Prints through a chain in which the canvas draws on a QPainter, the painter on a QPdfWriter and
 * the writer into an OutputFile. Each holds a pointer to the next, so Begin builds from the file
 * up and End and Abort take it down in reverse. Write errors surface through the file's Result,
 * which is checked around each page.
 */
#include "platform/print/pdf_output.h"

#include "platform/core/codepage.h"
#include "platform/gdi/painter_target.h"

namespace platform::print {

PdfOutput::~PdfOutput() {
    if (m_painter) Abort();
}

int PdfOutput::Begin(const std::string& documentName) {
    std::string path = OutputPathForPort(m_port, documentName, "pdf");
    if (path.empty()) return kUserCancelledReported;
    m_file = std::make_unique<OutputFile>(path);
    if (int result = m_file->Open(); result < 0) return result;
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(m_info.dpiX);
    m_writer->setPageLayout(m_layout);
    m_writer->setTitle(AnsiToQString(documentName));
    m_writer->setCreator(QStringLiteral("Orvane"));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        m_painter.reset();
        m_file->Finish(true);
        return SP_ERROR;
    }
    m_canvas = std::make_unique<PainterTarget>(*m_painter, m_info);
    m_first = true;
    return 1;
}

int PdfOutput::BeginPage() {
    // The writer already has its first page once the painter has begun; asking for another would
    // leave a blank one in front.
    if (!m_first && !m_writer->newPage()) return SP_ERROR;
    m_first = false;
    return m_file->Result();
}

int PdfOutput::EndPage() { return m_file->Result(); }

int PdfOutput::End() {
    m_canvas.reset();
    // Ending the painter writes the rest of the PDF, so it must come before Finish closes the
    // file.
    const bool ended = m_painter->end();
    m_painter.reset();
    m_writer.reset();
    int result = m_file->Finish(!ended);
    m_file.reset();
    return ended ? result : SP_ERROR;
}

void PdfOutput::Abort() {
    m_canvas.reset();
    if (m_painter) m_painter->end();
    m_painter.reset();
    m_writer.reset();
    if (m_file) m_file->Finish(true);
    m_file.reset();
}

}  // namespace platform::print
