#pragma once
// The stake calculations: stakes at regular stations along a straight line (杭計算(直線)), a
// circular curve (杭計算(円)) and a curve of an entry clothoid, an arc and an exit clothoid
// (杭計算(クロソイド)), with width stakes right and left. The three share their rows, stake engine,
// figure and reports; each says how its curve runs and how its block is stored.

#include "KuiEngine.h"
#include "KuiRec.h"
#include "VCalcField.h"
#include "VCalcStakes.h"
#include "VSurvCompFigElm.h"
#include "VertAlign.h"

#include <vector>

// Calculation types (the command ids add 20000).
enum : unsigned int {
    KUI_ID_LINE = 221,
    KUI_ID_CIRCLE = 222,
    KUI_ID_CLOTHOID = 223,
};

// Rows of the fixed points: the circle has the first three, the clothoid all five.
enum : int {
    KUI_FIX_IP = VERT_FIX_IP,
    KUI_FIX_START = VERT_FIX_START, // 始点; 始点1
    KUI_FIX_END = VERT_FIX_END,     // 終点; 終点1
    KUI_FIX_START2 = 3,
    KUI_FIX_END2 = 4,
};

// The stake rows' table (KuiRec.h) and the kind of a centre stake.
inline const VCalcStakeFields<KuiStakeRow> kKuiStakeTable = {VKuiStakeTable(), &KuiStakeRow::kind, KUI_STAKE_CENTRE};

// What every stake calculation keeps in its "計算DATA" block beyond the alignment's; each kind
// adds its own head between the lengths and the fixed points (KuiAHead, KuiLHead, KuiCHead). The
// block is stated once, as the field list of KuiData.cpp.
struct VKuiStored : VVertAlign {
    double calc = 20.0;
    double leftWidth = 10.0;
    double rightWidth = 10.0;
    std::vector<KuiStakeRow> rows;
    std::vector<KuiExtraRow> extras;
};

class VKuiData : public VSurvCompFigElm, public VKuiStored {
public:
    // 計算: the start direction, the stakes from the start station to the end station and the
    // curve's computed points. 0 with the refusal's status (KUI_ERR_*) when nothing was computed;
    // the earlier stakes then stay, shown as not current.
    int Compute();

    CString GetPrintListTitle() override { return GetCalcName(); }
    void Clear() override
    {
        rows.clear();
        extras.clear();
    }
    int IsPtName(const CString& name) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    VCalcFig FigureParts(bool print = false) override;

    // A setting the grids, the reports and the sheet show, in their order: the intervals and
    // widths, then the curve's own. The circle's radius joins the intervals (group 0); the
    // clothoid's deflection and parameters stand in a grid and a report table of their own (1).
    struct Setting {
        const VCalcFieldDesc* field;
        double* value;
        int group;
    };
    std::vector<Setting> Settings();

protected:
    explicit VKuiData(int fixCount) { fix.resize(static_cast<size_t>(fixCount)); }

    // ---- what each curve says
    // The curve's own check: KUI_OK or the refusal.
    virtual int CheckCurve() const = 0;
    // The curve's position at a distance from the start, once the start direction is known.
    virtual VKuiPlace Placer(double startDir) const = 0;
    // The curve's computed points from the stakes' end: by default the end point's position.
    virtual void PlaceEnd(const KuiStakeRow& end);
    // Fixed point k becomes the computed stake r.
    void PlaceFix(int k, const KuiStakeRow& r);
    virtual void CurveParts(VCalcFig* fig, const std::vector<VPt>& centre) = 0;
    // The curve's key stakes and own length, and the computed points they give.
    virtual void KeyStakes(VKuiWalk*) const {}
    virtual void PlaceKeys() {}
};

struct KuiAHead;
struct KuiCHead;
// The settings' fields (VCalcField.h): the intervals and widths every stake calculation keeps, the
// circle's radius and the clothoid's deflection and parameters.
VCalcFields<VKuiStored> VKuiPrmFields();
VCalcFields<KuiAHead> VKuiCircleFields();
VCalcFields<KuiCHead> VKuiClothoidFields();

