#include "VCadSIMAImport.h"

#include "CFile.h"
#include "VBuffer.h"
#include "VCZWorkData.h"
#include "VCadCalcGrp.h"
#include "VCadData.h"
#include "VCadDocRect.h"
#include "VCadSIMA.h"
#include "VCadZahyo.h"
#include "VCadZahyoNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGBuff.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VSimaArea.h"
#include "VSurvCompElm.h"
#include "VSurvCompWork.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The file's point rows by name, in file order, made when a parcel's vertex first asks: a scan of
// every row per vertex made a large file with parcels take hours. The index is flat (a cell per
// name, holding the hash and the name's first row; each row links the next row of its name), as a
// table of a node and a list per name missed the caches on nearly every vertex of a long parcel.
class RowsByName {
public:
    explicit RowsByName(const VCZWorkData& list) : m_list(list) {}

    // The file's own row of a parcel's vertex: the point of that name at the vertex's place.
    const VCZWorkRec* Find(const VSimaAreaRow& row)
    {
        if (!m_indexed) Index();
        const std::uint32_t hash = VCadZahyoNames::Hash(row.name);
        for (int k = m_cells[Cell(hash, row.name)].first; k >= 0; k = m_next[static_cast<size_t>(k)]) {
            const VCZWorkRec* z = m_list.Rec(k);
            if (VIsZero(z->x - row.x) && VIsZero(z->y - row.y)) return z;
        }
        return nullptr;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t first = -1;
    };

    // The cell of name: its own, or the empty one where it would go.
    size_t Cell(std::uint32_t hash, const CString& name) const
    {
        const size_t mask = m_cells.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& c = m_cells[i];
            if (c.first < 0 || (c.hash == hash && m_list.Rec(c.first)->name == name)) return i;
        }
    }

    // Rows are linked from the last, so that each name's rows run in file order.
    void Index()
    {
        const int n = m_list.GetNum();
        size_t cells = 16;
        while (cells * 2 < static_cast<size_t>(n) * 3) cells *= 2;
        m_cells.assign(cells, Slot());
        m_next.assign(static_cast<size_t>(n), -1);
        for (int k = n - 1; k >= 0; --k) {
            const VCZWorkRec* z = m_list.Rec(k);
            if (!z || !(z->flags & VCZWORK_REC_PT)) continue;
            const std::uint32_t hash = VCadZahyoNames::Hash(z->name);
            Slot& c = m_cells[Cell(hash, z->name)];
            m_next[static_cast<size_t>(k)] = c.first;
            c.hash = hash;
            c.first = k;
        }
        m_indexed = true;
    }

    const VCZWorkData& m_list;
    // A power of two of cells, at most two thirds taken.
    std::vector<Slot> m_cells;
    std::vector<std::int32_t> m_next;
    bool m_indexed = false;
};

// The point of the table a parcel's vertex names, made when the table has none of that name; null
// when it cannot be made.
VCPartsElm* VertexPoint(VCadZahyo& table, const VSimaAreaRow& row, const VCZWorkRec* own, VDocMgr* man)
{
    int idx = table.NameToIdx(row.name);
    if (idx < 0) {
        unsigned int no = table.GetLastPtNo() + 1;
        // A number of the file that the table does not use yet stays the point's number.
        if (own && own->ptNo > 0) {
            const int at = table.PtNoToIdx(static_cast<unsigned int>(own->ptNo));
            if (at < 0 || !table.GetRec(at)) no = static_cast<unsigned int>(own->ptNo);
        }
        // An index of the number may be an empty slot: only a record there counts.
        const int at = table.PtNoToIdx(no);
        if (at < 0 || !table.GetRec(at)) {
            const int layer = man->GetNowLayerNo();
            std::unique_ptr<VCPartsElm> point(
                VCadCreateZahyo(no, CString(), table.GetZahyoMatNo(), nullptr, nullptr, man->GetEAttr(-1), &layer));
            if (!point || !table.GetZahyoBlk()) return nullptr;
            VCPartsElm* made = point.release();
            table.GetZahyoBlk()->AddData(made);
            table.SetData(made);
        }
        idx = table.PtNoToIdx(no);
        if (idx < 0) return nullptr;
        // Named through the table, so that the parcel's next vertex is found without a walk of it.
        table.ChgName(idx, row.name);
    }
    return const_cast<VCPartsElm*>(dynamic_cast<const VCPartsElm*>(table.GetRec(idx)));
}

