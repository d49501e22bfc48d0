#include "VSurvDataHelper.h"

#include "VCElm.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGdbTbl.h"
#include "VString.h"
#include "VSurvCompElm.h"

#include <memory>

VCElmAttr VSurvDataAttr(const VCElmAttr& attr, UINT kind)
{
    VCElmAttr a = attr;
    VCmdCalcGetVCElmAttr(nullptr, &a, kind);
    return a;
}

VCElm* VSurvDataText(const CString& text, const VPt& p1, const VPt& p2, const double& size, const double& baseGap,
                     int mode, BYTE flag, const VCElmAttr& attr, int layer, int matNo, int typeNo)
{
    auto s = std::make_unique<VString>();
    s->text = text;
    s->p1 = p1;
    s->p2 = p2;
    s->prm.height = size;
    s->prm.width = size;
    s->prm.baseGap = baseGap;
    if (mode >= 0) VGSetVStrPosMode(mode, &s->prm);
    s->prm.flag = flag;
    return VSurvDataShape(s.release(), attr, layer, matNo, typeNo);
}

VCElm* VSurvDataShape(VShape* shape, const VCElmAttr& attr, int layer, int matNo, int typeNo)
{
    VCElm* elm = VCElmClone(shape, &attr);
    if (!elm) return nullptr;
    elm->SetLayerNo(layer);
    elm->SetMatNo(matNo);
    if (typeNo) elm->SetTypeNo(typeNo);
    return elm;
}

void VSurvDataAdd(VCParts* work, VGdbRec* rec)
{
    if (work && rec && !work->AddData(rec)) delete rec;
}

const VCmdCalcPrintElmJkn& VSurvDataElmJkn(VDocMgr* mgr, UINT typeId, VCmdCalcPrintElmJkn* defaults)
{
    if (mgr)
        if (VCmdCalcPrintElmJkn* jkn = mgr->GetCalcPrintElmJkn(typeId)) return *jkn;
    VCmdCalcPrintElmJknInit(defaults);
    return *defaults;
}

void VSurvDataListText(VCParts* page, const CString& text, const double& x1, const double& x2, const double& y,
                       const double& size, int mode, const double& shift, int layer, const VCElmAttr& attr)
{
    if (!page || text.IsEmpty()) return;
    auto s = std::make_unique<VString>();
    s->text = text;
    s->p1 = VPt{x1, y};
    s->p2 = VPt{x2, y};
    s->prm.height = size;
    s->prm.width = size;
    VGSetVStrPosMode(mode, &s->prm);
    s->prm.shift = shift;
    VCElm* elm = VCElmClone(s.release(), &attr);
    if (!elm) return;
    elm->SetLayerNo(layer);
    if (!page->AddData(elm)) delete elm;
}

void VSurvDataSheetCells(VSurvCompElm* elm, VCParts* page, const double& x, const double& y,
                         VCmdCalcPrintListJkn* jkn, int form, const std::vector<VCalcSheetCell>& cells)
{
    if (!elm || !jkn || cells.empty()) return;
    VCalcSheet one;
    one.forms.resize(static_cast<size_t>(form) + 1);
    one.forms[form].records.push_back(cells);
    VCmdCalcPrintListJkn plain = *jkn;
    plain.sw = static_cast<BYTE>(plain.sw & ~VCMDCALCLIST_SW_LINE);
    double px = x;
    double py = y;
    VCalcSheetMain(one, elm, page, px, py, &plain, form, 0, 0);
}

void VSurvDataSheetFooter(VSurvCompElm* elm, VCParts* page, const double& x, double& y, VCmdCalcPrintListJkn* jkn,
                          int form, std::initializer_list<int> innerAfter, const std::vector<VCalcSheetCell>& cells)
{
    if (!elm || !jkn) return;
    const double h = jkn->rowHeight;
    if (jkn->sw & VCMDCALCLIST_SW_LINE) {
        std::vector<int> list(innerAfter);
        CreateVGdbRecPrintListFormVLine(page, elm, x, y, jkn, form, h, 1, 1, static_cast<int>(list.size()),
                                        list.data());
        const double w = elm->GetListFormWidth(form, -1, -1);
        VSurvCompElmAddLine(page, x, y - h, x + w, y - h, jkn->frameLayer, jkn->frameAttr);
    }
    VSurvDataSheetCells(elm, page, x, y, jkn, form, cells);
    y -= h;
}

int VSurvDataCanReadRows(CFile* file, std::int32_t n, ULONGLONG minRowBytes)
{
    if (n < 0) return 0;
    return VFileCanRead(file, static_cast<ULONGLONG>(n) * minRowBytes);
}
