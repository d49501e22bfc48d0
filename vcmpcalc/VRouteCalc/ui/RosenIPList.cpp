#include "RosenIPList.h"

#include "RosenIPDlg.h"
#include "RosenRecIO.h"
#include "RouteCalcListUtil.h"
#include "VCalcGridNames.h"
#include "VPoint.h"

#include <algorithm>

namespace {

// Columns of the IP grid: the values R1 to TL follow the type, which the table has no column of.
enum : int {
    IP_R1 = 5,
    IP_TL = 9,
};

} // namespace

// ======================================================================== settings

CmdRosenIPList0::CmdRosenIPList0(CmdRosenIPDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

void CmdRosenIPList0::InitList()
{
    SetStationInterval([this] { return m_Dlg->Data().m_StaPitch; });
    std::vector<VCalcGridCol> cols =
        RouteCalcFieldCols(RosenPrmFields(), static_cast<RosenPrmRec*>(&m_Dlg->Data()), m_Dlg);
    VCalcGridCol start{"スタート測点", 100};
    RouteCalcTextCells(
        start, [this](int) { return &m_Dlg->Data(); }, &RosenIPData::m_StartSta)
        .Station();
    cols.push_back(std::move(start));
    SetFocusHook([this](int, int) { m_Dlg->SetActiveList(0); });
    InitGrid("路線IP座標計算0", std::move(cols), 1);
}

// ======================================================================== IP rows

CmdRosenIPList::CmdRosenIPList(CmdRosenIPDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

RosenIPData& CmdRosenIPList::Data() const { return m_Dlg->Data(); }

void CmdRosenIPList::InitList()
{
    SetChanged([this](int) { Changed(); });
    SetRowsChanged([this](int change) {
        if (change == VCALCGRID_ROWS_DELETED) m_Dlg->UpdateCalcFigure(-1);
    });
    SetFocusHook([this](int row, int) {
        m_Dlg->SetActiveList(1);
        m_Dlg->UpdateCalcFigure(row);
    });
    InitGrid("路線IP座標計算", Columns(), VCalcGridBind(Data().m_IPList));
}

bool CmdRosenIPList::TypeFits(const RosenIPRec* r, int row, int column)
{
    return r && row >= 1 && RosenIPData::TypeHas(r->m_Type, column - IP_R1);
}

std::vector<VCalcGridCol> CmdRosenIPList::Columns()
{
    const auto ip = [this](int row) { return Data().IP(row); };
    const auto valid = [ip](int row) {
        RosenIPRec* r = ip(row);
        return r && (r->m_Flag & ROSENIP_VALID) ? r : nullptr;
    };
    const VCalcFields<RosenIPRec> t = RosenIPFields();
    const VCalcFieldDesc& nameField = t[t.Column(1)];
    VCalcGridCol name{nameField.title, nameField.width};
    RouteCalcNameCells(name, ip)
        .Takes([this](int row, const CString& t) { return SetName(row, t); })
        .Stales([this](int) { m_Dlg->UpdateCalcFigure(-1); })
        .Proposes([this](int row) {
            const RosenIPRec* above = row >= 1 ? Data().IP(row - 1) : nullptr;
            return above ? Data().NextPtName(above->m_Name, 0) : CString();
        });
    std::vector<VCalcGridCol> cols = RouteCalcXYCols(
        t, m_Dlg, valid, [this](int row) { return Data().IPAt(row); }, ip,
        [](RosenIPRec& r, int, bool typed) {
            if (typed) r.m_Flag |= ROSENIP_VALID;
        });
    cols.insert(cols.begin(), {VCalcGridRowNo(), name});
    // A type chosen for a row that holds no point makes no point of it: the row stays without one
    // until it is given a position.
    std::vector<CString> types;
    for (int t = 0; t <= ROSENIP_EP; ++t) types.push_back(RosenIPData::TypeText(static_cast<BYTE>(t)));
    VCalcGridCol type{ROSEN_TITLE_KIND, 100};
    type.Left()
        .Shows([valid](int row) {
            const RosenIPRec* r = valid(row);
            return r && row > 0 ? CString(RosenIPData::TypeText(r->m_Type)) : CString();
        })
        .Choices(
            types,
            [this](int row) {
                const RosenIPRec* r = Data().IPAt(row);
                return r ? static_cast<int>(r->m_Type) : 0;
            },
            [this](int row, int entry) {
                RosenIPRec* r = Data().IPAt(row);
                if (r) r->m_Type = static_cast<BYTE>(std::max(0, std::min(entry, static_cast<int>(ROSENIP_EP))));
                return 1;
            })
        .EditableIf([](int row) { return row > 0; })
        .Back([](int row) { return row == 0 ? 4 : 0; });
    cols.push_back(std::move(type));
    for (int c = IP_R1; c <= IP_TL; ++c) {
        // The value of a row whose type has it; a row given one holds a point.
        const VCalcField<RosenIPRec>* f = &t[t.Column(c - 1)];
        const auto value = [ip, c, f](int row) {
            RosenIPRec* r = ip(row);
            return TypeFits(r, row, c) ? &f->Dbl(*r) : nullptr;
        };
        VCalcGridCol col = RouteCalcMarked(VCalcGridElmValue(f->title, value, VCalcFieldNum(f->kind), m_Dlg, 0),
                                           [ip](int row, bool typed) {
                                               if (typed) ip(row)->m_Flag |= ROSENIP_VALID;
                                           });
        col.Shows([this, valid, value](int row) {
               const double* v = valid(row) ? value(row) : nullptr;
               return v ? Data().DText(*v) : CString();
           })
            .EditableIf([ip, c](int row) { return TypeFits(ip(row), row, c); })
            .Back([ip, c](int row) { return TypeFits(ip(row), row, c) ? 0 : 4; });
        cols.push_back(std::move(col));
    }
    return cols;
}

void CmdRosenIPList::Changed()
{
    RosenIPData& d = Data();
    if (d.m_Flag & ROSENIP_FLAG_ELMPTS) {
        d.m_Flag &= static_cast<BYTE>(~ROSENIP_FLAG_ELMPTS);
        viewport()->update();
    }
    m_Dlg->UpdateCalcFigure(-1);
}

// A name looked up in the point table: every point a wildcard matches fills a row from the edited
// one on, with its coordinates; a name no point has sets only the name.
int CmdRosenIPList::SetName(int row, const CString& text)
{
    RosenIPData& d = Data();
    const auto take = [&](int at, const VCalcGridName& p) {
        RosenIPRec* r = d.IPAt(at);
        r->m_PtNo = p.number;
        r->m_Name = p.name;
        if (p.point) {
            r->m_X = p.point->pt.x;
            r->m_Y = p.point->pt.y;
            r->m_Flag |= ROSENIP_VALID;
            if (d.m_Flag & ROSENIP_FLAG_ELMPTS) {
                d.m_Flag &= static_cast<BYTE>(~ROSENIP_FLAG_ELMPTS);
                viewport()->update();
            }
        }
    };
    return VCalcGridTakeNames(*this, text, 1, row, take);
}

// ======================================================================== element rows

CmdRosenIPList2::CmdRosenIPList2(CmdRosenIPDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

void CmdRosenIPList2::InitList()
{
    const auto elm = [this](int row) {
        const auto& list = m_Dlg->Data().m_ElmList;
        return row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<size_t>(row)].get() : nullptr;
    };
    const auto kind = [elm](int row) {
        const RosenIPElmRec* r = elm(row);
        return r ? r->m_Kind : static_cast<BYTE>(ROSEN_KIND_LINE);
    };
    const auto curve = RouteCalcIsCurve;
    const auto clo = RouteCalcIsClo;
    // A computed cell: shown where fits says the row's kind has the value, else greyed.
    const auto cell = [elm, kind](const char* title, std::function<bool(BYTE)> fits,
                                  std::function<CString(const RosenIPElmRec&)> show) {
        VCalcGridCol c{title, 100};
        c.Shows([elm, fits, show](int row) {
             const RosenIPElmRec* r = elm(row);
             return r && fits(r->m_Kind) ? show(*r) : CString();
         }).Back([kind, fits](int row) { return fits(kind(row)) ? 2 : 4; });
        return c;
    };
    const auto any = [](BYTE) { return true; };
    const auto known = [](BYTE k) { return k <= ROSEN_KIND_CLOOUT; };
    const auto data = [this]() -> RosenIPData& { return m_Dlg->Data(); };
    // The element's fields, with the kind after the station and the side after the direction; the
    // radius shows on curves, the parameter on clothoids, the length on the known kinds.
    const VCalcFields<RosenIPElmRec> t = RosenElmFields(false);
    std::vector<VCalcGridCol> cols = {VCalcGridRowNo(t[t.Column(0)].width)};
    for (int c = 1; c < t.Columns(); ++c) {
        const VCalcField<RosenIPElmRec>* f = &t[t.Column(c)];
        std::function<bool(BYTE)> fits = any;
        if (f->dbl == &RosenIPElmRec::m_R) fits = curve;
        if (f->dbl == &RosenIPElmRec::m_A) fits = clo;
        VCalcGridCol col = cell(f->title, fits, [data, known, f](const RosenIPElmRec& r) {
            return f->dbl == &RosenIPElmRec::m_Len && !known(r.m_Kind) ? CString() : VCalcFieldText(data(), *f, r);
        });
        if (VCalcFieldIsText(f->kind)) col.Left();
        cols.push_back(std::move(col));
        if (f->str == &RosenIPElmRec::m_Sta)
            cols.push_back(cell(ROSEN_TITLE_KIND, any, [known](const RosenIPElmRec& r) {
                               return known(r.m_Kind) ? CString(kRouteCalcKinds[r.m_Kind]) : CString();
                           }).Left());
        if (f->dbl == &RosenIPElmRec::m_Dir)
            cols.push_back(cell(ROSEN_TITLE_SIDE, curve, [](const RosenIPElmRec& r) {
                               return CString((r.m_Flag & ROSENIPELM_LEFT) ? "左" : "右");
                           }).Left());
    }
    SetClipboard(2);
    SetFocusHook([this](int row, int) {
        m_Dlg->SetActiveList(2);
        m_Dlg->UpdateCalcFigure(row);
    });
    InitGrid("路線IP座標計算2", std::move(cols), 0);
}
