// The X server's anchor of the repaint: the recorded calls of a paint
// replayed with X11 core drawing (lines, arcs, polygons and core-font text
// rendered by the server's own rasterisers) onto a pixmap of an Xvfb that
// the benchmark starts for itself, timed to the server's reply.
#pragma once

#include "platform/gdi/recording.h"

#include <QSize>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class X11Anchor {
public:
    // A pixmap of `size` on a private Xvfb (started on first use and ended at
    // exit). Null with the reason in `why` when there is no X server to start.
    static std::unique_ptr<X11Anchor> Create(QSize size, std::string* why);
    ~X11Anchor();

    // Chooses the server's core font of this pixel size (a scaled DejaVu
    // Sans Mono), for the texts that follow.
    bool UseFont(int pixels);
    // Replays the calls (MM_LOENGLISH units at 96 pixels per inch) and waits
    // until the server has drawn them.
    void Replay(const std::vector<platform::RecordedCall>& calls);
    // The pixmap's pixels, for a look at what was drawn.
    bool Save(const char* path) const;

    struct Impl;

private:
    explicit X11Anchor(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace bench