// Each parcel's vertices as points of the table, at the parcel's coordinates, and the parcel
// registered.
void PlaceParcels(std::vector<std::unique_ptr<VSurvCompElm>>& owned, const VCZWorkData& list, VDocMgr* man, VCCdb* cdb,
                  VCBlk* blk, VSurvCompWork* work, CWnd* parent, std::vector<VCadSIMAUncomputed>* uncomputed)
{
    VCmdCalcPrintElmJkn* jkn = man->GetCalcPrintElmJkn(0);
    VCElmAttr ptAttr;
    VCmdCalcGetVCElmAttr(nullptr, &ptAttr, 1);
    if (jkn) ptAttr = jkn->plot.attr;
    const int ptLayer = jkn ? jkn->plot.layer : man->GetNowLayerNo();
    const std::int64_t t = Now();
    RowsByName rows(list);
    // One table for every parcel: each registers the points it makes, which later parcels find.
    VCadZahyo table;
    table.Init(cdb);
    for (auto& elm : owned) {
        const unsigned int id = elm->GetID();
        if (id != VSIMA_MENZ_ID && id != VSIMA_MENZR_ID) continue;
        elm->Init(man, parent);
        if (auto* area = dynamic_cast<VSimaArea*>(elm.get())) {
            // The parcel's area, so that its record and its figure's label hold it. A parcel whose
            // sides cross keeps its rows with no area, and the user is told, as the area command
            // tells: dropping it would lose the file's parcel, a silent 0 would pass for an area.
            const CString reason = area->SimaRowsDone();
            if (!reason.IsEmpty()) uncomputed->push_back({area->GetSimaTitle(), reason});
            for (int r = 0; r < area->GetSimaRowNum(); ++r) {
                const VSimaAreaRow row = area->GetSimaRow(r);
                if (!(row.flags & VSIMA_ROW_PT) || row.name.IsEmpty()) continue;
                // The file's own row of the vertex: its number and its height.
                const VCZWorkRec* own = rows.Find(row);
                VCPartsElm* point = VertexPoint(table, row, own, man);
                if (!point) continue;
                // The point takes the parcel's coordinates: a point of that name moves.
                const VPt pos{row.x, row.y};
                // The height the file gives the point comes with it, so writing it again keeps it.
                const double* height = own && (own->flags & VCZWORK_REC_H) ? &own->h : nullptr;
                VCadChgZahyo(point, nullptr, nullptr, &pos, height, &ptAttr, &ptLayer);
            }
        }
        VCadRegisterCalcRec(elm->CreateVGdbRec(), blk, work, t);
    }
    owned.clear();
}

} // namespace

VGdbRec* VCadRegisterCalcRec(VGdbRec* rec, VCBlk* blk, VSurvCompWork* work, const std::int64_t& t)
{
    if (!rec) return nullptr;
    blk->AddData(rec);
    if (work) work->SetData(rec);
    VCDataSetTime(rec, t);
    VCDataSetUpTime(rec, t);
    return rec;
}

int VCadImportSIMA(const CString& path, VDocMgr* man, VCCdb* cdb, VCBlk* blk, VSurvCompWork* work,
                   const VCadSIMAImportPrm& prm, VGBuff* shapes, VCadSIMAImported* out)
{
    *out = VCadSIMAImported();
    auto list = std::make_unique<VCZWorkData>();
    VBuffer parcels;
    // The reader hands each parcel over as an element the importer owns.
    std::vector<std::unique_ptr<VSurvCompElm>> owned;
    int ok = list->Init(man, nullptr);
    CFile file;
    if (ok) ok = file.Open(path.GetString(), CFile::modeRead) ? 1 : 0;
    if (ok) {
        try {
            ok = prm.asAreas ? VCadReadSIMA2(&file, list.get(), shapes, &parcels, prm.numbering)
                             : VCadReadSIMA(&file, list.get(), shapes, prm.numbering);
        } catch (...) {
            ok = 0;
        }
        for (int i = 0; i < parcels.GetNum(); ++i)
            owned.emplace_back(reinterpret_cast<VSurvCompElm*>(static_cast<intptr_t>(parcels.Get(i))));
        parcels.Clear();
        file.Close();
    }
    if (!ok) {
        shapes->Clear(1);
        return 0;
    }
    // Parcels look their vertices up among the rows; without any, the rows are let go as their
    // points are drawn.
    VGdbRec* listRec = owned.empty() ? VCadRegisterCalcRec(list->CreateVGdbRecReleasingRows(), blk, work, Now())
                                     : VCadRegisterCalcRec(list->CreateVGdbRec(), blk, work, Now());
    // The list's figure holds a record per row: its extent for the view and the drawn one for the
    // display area are taken in one walk and handed on, and the walk is kept for the calc-work
    // preview, which fits the list next.
    if (listRec) {
        const std::shared_ptr<const VCadDocRectWalk> walk = VCadDocRectWalk::Kept(listRec, true);
        out->hasBox = walk->Get(&out->listBox, prm.viewMat);
        out->hasDrawn = walk->GetDrawn(&out->listDrawn);
        // Parcels placed next may take the list's rows: the walk is handed on only without them.
        if (owned.empty()) out->listWalk = walk;
    }
    out->listRec = listRec;
    if (!owned.empty()) PlaceParcels(owned, *list, man, cdb, blk, work, prm.parent, &out->uncomputed);
    return 1;
}
