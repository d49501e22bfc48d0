#pragma once
// Enhanced metafiles from other programs turned into drawing elements. The metafile is played
// record by record with a copy of the device state the records change (mapping, pen, brush,
// font, transforms, path); each drawing record gives one element entry, and the entries then
// become records with attributes mapped onto the target page's tables. Every record is checked
// against the data before it is read, so a damaged metafile converts what is sound.

#include "CString.h"
#include "VMatrix.h"
#include "VTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class VCBuff;
class VCImage;
class VGdbAttr;
class VShape;

// Path flags of an entry.
constexpr BYTE MTOV_INPATH = 0x01;
constexpr BYTE MTOV_PATHEND = 0x02;
constexpr BYTE MTOV_STROKED = 0x04;
constexpr BYTE MTOV_FILLED = 0x08;
constexpr BYTE MTOV_CLOSED = 0x10;

struct MtoVEntry {
    MtoVEntry();
    ~MtoVEntry();
    MtoVEntry(MtoVEntry&&) noexcept;
    MtoVEntry& operator=(MtoVEntry&&) noexcept;

    std::unique_ptr<VShape> shape;
    int penStyle = 0;
    int penWidth = 1;
    COLORREF penColor = 0;
    int brushStyle = 1;
    COLORREF brushColor = 0;
    int hatch = 0;
    BYTE italic = 0;
    BYTE bold = 0;
    CString face;
    BYTE pathFlags = 0;
    std::unique_ptr<VCImage> image;
};

class MtoVUtilMan {
public:
    MtoVUtilMan();
    virtual ~MtoVUtilMan();
    MtoVUtilMan(const MtoVUtilMan&) = delete;
    MtoVUtilMan& operator=(const MtoVUtilMan&) = delete;

    // Plays the metafile; the number of records seen (0 when it is no enhanced metafile).
    int Play(const BYTE* data, std::size_t size);
    // The entries as records on out; 1 when at least one was appended.
    int Assemble(const VGdbAttr* attr, int layer, VCBuff* out);

    const std::vector<MtoVEntry>& Entries() const { return m_entries; }

private:
    struct State;
    struct ObjLog;

    void Record(int type, const BYTE* rec, std::size_t size);
    void Add(MtoVEntry e);
    MtoVEntry WithPen() const;
    MtoVEntry WithPenBrush() const;
    VMatrix MapMatrix() const;
    void Poly(const BYTE* rec, std::size_t size, int type);
    void PolyPoly(const BYTE* rec, std::size_t size, int type);
    void Arc(const BYTE* rec, std::size_t size, int type);
    // Sides in the file's units; a bitmap's far side may lie beyond the range of its 32-bit corner.
    void Rect(double l, double t, double r, double b);
    void Text(const BYTE* rec, std::size_t size, std::size_t emrText, int wide);
    void Bitmap(const BYTE* rec, std::size_t size, int type);
    void Select(std::uint32_t index);
    void Delete(std::uint32_t index);
    void EndPath(int type);
    void CloseFigure();

    std::unique_ptr<State> m_cur;
    std::vector<std::unique_ptr<State>> m_saved;
    std::vector<MtoVEntry> m_entries;
    std::vector<std::unique_ptr<ObjLog>> m_objects;
};

// Appends the converted records (the caller owns them) with attributes mapped onto attr's tables
// and the layer; 1 when at least one record was appended.
int VCExMetaToRecords(const BYTE* emf, std::size_t size, const VGdbAttr* attr, int layer, VCBuff* out);
