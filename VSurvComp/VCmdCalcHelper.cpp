/*
 * Reads and formats calculation numbers, chooses the CSV file to write, and prepares the
 * attributes and records of figure elements. Numbers go through the manager's rounding rules, or
 * through those of a new drawing when there is no manager. Elements take their display number and
 * record type from one table by kind, and VCmdCalcPointStyle and VCmdCalcCreateVCElm build on the
 * same lookup.
 */
#include "VCmdCalcHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CFile.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCadRnd.h"
#include "VChooser.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDms.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VSysReg.h"

namespace {

const char* const kSection = "計算共通";

// Display number and record type of the figure element kinds 1 to 11; type 0 leaves it unset.
struct KindRow {
    BYTE dispNo;
    int typeNo;
};
// Indexed by kind - 1: kind 5 gives display number 3 and record type 103, while kind 3 gives
// display number 1 and no type.
constexpr KindRow kKinds[11] = {{2, 100}, {2, 100}, {1, 0}, {1, 0},   {3, 103}, {3, 104},
                                {3, 105}, {3, 106}, {1, 0}, {3, 108}, {3, 109}};

// Null for 0 and for kinds above 11; callers then leave the display number and type as they are.
const KindRow* KindOf(UINT kind) { return kind >= 1 && kind <= 11 ? &kKinds[kind - 1] : nullptr; }

// Takes over the drawing's current attributes but drops the face flag and both arrows, so a
// calculation's lines do not inherit them.
void CurrentAttr(VDocMgr* manager, VCElmAttr* attr)
{
    if (const VCElmAttr* now = manager->GetEAttr(-1)) *attr = *now;
    SetVCElmFaceFlag(attr, 0);
    attr->arrowS = 0;
    attr->arrowE = 0;
}

// Read by the calculation rules a new drawing starts with.
double NewDocValue(const CString& text, VCmdCalcNum kind)
{
    // Built once, on the first call, and shared by later ones; it does not follow the settings of
    // an open drawing.
    static const VCadRnd fresh;
    if (kind == VCmdCalcNum::Angle) {
        const double r = fresh.calc[VCADRND_ANGLE].ToDms(text).GetRad();
        return std::isfinite(r) ? r : 0.0;
    }
    const int id = kind == VCmdCalcNum::Coord    ? VCADRND_COORD
                   : kind == VCmdCalcNum::Height ? VCADRND_HEIGHT
                   : kind == VCmdCalcNum::Area   ? VCADRND_AREA
                                                 : VCADRND_DIST;
    const double v = fresh.calc[id].Todouble(text);
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

double VCmdCalcReadNum(VDocMgr* manager, const CString& text, VCmdCalcNum kind)
{
    if (!manager) return NewDocValue(text, kind);
    double v = 0.0;
    switch (kind) {
    case VCmdCalcNum::Coord: v = manager->ZRnd(text, 0); break;
    case VCmdCalcNum::Height: v = manager->HRnd(text, 0); break;
    case VCmdCalcNum::Angle: v = manager->ARnd(text, 0); break;
    case VCmdCalcNum::Area: v = manager->MRnd(text, 0); break;
    case VCmdCalcNum::Dist: v = manager->DRnd(text, 0); break;
    }
    // The manager's rules are its own to change; no calculation is handed what is no number.
    return std::isfinite(v) ? v : 0.0;
}

// Reads the leading integer and ignores what follows: "12abc" gives 12, text without a leading
// number gives 0, and 3000000000 is held at 2147483647. The lower limit is -2147483647, so a
// result can be negated without overflow.
std::int32_t VCmdCalcReadInt(const CString& text)
{
    const char* s = text.GetString();
    while (*s == ' ' || *s == '\t') ++s;
    char* end = nullptr;
    const long long v = std::strtoll(s, &end, 10);
    if (end == s) return 0;
    return static_cast<std::int32_t>(std::clamp<long long>(v, -2147483647LL, 2147483647LL));
}

CString VCmdCalcCoordText(VDocMgr* manager, const double& v)
{
    if (manager) return manager->ZRndText(v, 0);
    CString s;
    s.Format("%.3f", v);
    return s;
}

int VCmdCalcPtNameStep(VDocMgr* manager)
{
    const VCmdCalcJkn* jkn = manager ? manager->GetCalcJkn() : nullptr;
    return jkn ? jkn->ptNameStep : 0;
}

int VCmdCalcGetCSVFile(CString* path, CWnd* parent)
{
    if (!path) return 0;
    CString p = *path;
    // The caller's path comes first, then the one remembered from the last choice, else the dialog
    // starts with no name.
    if (p.IsEmpty() && !VSysGetUserReg(kSection, "CSVFILE", "PATH", &p)) p.Empty();

    VFileChooserRequest req;
    req.parent = parent;
    req.open = 0;
    req.filter = "csv (*.csv)|*.csv||";
    req.defExt = "*.csv";
    req.initialName = p;
    req.flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!VFileChooser(req, &p)) return 0;
    // Remembered before the file is tried, so the next dialog offers this path even if opening
    // fails below.
    VSysSetUserReg(kSection, "CSVFILE", "PATH", p);

    // Proves that the file can be written before the caller's path is changed. modeCreate empties
    // an existing file, so on success the caller finds an empty one.
    CFile f;
    if (!f.Open(p.GetString(), CFile::modeCreate | CFile::modeWrite)) {
        VMessageBox(parent, "CSVﾌｧｲﾙOPEN出来ません。他で使用しているか、又は書き込み権限がないか確認してください。", p,
                    MB_OK | MB_ICONERROR);
        return 0;
    }
    f.Close();
    *path = p;
    return 1;
}

// Lets the user type only the last digits of a number: the integer digits typed replace the tail
// of the previous integer part. Previous "12345.678" with "67.5" gives "123" + "67.5" = "12367.5".
// The previous fraction is not carried over, and characters other than digits, signs and points
// are dropped.
CString VSurvCompCreateKetaKotei(const CString& typed, const CString& previous)
{
    int typedSign = 0, prevSign = 0; // 1 plus, -1 minus, 0 none
    CString t, q;
    int n = 0, m = 0;
    bool integerPart = true;
    for (int i = 0; i < typed.GetLength(); ++i) {
        const char c = typed[i];
        if (c == '.') {
            t += c;
            integerPart = false;
        } else if (c == '+') {
            typedSign = 1;
        } else if (c == '-') {
            typedSign = -1;
        } else if (c >= '0' && c <= '9') {
            t += c;
            if (integerPart) ++n;
        }
    }
    for (int i = 0; i < previous.GetLength() && previous[i] != '.'; ++i) {
        const char c = previous[i];
        if (c == '+') {
            prevSign = 1;
        } else if (c == '-') {
            prevSign = -1;
        } else if (c >= '0' && c <= '9') {
            q += c;
            ++m;
        }
    }
    CString result;
    // A typed sign wins over the previous one: after "-123", typing "5" gives "-125" and "+5"
    // gives "125".
    if (typedSign == -1 || (typedSign == 0 && prevSign == -1)) result = "-";
    if (m > n) result += q.Left(m - n);
    result += t;
    return result;
}

void VCmdCalcGetVCElmAttr(VDocMgr* manager, VCElmAttr* attr, UINT kind)
{
    if (!attr) return;
    if (manager) CurrentAttr(manager, attr);
    if (const KindRow* k = KindOf(kind)) attr->dispNo = k->dispNo;
}

void VCmdCalcPointStyle(VDocMgr* manager, UINT typeId, VCElmAttr* attr, int* layer)
{
    *attr = VCElmAttr();
    *layer = 0;
    if (const VCmdCalcPrintElmJkn* jkn = manager ? manager->GetCalcPrintElmJkn(typeId) : nullptr) {
        *attr = jkn->plot.attr;
        *layer = jkn->plot.layer;
    }
    // The null manager keeps the current drawing attributes from overwriting the style just taken;
    // only the display number of kind 1 is set.
    VCmdCalcGetVCElmAttr(nullptr, attr, 1);
}

VCElm* VCmdCalcCreateVCElm(VDocMgr* manager, VShape* shape, UINT kind, int matNo, VCElmAttr* attr, int* layer)
{
    // Attributes handed in are used unchanged, display number included; kind then decides only the
    // record type.
    VCElmAttr a;
    if (attr) {
        a = *attr;
    } else {
        if (manager) CurrentAttr(manager, &a);
        if (const KindRow* k = KindOf(kind)) a.dispNo = k->dispNo;
    }
    const int layerNo = layer ? *layer : manager ? manager->GetNowLayerNo() : 0;
    VCElm* rec = VCElmClone(shape, &a);
    if (!rec) return nullptr;
    rec->SetLayerNo(layerNo);
    rec->SetMatNo(matNo);
    if (const KindRow* k = KindOf(kind); k && k->typeNo) rec->SetTypeNo(k->typeNo);
    return rec;
}
