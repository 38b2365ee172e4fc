// Where a printer DC's pages go: a PDF file, a CUPS queue, an HP-GL/2 file
// or a text file. Results are 1 for success or one of the SP_ codes.
#pragma once

#include "platform/gdi/target.h"

#include <memory>
#include <string>

namespace platform::print {

class PageOutput {
public:
    virtual ~PageOutput() = default;
    virtual int Begin(const std::string& documentName) = 0;
    virtual int BeginPage() = 0;
    // Where the calls of the page being sent are drawn.
    virtual DrawTarget& Canvas() = 0;
    virtual int EndPage() = 0;
    // Finishes the document and hands it to the device.
    virtual int End() = 0;
    // Drops the document: nothing reaches the device.
    virtual void Abort() = 0;
    // The file the document is being written to (empty: none, or a queue).
    virtual std::string FilePath() const { return {}; }
};

// SP_USERABORT for a job the user stopped in a dialog of the system (the
// file name): it has seen the reason, so the SP_NOTREPORTED bit is clear.
constexpr int kUserCancelledReported = static_cast<INT16>(SP_USERABORT & ~SP_NOTREPORTED);

}  // namespace platform::print
