/*
 * Prints one document through a shared QPrinter. Begin opens a painter and builds the canvas on
 * it, so it must succeed before Canvas or a page call is used; End or Abort then closes the
 * painter. Methods that can fail return 1 or a negative SP_ code.
 */
#include "platform/print/cups_output.h"

#include "platform/core/codepage.h"
#include "platform/gdi/painter_target.h"

#include <QPrinterInfo>

namespace platform::print {

CupsOutput::~CupsOutput() {
    if (m_painter) Abort();
}

int CupsOutput::StateResult() const {
    switch (m_printer->printerState()) {
        case QPrinter::Aborted: return SP_USERABORT;
        case QPrinter::Error: return SP_ERROR;
        default: return 1;
    }
}

int CupsOutput::Begin(const std::string& documentName) {
    if (QPrinterInfo::printerInfo(m_printer->printerName()).isNull()) return SP_ERROR;  // the queue is gone
    m_printer->setDocName(AnsiToQString(documentName));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        return SP_ERROR;
    }
    m_canvas = std::make_unique<PainterTarget>(*m_painter, m_info);
    m_first = true;
    return 1;
}

int CupsOutput::BeginPage() {
    // Beginning the painter already opened the first page, so newPage runs from the second page
    // on. A failure that the printer state does not show becomes SP_ERROR.
    if (!m_first && !m_printer->newPage()) return StateResult() < 0 ? StateResult() : SP_ERROR;
    m_first = false;
    return StateResult();
}

int CupsOutput::EndPage() { return StateResult(); }

int CupsOutput::End() {
    // The canvas was built on the painter, so it goes first.
    m_canvas.reset();
    // A queue removed while the job was drawn cannot take it.
    if (QPrinterInfo::printerInfo(m_printer->printerName()).isNull()) {
        Abort();
        return SP_ERROR;
    }
    const bool ended = m_painter->end();
    m_painter.reset();
    const int state = StateResult();
    if (state < 0) return state;
    return ended ? 1 : SP_ERROR;
}

void CupsOutput::Abort() {
    m_canvas.reset();
    if (m_painter && m_painter->isActive()) m_printer->abort();
    if (m_painter && m_painter->isActive()) m_painter->end();
    m_painter.reset();
}

}  // namespace platform::print
