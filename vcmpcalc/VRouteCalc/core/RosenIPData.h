#pragma once
// One route by IP points (路線IP座標計算): its intervals, widths and start station, the IP rows the
// user enters (start, IP points with their curves, end) and the element rows computed from them
// (straights, arcs and clothoids with their stations). It stores itself as a calc work
// ("計算DATA", version 1), draws and reports itself, and hands the route to the route by elements.

#include "RosenRec.h"
#include "VSurvCompFigElm.h"

#include <memory>
#include <vector>

class VBuffer;

constexpr unsigned int ROSENIP_ID = 232;
constexpr std::int32_t ROSENIP_VERSION = 1;

// IP row types (RosenIPRec::m_Type).
enum : BYTE {
    ROSENIP_LINE = 0,
    ROSENIP_SIMPLE = 1,
    ROSENIP_COMPOUND = 2,
    ROSENIP_CLOTHOID = 3,
    ROSENIP_CLOCONVEX = 4,
    ROSENIP_EP = 5,
};

// Element flag bit 0 (RosenIPData::m_Flag): the flagged element rows' points go into the point
// table on 確定 as well.
constexpr BYTE ROSENIP_FLAG_ELMPTS = 0x01;
// Element row flags.
constexpr BYTE ROSENIPELM_PUT = 0x01;
constexpr BYTE ROSENIPELM_LEFT = 0x02;

// An element row of the route by IPs is the route's own element row; its stored form leaves out
// the input mode, which only typed clothoids have.
using RosenIPElmRec = RosenElmRec;

// What one 計算 found: problems are listed in route order; a geometry without a finite result
// leaves no element rows at all.
struct RosenIPCalcResult {
    CString errors; // the lines of the error box, "\r\n" between them; empty: nothing to say
    bool finite = true;
};

// What the element keeps in its block (its field list is in RosenIPData.cpp).
struct RosenIPStored : RosenPrmRec {
    // An IP route starts with no output option set.
    RosenIPStored() { m_OutFlag = 0; }
    CString m_StartSta = "0+0";
    std::vector<std::unique_ptr<RosenIPRec>> m_IPList;
    std::vector<std::unique_ptr<RosenIPElmRec>> m_ElmList;
    BYTE m_Flag = 0;
    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t);
};

// The field list is RosenIPData.cpp's, where the stored element is made.
extern template class VSurvCompStoredElm<RosenIPStored, ROSENIP_VERSION, ROSENIP_VERSION, VSurvCompFigElm>;

class RosenIPData : public VSurvCompStoredElm<RosenIPStored, ROSENIP_VERSION, ROSENIP_VERSION, VSurvCompFigElm> {
public:
    RosenIPData();
    ~RosenIPData() override;

    RosenIPRec* IP(int i) const;
    // The IP row at i, inserted empty when the list is shorter.
    RosenIPRec* IPAt(int i);
    void ClearElmRows();
    void Clear() override;

    // ---- 計算: the element rows from the IP rows
    RosenIPCalcResult Calc();
    // A station text as a distance along the route by the station interval.
    double StaDist(const CString& station) const;

    // ---- the hand-over to the route by elements: a new buffer the receiver owns (item 0 the
    // settings, the element rows and the end row, null, then the valid IP rows). *deleted, when
    // given, is set once the receiver has deleted the buffer.
    VBuffer* CreateHandOver(bool* deleted = nullptr);
    // Frees a hand-over buffer that nobody took, with every item in it.
    static void DeleteHandOver(VBuffer* buffer);

    // ---- figures and reports
    VCalcFig FigureParts(bool print) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override;
    int IsPtName(const CString& name) override;
    unsigned int GetID() override;
    CString GetCalcName() override;

    static const char* TypeText(BYTE type);
    // Whether an IP row of the type has the value k of R1, R2, A1, A2 and TL.
    static bool TypeHas(BYTE type, int k);
};
