// The target of a metafile device context: the program's calls, as the
// device context notes them in logical units, become metafile records.
// Pens, brushes and fonts get slots in the metafile's object table the
// first time they are selected; deleting one records its deletion.
#pragma once

#include "platform/gdi/metafile_records.h"
#include "platform/gdi/target.h"

#include <set>
#include <string>
#include <vector>

namespace platform {

struct DeviceContext;

class MetaFileTarget : public DrawTarget {
public:
    // `path`: the file the metafile goes to when closed ("" for memory).
    explicit MetaFileTarget(std::string path);
    ~MetaFileTarget() override;
    MetaFileTarget(const MetaFileTarget&) = delete;
    MetaFileTarget& operator=(const MetaFileTarget&) = delete;

    // The DC whose state the select calls are read from.
    void Attach(const DeviceContext* dc) { m_dc = dc; }
    const std::string& Path() const { return m_path; }

    DeviceInfo Info() const override;
    // Nothing is drawn: the records are the output.
    void Polyline(std::span<const QPoint>, const DevicePen&, const RenderState&) override {}
    void Polygon(std::span<const QPoint>, const DevicePen&, const DeviceBrush&, const RenderState&) override {}
    void Shape(const ShapeRequest&, const DevicePen&, const DeviceBrush&, const RenderState&) override {}
    void PatternBlt(const QRect&, const DeviceBrush&, DWORD, const RenderState&) override {}
    void Text(const TextRequest&, const RenderState&) override {}
    bool Records() const override { return true; }
    bool Note(const RecordedCall& call) override;

    void ObjectCreated(HGDIOBJ h) { m_bornHere.insert(h); }
    void ObjectDeleted(HGDIOBJ h);

    // The finished metafile (`type` 1 memory, 2 disk), and the objects that
    // were made while recording and selected into it but are still alive:
    // the caller releases them once the metafile is closed.
    std::vector<BYTE> Finish(int type, std::vector<HGDIOBJ>& leftOver);

private:
    void Select(HGDIOBJ h, WORD createFunction);
    int FreeSlot();

    std::string m_path;
    const DeviceContext* m_dc = nullptr;
    MetaRecordWriter m_writer;
    std::vector<HGDIOBJ> m_slots;  // object table: 0 = free
    std::set<HGDIOBJ> m_bornHere;
    std::set<HGDIOBJ> m_selected;
};

// Every open metafile DC hears of objects made and deleted anywhere.
void NoteObjectCreatedForMetaFiles(HGDIOBJ h);
void NoteObjectDeletedForMetaFiles(HGDIOBJ h);

}  // namespace platform
