/*
 * Collects a canvas's text in m_buffer and writes it to the output file at each page end, with
 * Begin called first and End or Abort last.
 */
#include "platform/print/text_file_output.h"

namespace platform::print {

int TextFileOutput::Begin(const std::string& documentName) {
    std::string path = OutputPathForPort(m_port, documentName, m_suffix);
    if (path.empty()) return kUserCancelledReported;
    m_file = std::make_unique<OutputFile>(path);
    if (int result = m_file->Open(); result < 0) {
        // Dropping the file here leaves the later Abort from the destructor nothing to do.
        m_file.reset();
        return result;
    }
    m_buffer.clear();
    m_canvas->StartDocument(m_buffer);
    return 1;
}

int TextFileOutput::Flush() {
    if (!m_buffer.empty()) m_file->write(m_buffer.data(), static_cast<qint64>(m_buffer.size()));
    m_buffer.clear();
    return m_file->Result();
}

int TextFileOutput::BeginPage() {
    m_canvas->StartPage(m_buffer);
    return m_file->Result();
}

int TextFileOutput::EndPage() {
    m_canvas->FinishPage(m_buffer);
    return Flush();
}

int TextFileOutput::End() {
    m_canvas->FinishDocument(m_buffer);
    int result = Flush();
    // A failed flush passes true, as Abort does; the result returned is then Finish's own.
    result = m_file->Finish(result < 0);
    m_file.reset();
    return result;
}

void TextFileOutput::Abort() {
    if (m_file) m_file->Finish(true);
    m_file.reset();
}

}  // namespace platform::print
