// Outputs that write a text stream per page to a file: the HP-GL/2 plotter
// and the draft text printer. Each supplies the target that turns a page's
// calls into its commands.
#pragma once

#include "platform/print/output_file.h"
#include "platform/print/page_output.h"

#include <string>

namespace platform::print {

// A page's commands, built by a canvas.
class StreamCanvas : public DrawTarget {
public:
    virtual void StartPage(std::string& out) = 0;
    virtual void FinishPage(std::string& out) = 0;
    virtual void StartDocument(std::string&) {}
    virtual void FinishDocument(std::string&) {}
};

class TextFileOutput : public PageOutput {
public:
    TextFileOutput(std::string port, const char* suffix, std::unique_ptr<StreamCanvas> canvas)
        : m_port(std::move(port)), m_suffix(suffix), m_canvas(std::move(canvas)) {}
    ~TextFileOutput() override { Abort(); }

    int Begin(const std::string& documentName) override;
    int BeginPage() override;
    DrawTarget& Canvas() override { return *m_canvas; }
    int EndPage() override;
    int End() override;
    void Abort() override;
    std::string FilePath() const override { return m_file ? m_file->Path() : std::string(); }

private:
    int Flush();

    std::string m_port;
    const char* m_suffix;
    std::unique_ptr<StreamCanvas> m_canvas;
    std::unique_ptr<OutputFile> m_file;
    std::string m_buffer;
};

// HP-GL/2 for a plotter of `paperPixels` at 1016 units per inch.
std::unique_ptr<StreamCanvas> NewHpglCanvas(DeviceInfo info);
// Text on a grid of character cells for a draft printer.
std::unique_ptr<StreamCanvas> NewDraftCanvas(DeviceInfo info, QSize cell);

}  // namespace platform::print