// The circle's head: the radius and the direction. Version 1 had no extra stations, version 2 no
// station texts on them.
struct KuiAHead {
    double radius = 70.0;

    static constexpr std::int32_t kVersion = 3;
    static int FixNum(std::int32_t) { return 3; }
    template <class S, class H, class Op> static int Fields(S& s, H& h, Op& op)
    {
        return VCalcFieldsWalk(h, op, VKuiCircleFields()) && op.Byte(s.dir);
    }
};

// The line's head: a reserved byte; its versions as the circle's.
struct KuiLHead {
    BYTE reserved = 0;

    static constexpr std::int32_t kVersion = 3;
    static int FixNum(std::int32_t) { return 3; }
    template <class S, class H, class Op> static int Fields(S&, H& h, Op& op) { return op.Byte(h.reserved); }
};

// The clothoid's head: the direction, the deflection and the curve's parameters, a reserved byte.
// Version 1 had three fixed points, versions 1 and 2 no extra stations, version 3 no station texts.
struct KuiCHead {
    double angle = 0.0; // 交角
    double a1 = 100.0;
    double rmin = 100.0;
    double a2 = 100.0;
    BYTE reserved = 0;

    static constexpr std::int32_t kVersion = 4;
    static int FixNum(std::int32_t version) { return version == 1 ? 3 : 5; }
    template <class S, class H, class Op> static int Fields(S& s, H& h, Op& op)
    {
        return op.Byte(s.dir) && VCalcFieldsWalk(h, op, VKuiClothoidFields());
    }
};

// The stake calculation whose block has the head H: its fixed points, and its block written in
// H's version and read in any of its versions, all or nothing.
template <class H> class VKuiKind : public VKuiData, public H {
public:
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;

protected:
    VKuiKind() : VKuiData(H::FixNum(H::kVersion)) {}
};

class KuiAData : public VKuiKind<KuiAHead> {
public:
    static constexpr unsigned kId = KUI_ID_CIRCLE;
    unsigned int GetID() override { return kId; }
    CString GetCalcName() override { return "杭計算(円)"; }

protected:
    int CheckCurve() const override;
    VKuiPlace Placer(double startDir) const override;
    void CurveParts(VCalcFig* fig, const std::vector<VPt>& centre) override;
};

// A straight line from the start, along its typed direction or towards the IP.
class KuiLData : public VKuiKind<KuiLHead> {
public:
    static constexpr unsigned kId = KUI_ID_LINE;
    unsigned int GetID() override { return kId; }
    CString GetCalcName() override { return "杭計算(直線)"; }

protected:
    int CheckCurve() const override;
    VKuiPlace Placer(double startDir) const override;
    void PlaceEnd(const KuiStakeRow& end) override;
    void CurveParts(VCalcFig* fig, const std::vector<VPt>& centre) override;
};

// An entry clothoid, an arc of the minimum radius and an exit clothoid between two tangents that
// meet at the IP with the deflection 交角; the key stakes KE1, KE2 and the end KA2 where the
// curvature changes.
class KuiCData : public VKuiKind<KuiCHead> {
public:
    static constexpr unsigned kId = KUI_ID_CLOTHOID;
    unsigned int GetID() override { return kId; }
    CString GetCalcName() override { return "杭計算(クロソイド)"; }

    // The curve in its own frame (start at the origin heading along x, turning towards +y before
    // the side is applied): the lengths of the entry clothoid, the arc and the exit clothoid.
    struct Shape {
        double I = 0, tau1 = 0, tau2 = 0, L1 = 0, Lc = 0, L2 = 0;
        double Xm = 0, Ym = 0, T1 = 0, T2 = 0;
    };
    Shape CurveShape() const;

protected:
    int CheckCurve() const override;
    VKuiPlace Placer(double startDir) const override;
    void PlaceEnd(const KuiStakeRow& end) override;
    void CurveParts(VCalcFig* fig, const std::vector<VPt>& centre) override;
    void KeyStakes(VKuiWalk* walk) const override;
    void PlaceKeys() override;
};
