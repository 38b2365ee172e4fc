// A draft text printer: only text reaches the paper, one character per
// cell of its grid (pica: ten columns and six lines to the inch); lines and
// shapes are not printed. Pages end with a form feed.
//
// A character goes to the column nearest its position, but never onto the
// character before it in the same text: the narrower faces (elite,
// condensed, a half-size text) have more characters to the inch than the
// grid has columns, and each of their characters takes the next column
// instead, the row growing past the page width when it must. Wider faces
// keep their spacing. So every character a text has is printed.
#include "platform/core/codepage.h"
#include "platform/print/text_file_output.h"

#include <algorithm>
#include <vector>

namespace platform::print {
namespace {

class DraftCanvas : public StreamCanvas {
public:
    DraftCanvas(DeviceInfo info, QSize cell) : m_info(info), m_cell(cell) {}

    DeviceInfo Info() const override { return m_info; }
    void StartPage(std::string&) override {
        // A partial cell at the edge is dropped. A printable area of 960 by 792 pixels with 12 by
        // 12 cells makes 66 rows of 80 blanks.
        m_rows.assign(static_cast<size_t>(m_info.pixels.height() / m_cell.height()),
                      std::string(static_cast<size_t>(m_info.pixels.width() / m_cell.width()), ' '));
    }
    void FinishPage(std::string& out) override {
        size_t last = m_rows.size();
        while (last > 0 && m_rows[last - 1].find_first_not_of(' ') == std::string::npos) --last;
        for (size_t i = 0; i < last; ++i) {
            std::string row = m_rows[i];
            // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole row is
            // erased; its newline still keeps the rows below in place.
            row.erase(row.find_last_not_of(' ') + 1);
            out += row + "\n";
        }
        out += "\f";
    }

    void Polyline(std::span<const QPoint>, const DevicePen&, const RenderState&) override {}
    void Polygon(std::span<const QPoint>, const DevicePen&, const DeviceBrush&, const RenderState&) override {}
    void Shape(const ShapeRequest&, const DevicePen&, const DeviceBrush&, const RenderState&) override {}
    void PatternBlt(const QRect&, const DeviceBrush&, DWORD, const RenderState&) override {}
    void Text(const TextRequest& text, const RenderState&) override {
        const int row = (text.origin.y() + m_cell.height() / 2) / m_cell.height();
        if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
        std::string& line = m_rows[static_cast<size_t>(row)];
        std::string ansi = QStringToAnsi(text.text);
        int x = text.origin.x();
        int previous = -1;
        for (size_t i = 0; i < ansi.size(); ++i) {
            // A character left or right of the page is the neighbouring
            // page's; it is printed there.
            if (x >= 0 && x < m_info.pixels.width()) {
                const int col = std::max((x + m_cell.width() / 2) / m_cell.width(), previous + 1);
                if (col >= static_cast<int>(line.size())) line.resize(static_cast<size_t>(col) + 1, ' ');
                line[static_cast<size_t>(col)] = ansi[i];
                previous = col;
            }
            x += i < text.advances.size() ? text.advances[i] : m_cell.width();
        }
    }

private:
    DeviceInfo m_info;
    QSize m_cell;
    std::vector<std::string> m_rows;
};

}  // namespace

std::unique_ptr<StreamCanvas> NewDraftCanvas(DeviceInfo info, QSize cell) {
    return std::make_unique<DraftCanvas>(info, cell);
}

}  // namespace platform::print
