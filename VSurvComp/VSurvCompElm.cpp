#include "VSurvCompElm.h"

#include "CMemFile.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadJkn.h"
#include "VCadZahyo.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VChooser.h"
#include "VCmdCalcOutputHtml.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VUndoJob.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvCompCsv.h"
#include "VSurvCompFile.h"
#include "VSysReg.h"
#include "VTextCodec.h"
#include "VWildCard.h"
#include "VCBuff.h"
#include "VSurvCompWork.h"

#include "CDC.h"
#include "VCEx.h"
#include "VCadDraw.h"

#include "VOpenUrl.h"
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

struct VSurvCompElmData {
    VDocMgr* mgr = nullptr;
    VCCdb* cdb = nullptr;
    VCMat* mat = nullptr;
    int matNo = -1;
    VCGrp* grp = nullptr;
    VCBlk* blk = nullptr;
    std::unique_ptr<VCadZahyo> zahyo;
    BYTE listFlag = 0;
    std::vector<std::vector<double>> forms;
    std::unique_ptr<int[]> mainRows;
    int mainRowNum = 0;
    std::unique_ptr<VCalcSheet> sheet;
    int sheetAngForm = -1;
};

namespace {

constexpr DWORD kSelColor = 0x100000;
constexpr DWORD kOtherColor = 0x200000;
constexpr DWORD kOtherColorDark = 0x400000;

#define VSURVCOMP_REG_SECTION "計算共通"

std::int64_t NowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Horizontal and vertical alignment of a text anchor mode.
void AnchorToAlign(int mode, VStringPrm* prm)
{
    switch (mode) {
    case VSURVCOMP_ANCHOR_CB: prm->hAlign = 2; prm->vAlign = 1; break;
    case VSURVCOMP_ANCHOR_RB: prm->hAlign = 1; prm->vAlign = 1; break;
    case VSURVCOMP_ANCHOR_RM: prm->hAlign = 1; prm->vAlign = 2; break;
    case VSURVCOMP_ANCHOR_LM: prm->hAlign = 0; prm->vAlign = 2; break;
    case VSURVCOMP_ANCHOR_CM: prm->hAlign = 2; prm->vAlign = 2; break;
    default: prm->hAlign = 0; prm->vAlign = 1; break;
    }
}

// The save dialog of the outputs; 1 with the chosen path.
int AskSavePath(VDocMgr* mgr, const CString& name, const char* entry, const char* value, const char* ext,
                const char* filter, CString* path)
{
    VFileChooserRequest req;
    req.parent = mgr ? mgr->GetFrameWnd() : nullptr;
    req.open = 0;
    req.filter = filter;
    req.defExt = ext;
    req.flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING | OFN_EXPLORER;
    req.initialName = name;
    if (req.initialName.IsEmpty()) VSysGetUserReg(VSURVCOMP_REG_SECTION, entry, value, &req.initialName);
    CString chosen;
    if (!VFileChooser(req, &chosen)) return 0;
    VSysSetUserReg(VSURVCOMP_REG_SECTION, entry, value, chosen);
    *path = chosen;
    return 1;
}

BYTE CadFlag(VDocMgr* mgr)
{
    const VCadJkn* jkn = mgr ? mgr->GetCadJkn() : nullptr;
    return jkn ? jkn->flag : 0;
}

} // namespace

VSurvCompElm::VSurvCompElm() : m_pData(std::make_unique<VSurvCompElmData>()) {}

VSurvCompElm::~VSurvCompElm() = default;

int VSurvCompElm::Init(VDocMgr* manager, CWnd* parent)
{
    VSurvCompElmData& d = *m_pData;
    d.zahyo.reset();
    d.mgr = nullptr;
    d.cdb = nullptr;
    d.mat = nullptr;
    d.matNo = -1;
    d.grp = nullptr;
    d.blk = nullptr;
    auto fail = [&](const char* text) {
        if (parent) VMessageBox(parent, text, GetCalcName(), MB_OK);
        return 0;
    };
    if (!manager) return fail("計算データを作成できません。");
    d.mgr = manager;
    d.cdb = manager->GetCdb(-1);
    if (!d.cdb) return fail("データベースが存在しません。");
    d.grp = VCadGetCalcGrp(d.cdb);
    if (!d.grp) return fail("計算グループが存在しません。");
    d.mat = VCadGetCalcMat(d.cdb);
    if (!d.mat) return fail("計算座標系が存在しません。");
    d.matNo = VCadGetCalcMatNo(d.cdb);
    d.blk = VCadGetZahyoBlk(d.grp);
    if (!d.blk) return fail("計算データが存在しません。");
    d.zahyo = std::make_unique<VCadZahyo>();
    d.zahyo->Init(d.cdb);
    if (!d.zahyo->GetZahyoBlk()) return fail("座標データが存在しません。");
    return 1;
}

void VSurvCompElm::Clear() {}
VDocMgr* VSurvCompElm::GetDocMgr() { return m_pData->mgr; }
VCMat* VSurvCompElm::GetMat() { return m_pData->mat; }
int VSurvCompElm::GetMatNo() { return m_pData->matNo; }
VCGrp* VSurvCompElm::GetGrp() { return m_pData->grp; }
VCBlk* VSurvCompElm::GetBlk() { return m_pData->blk; }
VCadZahyo* VSurvCompElm::GetZahyo() { return m_pData->zahyo.get(); }
VCCdb* VSurvCompElm::GetCdb() { return m_pData->cdb; }

// ---- stored calc work

VGdbRec* VSurvCompElm::CreateVGdbRec()
{
    VCParts* rec = VCPartsClone();
    rec->SetTypeNo(static_cast<int>(GetID()));
    rec->SetFlag(VCALC_REC_FLAG, 0);
    SetVGdbRecCalcData(rec);
    SetVGdbRecCalcVShape(rec);
    return rec;
}

int VSurvCompElm::SetVGdbRecCalcData(VGdbRec*) { return 1; }
int VSurvCompElm::SetVGdbRecCalcVShape(VGdbRec*) { return 1; }
int VSurvCompElm::GetVGdbRecCalcData(const VGdbRec*) { return 1; }

void VSurvCompElm::SetVGdbRecSelFlag(VGdbRec* rec, int item, int mode)
{
    auto* tbl = dynamic_cast<VGdbTbl*>(rec);
    if (!tbl) return;
    DWORD other = kOtherColor;
    VDocMgr* mgr = GetDocMgr();
    const VCadJkn* jkn = mgr ? mgr->GetCadJkn() : nullptr;
    if (!mgr || (jkn && jkn->backCol == 0)) other = kOtherColorDark;
    for (VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        if (!c->IsOKRec()) continue;
        DWORD f = c->GetFlag();
        if (item == -2) {
            f &= ~(kSelColor | other);
        } else if (mode) {
            f &= ~(kSelColor | other);
            f |= VSurvCompElmGetNo(c) == item ? kSelColor : other;
        } else {
            f &= ~kSelColor;
            f |= other;
        }
        c->SetFlag(f, 0);
    }
}

VGdbRec* VSurvCompElm::StoreCalcWork(VGdbRec* stored)
{
    VCBlk* calcBlk = VCadGetCalcBlk(GetGrp());
    if (!calcBlk) return nullptr;
    VUndoJob job(calcBlk->GetUndo(), GetCalcName());
    const std::int64_t now = NowSeconds();
    VGdbRec* rec = stored;
    if (!stored) {
        // Made as CreateVGdbRec makes it, but a work whose data could not be written is dropped.
        std::unique_ptr<VCParts> made(VCPartsClone());
        made->SetTypeNo(static_cast<int>(GetID()));
        made->SetFlag(VCALC_REC_FLAG, 0);
        if (!SetVGdbRecCalcData(made.get())) return nullptr;
        SetVGdbRecCalcVShape(made.get());
        if (!calcBlk->AddData(made.get())) return nullptr;
        rec = made.release();
        rec->SetUserData(VCALC_KEY_TIME_C, &now, sizeof now);
        if (VDocMgr* mgr = GetDocMgr()) {
            if (VSurvCompWork* list = mgr->GetCalcWork()) list->SetData(rec);
        }
    } else {
        if (!SetVGdbRecCalcData(stored)) return nullptr;
        SetVGdbRecCalcVShape(stored);
    }
    rec->SetUserData(VCALC_KEY_TIME_U, &now, sizeof now);
    return rec;
}

int VSurvCompElm::CalcMessageBox(const CString& text, UINT type)
{
    VDocMgr* mgr = GetDocMgr();
    return VMessageBox(mgr ? mgr->GetFrameWnd() : nullptr, text, GetCalcName(), type);
}

int VSurvCompElm::PutCalcData(VGdbRec* rec, std::int32_t version, const std::function<int(CFile*)>& write)
{
    if (!rec) return 0;
    CMemFile mem;
    int ok = 0;
    try {
        ok = VFileWrite(&mem, &version, sizeof version) && write(&mem);
    } catch (const CException&) {
        ok = 0;
    }
    if (!ok) return 0;
    const std::vector<BYTE>& bytes = mem.Bytes();
    const auto size = static_cast<DWORD>(mem.GetLength());
    return rec->SetUserData(VCALC_KEY_DATA, bytes.data(), size) ? 1 : 0;
}

int VSurvCompElm::GetCalcData(const VGdbRec* rec, std::int32_t minVersion, std::int32_t maxVersion,
                              const std::function<int(CFile*, std::int32_t)>& read)
{
    if (!rec || !rec->IsUserData(VCALC_KEY_DATA)) return 0;
    const DWORD size = rec->GetUserDataSize(VCALC_KEY_DATA);
    const BYTE* data = rec->GetUserDataPtr(VCALC_KEY_DATA);
    if (!data && size) return 0;
    CMemFile mem(data, size);
    std::int32_t version = 0;
    if (!VFileRead(&mem, &version, sizeof version) || version < minVersion || version > maxVersion) return 0;
    try {
        return read(&mem, version) ? 1 : 0;
    } catch (const CException&) {
        return 0;
    }
}

// ---- files

int VSurvCompElm::OutputCSVDialog(const CString& name, int report)
{
    CString path;
    if (!AskSavePath(GetDocMgr(), name, "CSVFILE", "PATH01", "*.csv", "csv (*.csv)|*.csv||", &path)) return 1;
    return OutputCSV(path, report);
}

int VSurvCompElm::CreateCalcReport(VCalcReport*) { return 0; }
int VSurvCompElm::CreateCalcSheet(VCalcSheet*, int, int) { return 0; }

int VSurvCompElm::OutputCSV(CFile* file)
{
    VCalcReport report;
    if (!CreateCalcReport(&report)) return 1;
    return report.WriteCsv(file);
}

int VSurvCompElm::OutputCSV(const CString& path, int report)
{
    int opened = 0;
    const int ok = VSurvCompWriteKeptFile(path, [this](CFile* f) { return OutputCSV(f); }, &opened);
    if (!ok && report) {
        CString caption;
        caption.Format("CSV出力(%s)", GetCalcName().GetString());
        VDocMgr* mgr = GetDocMgr();
        VMessageBox(mgr ? mgr->GetFrameWnd() : nullptr,
                    opened ? "ファイルの出力に失敗しました。" : "ファイルのオープンに失敗しました。", caption,
                    MB_OK | MB_ICONERROR);
    }
    return ok;
}

int VSurvCompElm::OutputHtmlDialog(const CString& name, int report)
{
    CString path;
    if (!AskSavePath(GetDocMgr(), name, "HTMLFILE", "PATH", "*.html", "html (*.html)|*.html||", &path)) return 1;
    const BYTE flag = CadFlag(GetDocMgr());
    CString image;
    if (flag & 0x08) {
        image = VFileGetPathFromFolderName(path) + "/" +
                VFileGetFileNameFromName(VFileGetPathFromFileName(path)) + "001n.jpeg";
        if (!OutputImage(image, 0, 0, 0)) image.Empty();
    }
    const int ok = OutputHtml(path, image, report);
    if (ok && (flag & 0x10)) {
        VOpenUrl(QUrl::fromLocalFile(VToQString(path)));
    } else if (!ok && !image.IsEmpty()) {
        VFileRemove(image, 0);
    }
    return ok;
}

int VSurvCompElm::OutputHtml(CFile* file, const CString& image)
{
    VCalcReport report;
    if (!CreateCalcReport(&report)) return 0;
    return report.WriteHtml(file, image);
}

int VSurvCompElm::OutputHtml(const CString& path, const CString& image, int report)
{
    int opened = 0;
    const int ok = VSurvCompWriteKeptFile(path, [this, &image](CFile* f) { return OutputHtml(f, image); }, &opened);
    if (!ok && report) {
        CString caption;
        caption.Format("Html出力(%s)", GetCalcName().GetString());
        VDocMgr* mgr = GetDocMgr();
        VMessageBox(mgr ? mgr->GetFrameWnd() : nullptr,
                    opened ? "ファイルの出力に失敗しました。" : "ファイルのオープンに失敗しました。", caption,
                    MB_OK | MB_ICONERROR);
    }
    return ok;
}

namespace {

bool IsFixedParts(const VGdbRec* rec) { return rec->GetFlag() & 0x600; }

const VString* TextOf(const VGdbRec* rec)
{
    if (rec->GetID() != VGDBID_ELM) return nullptr;
    return dynamic_cast<const VString*>(static_cast<const VCElm*>(rec)->GetVShape());
}

VRect BoxOf(const VGdbRec* rec)
{
    VRect r;
    VCExGetRectP(rec, nullptr, nullptr, &r);
    r.Sort();
    return r;
}

// The extent the image is fitted to: texts by their base points, marks and other parts of fixed
// paper size by their centre, everything else by its box.
void AddExtent(const VGdbRec* rec, VRect* ext, bool* any)
{
    auto add = [&](const VPt& p) {
        *ext = *any ? (*ext | p) : VRect(p, p);
        *any = true;
    };
    auto addBox = [&](const VRect& r) {
        add(VPt{r.x1, r.y1});
        add(VPt{r.x2, r.y2});
    };
    for (VGdbRec* c = static_cast<const VGdbTbl*>(rec)->TopData(); c; c = static_cast<const VGdbTbl*>(rec)->NextData(c)) {
        if (!c->IsOKRec()) continue;
        if (c->GetID() == VGDBID_ELM) {
            c->InitRect(0);
            if (const VString* t = TextOf(c)) {
                add(t->p1);
                add(t->p2);
            } else {
                addBox(BoxOf(c));
            }
        } else if (dynamic_cast<const VGdbTbl*>(c)) {
            if (IsFixedParts(c)) {
                const VRect b = BoxOf(c);
                add(VPt{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2});
            } else {
                AddExtent(c, ext, any);
            }
        }
    }
}

// Moves every record of the tree by m; texts keep their size and are turned to read upright,
// parts of fixed paper size keep their size (0x200) or their direction (0x400).
void TransformTree(VGdbRec* rec, const VMatrix& m)
{
    auto* tbl = static_cast<VGdbTbl*>(rec);
    for (VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        if (!c->IsOKRec()) continue;
        if (c->GetID() == VGDBID_ELM) {
            auto* elm = static_cast<VCElm*>(c);
            VShape* shape = elm->GetVShape();
            if (!shape) continue;
            if (auto* t = dynamic_cast<VString*>(shape)) {
                t->p1 = t->p1 * m;
                t->p2 = t->p2 * m;
                const double a = std::atan2(t->p2.y - t->p1.y, t->p2.x - t->p1.x);
                const double dir = a < 0 ? a + 2 * M_PI : a;
                if (dir > 0.5 * M_PI && dir <= 1.5 * M_PI) {
                    VPt corners[4];
                    if (c->TypeNo() == 105 && t->Get4Pt(corners)) {
                        t->p1 = corners[2];
                        t->p2 = corners[3];
                        t->prm.vAlign = 1;
                        t->prm.shift = 0.0;
                    } else {
                        std::swap(t->p1, t->p2);
                        if (t->prm.vAlign == 0)
                            t->prm.vAlign = 1;
                        else if (t->prm.vAlign == 1)
                            t->prm.vAlign = 0;
                    }
                }
            } else {
                shape->Matrix(m);
            }
            elm->InitRect(1);
        } else if (dynamic_cast<VGdbTbl*>(c)) {
            if (IsFixedParts(c)) {
                const VRect b = BoxOf(c);
                const VPt C{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
                const VPt Q{C.x + 2, C.y};
                const VPt C2 = C * m;
                const VPt Q2 = Q * m;
                VMatrix k;
                k.Init();
                k.Move(-C.x, -C.y);
                if (!(c->GetFlag() & 0x200)) k.Scale(std::hypot(Q2.x - C2.x, Q2.y - C2.y) / 2.0);
                if (!(c->GetFlag() & 0x400)) k.Turn(std::atan2(Q2.y - C2.y, Q2.x - C2.x));
                k.Move(C2.x, C2.y);
                TransformTree(c, k);
            } else {
                TransformTree(c, m);
            }
            c->InitRect(1);
        }
    }
}

} // namespace

// The figure drawn at the report's sizes and fitted into the image, written in the format of the
// path's extension.
int VSurvCompElm::OutputImage(const CString& path, int, int height, int width)
{
    VDocMgr* mgr = GetDocMgr();
    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    if (mgr) {
        if (const VCmdCalcPrintElmJkn* own = mgr->GetCalcPrintElmJkn(GetID())) jkn = *own;
    }
    jkn.plot.size = 8.0;
    jkn.pt.size = 12.0;
    for (VCmdCalcPrintElmJknText* t : {&jkn.dist, &jkn.dirAng, &jkn.innAng, &jkn.area, &jkn.other}) t->size = 10.0;
    std::unique_ptr<VGdbRec> fig(CreateVGdbRecPrintElm(&jkn, 0));
    if (!fig || !dynamic_cast<VGdbTbl*>(fig.get())) return 0;
    const int w = width ? width : 400;
    const int h = height ? height : 300;
    const double uw = w - 10;
    const double uh = h - 10;
    VRect ext;
    bool any = false;
    AddExtent(fig.get(), &ext, &any);
    if (!any) return 0;
    ext.Sort();
    const double ew = ext.x2 - ext.x1;
    const double eh = ext.y2 - ext.y1;
    double s = ew != 0.0 ? uw / ew : 1.0;
    if (uh < s * eh) s = eh != 0.0 ? uh / eh : 1.0;
    if (s != 0.0 && std::isfinite(s)) {
        VMatrix m;
        m.Init();
        m.Scale(s);
        TransformTree(fig.get(), m);
        fig->InitRect(1);
        VRect real = BoxOf(fig.get());
        const double rw = real.x2 - real.x1;
        const double rh = real.y2 - real.y1;
        if (rw > uw || rh > uh) {
            double f = rw > uw ? uw / rw : 1.0;
            if (rh * f > uh) f = uh / rh;
            VMatrix fit;
            fit.Init();
            fit.Move(-real.x1, -real.y1);
            fit.Scale(f);
            TransformTree(fig.get(), fit);
            fig->InitRect(1);
        }
    }
    const VRect box = BoxOf(fig.get());
    VMatrix pc;
    pc.Init();
    pc.Move(-(box.x1 + box.x2) / 2, -(box.y1 + box.y2) / 2);
    pc.Scale(1.0, -1.0);
    pc.Move(w / 2.0, h / 2.0);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Without the page's renderer there is nothing to draw with; the report then has no image.
    VCadDraw* draw = mgr ? mgr->GetDraw(-1) : nullptr;
    if (!draw) return 0;
    {
        // The renderer is the page's, last set up by the view for its own paper: on a black paper
        // it turns black lines white, which would vanish on the image's white. The figure is drawn
        // for the image's paper, and the view's is given back after.
        const COLORREF viewPaper = draw->GetColor(VCD_COLID_PAPER);
        draw->SetColor(VCD_COLID_PAPER, RGB(255, 255, 255));
        VPainterDC dc(&img);
        draw->Begin(&dc, pc);
        draw->Draw(fig.get());
        draw->End();
        dc.End();
        draw->SetColor(VCD_COLID_PAPER, viewPaper);
    }
    const QString target = VToQString(path);
    QSaveFile file(target);
    const QByteArray format = QFileInfo(target).suffix().toLatin1();
    if (!file.open(QIODevice::WriteOnly) || !img.save(&file, format.isEmpty() ? nullptr : format.constData()))
        return 0;
    return file.commit() ? 1 : 0;
}

VGdbRec* VSurvCompElm::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn*, BYTE) { return nullptr; }

// ---- report layout table

int VSurvCompElm::GetListFormNum() const { return static_cast<int>(m_pData->forms.size()); }
void VSurvCompElm::ListFormClear() { m_pData->forms.clear(); }

int VSurvCompElm::AddListForm(int columns)
{
    if (columns < 0) return 0;
    m_pData->forms.emplace_back(static_cast<size_t>(columns), 0.0);
    return 1;
}

int VSurvCompElm::SetListForm(int form, int columns)
{
    if (form < 0 || form >= GetListFormNum() || columns < 0) return -1;
    m_pData->forms[form].assign(static_cast<size_t>(columns), 0.0);
    return form;
}

int VSurvCompElm::DelListForm(int form)
{
    if (form < 0 || form >= GetListFormNum()) return 0;
    m_pData->forms.erase(m_pData->forms.begin() + form);
    return 1;
}

BYTE VSurvCompElm::GetListFormFlag() const { return m_pData->listFlag; }
BYTE* VSurvCompElm::ListFormFlag() { return &m_pData->listFlag; }

int VSurvCompElm::GetListFormColNum(int form) const
{
    if (form < 0 || form >= GetListFormNum()) return 0;
    return static_cast<int>(m_pData->forms[form].size());
}

double VSurvCompElm::GetListFormColSize(int form, int column) const
{
    if (form < 0 || form >= GetListFormNum()) return 0.0;
    const std::vector<double>& f = m_pData->forms[form];
    return column >= 0 && column < static_cast<int>(f.size()) ? f[column] : 0.0;
}

double* VSurvCompElm::ListFormColSize(int form, int column)
{
    if (form < 0 || form >= GetListFormNum()) return nullptr;
    std::vector<double>& f = m_pData->forms[form];
    return column >= 0 && column < static_cast<int>(f.size()) ? &f[column] : nullptr;
}

double VSurvCompElm::GetListFormWidth(int form, int from, int to) const
{
    if (form < 0 || form >= GetListFormNum()) return 0.0;
    const std::vector<double>& f = m_pData->forms[form];
    const int n = static_cast<int>(f.size());
    if (from == -1 || to == -1) {
        from = 0;
        to = n - 1;
    }
    if (from < 0 || from >= n) from = 0;
    if (to < 0 || to >= n) to = n - 1;
    double w = 0.0;
    for (int i = from; i <= to; ++i) w += f[i];
    return w;
}

double VSurvCompElm::GetListFormMaxWidth() const
{
    double w = 0.0;
    for (int i = 0; i < GetListFormNum(); ++i) w = std::max(w, GetListFormWidth(i, -1, -1));
    return w;
}

int VSurvCompElm::ListFormWrite(CFile* file) const
{
    const std::int32_t version = 1;
    const auto count = static_cast<std::int32_t>(m_pData->forms.size());
    if (!VFileWrite(file, &version, 4) || !VFileWrite(file, &m_pData->listFlag, 1) || !VFileWrite(file, &count, 4))
        return 0;
    for (const std::vector<double>& f : m_pData->forms) {
        const auto n = static_cast<std::int32_t>(f.size());
        if (!VFileWrite(file, &n, 4)) return 0;
        if (n && !VFileWrite(file, f.data(), static_cast<UINT>(n * sizeof(double)))) return 0;
    }
    return 1;
}

int VSurvCompElm::ListFormRead(CFile* file)
{
    ListFormClear();
    std::int32_t version = 0;
    std::int32_t count = 0;
    if (!VFileRead(file, &version, 4) || version != 1 || !VFileRead(file, &m_pData->listFlag, 1) ||
        !VFileRead(file, &count, 4) || count < 0 || !VFileCanRead(file, static_cast<ULONGLONG>(count) * 4))
        return 0;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t n = 0;
        if (!VFileRead(file, &n, 4) || n < 0 || !VFileCanRead(file, static_cast<ULONGLONG>(n) * sizeof(double)))
            return 0;
        std::vector<double> f(static_cast<size_t>(n), 0.0);
        if (n && !VFileRead(file, f.data(), static_cast<UINT>(n * sizeof(double)))) return 0;
        m_pData->forms.push_back(std::move(f));
    }
    return 1;
}

// A print starts here: the forms and base widths come from the sheet's shape, and a sheet left
// from an earlier print is dropped, since the element may have changed since.
int VSurvCompElm::InitListForm(const CString*)
{
    m_pData->sheet.reset();
    m_pData->sheetAngForm = -1;
    VCalcSheet shape;
    if (!CreateCalcSheet(&shape, 0, 1)) return 0;
    ListFormClear();
    for (int f = 0; f < shape.FormNum(); ++f) {
        AddListForm(shape.ColNum(f));
        const std::vector<double>& w = shape.forms[f].baseWidths;
        for (int c = 0; c < static_cast<int>(w.size()); ++c) *ListFormColSize(f, c) = w[c];
    }
    return 1;
}

const VCalcSheet* VSurvCompElm::Sheet(VCmdCalcPrintListJkn* jkn)
{
    VSurvCompElmData& d = *m_pData;
    if (!jkn && d.mgr) jkn = d.mgr->GetCalcPrintListJkn();
    const int angForm = jkn ? jkn->angForm : 0;
    if (d.sheet && d.sheetAngForm == angForm) return d.sheet.get();
    auto sheet = std::make_unique<VCalcSheet>();
    if (!CreateCalcSheet(sheet.get(), angForm, 0)) return nullptr;
    d.sheet = std::move(sheet);
    d.sheetAngForm = angForm;
    return d.sheet.get();
}

void VSurvCompElm::HeightToListFormColSize(VCmdCalcPrintListJkn* jkn, const double& height)
{
    const VCalcSheet* sheet = Sheet(jkn);
    if (!sheet) return;
    std::vector<std::vector<double>> w;
    for (int f = 0; f < GetListFormNum(); ++f) {
        w.emplace_back();
        for (int c = 0; c < GetListFormColNum(f); ++c) w.back().push_back(GetListFormColSize(f, c));
    }
    sheet->Widen(height, &w);
    for (int f = 0; f < GetListFormNum(); ++f)
        for (int c = 0; c < GetListFormColNum(f) && c < static_cast<int>(w[f].size()); ++c)
            *ListFormColSize(f, c) = w[f][c];
}

void VSurvCompElm::SetListFormMainRecCache(int form)
{
    ClearListFormMainRecCache();
    int* rows = nullptr;
    const int n = SetListFormMainRecCacheData(form, &rows);
    m_pData->mainRows.reset(rows);
    m_pData->mainRowNum = rows ? std::max(n, 0) : 0;
}

int VSurvCompElm::SetListFormMainRecCacheData(int form, int** rows)
{
    *rows = nullptr;
    const VCalcSheet* sheet = Sheet(nullptr);
    if (!sheet || form < 0 || form >= sheet->FormNum()) return 0;
    const std::vector<int>& main = sheet->forms[form].main;
    if (main.empty()) return 0;
    std::unique_ptr<int[]> out(new int[main.size()]);
    std::copy(main.begin(), main.end(), out.get());
    *rows = out.release();
    return static_cast<int>(main.size());
}

void VSurvCompElm::ClearListFormMainRecCache()
{
    m_pData->mainRows.reset();
    m_pData->mainRowNum = 0;
}

int VSurvCompElm::GetListFormHeaderRecNum(int form, int)
{
    const VCalcSheet* sheet = Sheet(nullptr);
    if (!sheet || form < 0 || form >= sheet->FormNum()) return 0;
    return sheet->forms[form].header.empty() ? 0 : 1;
}
int VSurvCompElm::GetListFormMainRecNum() const { return m_pData->mainRowNum; }

int VSurvCompElm::GetListFormMainRecToDataIdx(int row) const
{
    if (!m_pData->mainRows || row < 0 || row >= m_pData->mainRowNum) return -1;
    return m_pData->mainRows[row];
}

int VSurvCompElm::GetListFormFooterRecNum(int, int) { return 0; }
CString VSurvCompElm::GetPrintListTitle() { return CString(); }
CString VSurvCompElm::GetPrintListName() { return CString(); }

int VSurvCompElm::CreateVGdbRecPrintListTitle(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn)
{
    if (!jkn) return 1;
    const double w = GetListFormMaxWidth();
    const double h = jkn->rowHeight;
    const double gap = 0.2 * h;
    double y1 = y;
    bool titled = false;
    const CString title = GetPrintListTitle();
    if ((jkn->sw & VCMDCALCLIST_SW_TITLE) && !title.IsEmpty()) {
        y1 = y - jkn->titleSize;
        const int mode = jkn->titlePos == 1 ? VSURVCOMP_ANCHOR_CB
                         : jkn->titlePos == 2 ? VSURVCOMP_ANCHOR_RB
                                              : VSURVCOMP_ANCHOR_LB;
        AddListText(page, title, x, x + w, y1, jkn->titleSize, mode, jkn->titleLayer, jkn->titleAttr);
        titled = true;
    }
    const CString name = GetPrintListName();
    if ((jkn->sw & VCMDCALCLIST_SW_NAME) && !name.IsEmpty()) {
        const double y2 = y1 - gap - h;
        AddListText(page, name, x, x + w, y2, jkn->itemTitleFactor * h, VSURVCOMP_ANCHOR_LB, jkn->itemTitleLayer,
                    jkn->itemTitleAttr);
        y = y2 - 0.1 - gap;
    } else if (titled) {
        y = y1 - gap;
    }
    return 1;
}

void VSurvCompElm::DrawRepeatTitle(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn)
{
    const BYTE sw = jkn->sw;
    if (!(sw & (VCMDCALCLIST_SW_TITLEALL | VCMDCALCLIST_SW_NAMEALL))) return;
    BYTE once = sw;
    if (!(sw & VCMDCALCLIST_SW_TITLEALL)) once &= static_cast<BYTE>(~VCMDCALCLIST_SW_TITLE);
    if (!(sw & VCMDCALCLIST_SW_NAMEALL)) once &= static_cast<BYTE>(~VCMDCALCLIST_SW_NAME);
    jkn->sw = once;
    CreateVGdbRecPrintListTitle(page, x, y, jkn);
    jkn->sw = sw;
}

int VSurvCompElm::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                   int form, int, int)
{
    if (!jkn && m_pData->mgr) jkn = m_pData->mgr->GetCalcPrintListJkn();
    const VCalcSheet* sheet = Sheet(jkn);
    return sheet ? VCalcSheetHeader(*sheet, this, page, x, y, jkn, form) : 0;
}

int VSurvCompElm::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                 int form, int from, int to)
{
    if (!jkn && m_pData->mgr) jkn = m_pData->mgr->GetCalcPrintListJkn();
    const VCalcSheet* sheet = Sheet(jkn);
    return sheet ? VCalcSheetMain(*sheet, this, page, x, y, jkn, form, from, to) : 0;
}

int VSurvCompElm::CreateVGdbRecPrintListFormFooter(VCParts*, double&, double&, VCmdCalcPrintListJkn*, int, int,
                                                   int)
{
    return 0;
}

int VSurvCompElm::GetVGdbRecPrintListFormMode(int, VCmdCalcPrintListJkn*, int, int, int, std::uint64_t,
                                              std::int64_t)
{
    return 0;
}

namespace {

VCParts* NewListPage() { return VCadCreateCalcList(); }

bool HasChildren(const VCParts* page) { return page && page->TopData(); }

} // namespace

int VSurvCompElm::CreateVGdbRecPrintList(const VRect& paper, VCBuff* pages, VCmdCalcPrintListJkn* jkn)
{
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    VCmdCalcPrintListJkn defaults;
    if (!jkn) jkn = &defaults;
    const double h = jkn->rowHeight;
    const double left = std::min(paper.x1, paper.x2);
    const double x = left + jkn->marginLeft;
    const double top = std::max(paper.y1, paper.y2) - jkn->marginTop;
    double H = std::max(paper.y1, paper.y2) - std::min(paper.y1, paper.y2);
    if (H == 0.0) H = 10000.0;
    const double limit = top - (H - jkn->marginTop - jkn->marginBottom);

    std::unique_ptr<VCParts> page(NewListPage());
    int used = 1;
    double px = x;
    double y = top;
    CreateVGdbRecPrintListTitle(page.get(), px, y, jkn);
    double est = y;

    // The finished page goes to the caller and a fresh one takes its place.
    auto nextPage = [&]() {
        if (!HasChildren(page.get())) return;
        if (pages)
            pages->Add(page.release());
        page.reset(NewListPage());
    };
    auto repeatTitle = [&]() {
        px = x;
        DrawRepeatTitle(page.get(), px, y, jkn);
    };

    for (int f = 0; f < GetListFormNum(); ++f) {
        SetListFormMainRecCache(f);
        if (GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_BLOCK, jkn, f, 0, 0, 0, 0) == 1) {
            est -= GetListFormHeaderRecNum(f, 0) * h;
            if (est < limit && used == 1) {
                y = top;
                nextPage();
                repeatTitle();
            }
            px = x;
            CreateVGdbRecPrintListFormHeader(page.get(), px, y, jkn, f, 0, 0);
            used = 1;
            if (GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_NOBLANK, jkn, f, 0, 0, 0, 0) != 1) y -= h;
            est = y;
            ClearListFormMainRecCache();
            continue;
        }
        const int n = GetListFormMainRecNum();
        int from = 0;
        int to = 0;
        bool broken = false;
        est -= GetListFormHeaderRecNum(f, 0) * h;

        // Draws rows from..to with their header and footer; with pageBreak the rows after them
        // start a new page, on which the row that did not fit is already charged.
        auto emitChunk = [&](int j, bool pageBreak) {
            used = 1;
            px = x;
            CreateVGdbRecPrintListFormHeader(page.get(), px, y, jkn, f, from, to);
            px = x;
            CreateVGdbRecPrintListFormMain(page.get(), px, y, jkn, f, from, to);
            const int k = GetListFormFooterRecNum(f, to);
            if (k != 0) {
                if (y - k * h < limit) {
                    y = top;
                    nextPage();
                    repeatTitle();
                    px = x;
                    CreateVGdbRecPrintListFormMain(page.get(), px, y, jkn, f, -1, -2);
                    pageBreak = false;
                }
                px = x;
                CreateVGdbRecPrintListFormFooter(page.get(), px, y, jkn, f, from, to);
            }
            if (GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_NOBLANK, jkn, f, from, to, 0, 0) != 1) y -= h;
            est = y;
            from = to + 1;
            if (pageBreak) {
                y = top;
                est = top;
                if (from < n) {
                    nextPage();
                    used = 0;
                    repeatTitle();
                    est = y - GetListFormHeaderRecNum(f, from) * h - h;
                    to = j;
                }
            } else if (from < n) {
                est = y - GetListFormHeaderRecNum(f, from) * h - h;
                to = j;
            }
        };

        for (int j = 0; j < n; ++j) {
            est -= h;
            if (est >= limit) {
                to = j;
                if (j == n - 1) emitChunk(j, false);
            } else if (broken) {
                emitChunk(j, true);
            } else {
                broken = true;
                if (j > 0 && GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_NOSPLIT, jkn, f, from, to, 0, 0) != 1) {
                    emitChunk(j, true);
                } else {
                    // The chunk moves whole to a fresh page and is charged there again, row by row.
                    y = top;
                    if (used == 0) {
                        page.reset(NewListPage());
                    } else {
                        nextPage();
                    }
                    used = 0;
                    repeatTitle();
                    est = y - GetListFormHeaderRecNum(f, from) * h;
                    j = from - 1;
                }
            }
        }
        // A break at the last row leaves that row charged to the new page but not yet drawn.
        if (from < n) emitChunk(n - 1, false);
        ClearListFormMainRecCache();
    }
    // The next print builds its sheet from the element as it is then.
    m_pData->sheet.reset();
    m_pData->sheetAngForm = -1;
    if (used == 0 || !HasChildren(page.get())) {
        page.reset();
    } else if (pages) {
        pages->Add(page.release());
    }
    return 1;
}

int VSurvCompElm::CreateV3DFileSave(V3DFileSave*) { return 0; }

// ---- names and identity

CString VSurvCompElm::NextPtName(const CString& name, int check)
{
    VDocMgr* mgr = GetDocMgr();
    const VCmdCalcJkn* jkn = mgr ? mgr->GetCalcJkn() : nullptr;
    if (name.IsEmpty() || !jkn || jkn->ptNameStep == 0) return CString();
    CString cand = name;
    if (!VWCStrNoPlus(&cand, jkn->ptNameStep)) return CString();
    if (check) {
        // Bounded: the name's number can only step so many times before the table runs out.
        for (int guard = 0; guard < 10000000; ++guard) {
            const bool used = IsPtName(cand) || (GetZahyo() && GetZahyo()->NameToIdx(cand) != -1);
            if (!used) return cand;
            if (!VWCStrNoPlus(&cand, jkn->ptNameStep)) return CString();
        }
        return CString();
    }
    return cand;
}

int VSurvCompElm::IsPtName(const CString&) { return 0; }
unsigned int VSurvCompElm::GetID() { return 0; }
CString VSurvCompElm::GetCalcName() { return CString(); }
CString* VSurvCompElm::CalcTitle() { return nullptr; }

// ---- shared helpers of the calculation types

int VSurvCompElm::WriteCsvLine(CFile* file, std::initializer_list<CString> fields)
{
    CString line;
    bool first = true;
    for (const CString& f : fields) {
        if (!first) line += ',';
        first = false;
        line += VCsvField(f);
    }
    line += "\r\n";
    return WriteCsvText(file, line);
}

int VSurvCompElm::WriteCsvText(CFile* file, const CString& text)
{
    if (text.IsEmpty()) return 1;
    return VFileWrite(file, text.GetString(), static_cast<UINT>(text.GetLength()));
}

void VSurvCompElm::HtmlBegin(VCmdCalcOutputHtml* html, const CString& title, const CString& heading)
{
    html->SetHEAD(title);
    html->StartBODY("#ffffff", "#000000", "#0000ff", "#000099", "#ff0000");
    html->AddText(heading, CString(), "center", "#000000", 2);
}

void VSurvCompElm::HtmlStartTable(VCmdCalcOutputHtml* html)
{
    html->StartTable("95%", "1", "2", "2", "#ffffcc", CString());
    html->StartTBODY();
}

void VSurvCompElm::HtmlHeaderCell(VCmdCalcOutputHtml* html, const CString& text, const CString& width)
{
    html->AddTableHeader(text, "center", width, "#00cccc", "#000000", "bottom", 1);
}

void VSurvCompElm::HtmlDataCell(VCmdCalcOutputHtml* html, const CString& text, const char* align)
{
    html->AddTableRow(text, align, CString(), "#ffffff", "#000000", "middle", 0);
}

void VSurvCompElm::HtmlEndTable(VCmdCalcOutputHtml* html)
{
    html->EndTBODY();
    html->EndTable();
}

int VSurvCompElm::HtmlEnd(VCmdCalcOutputHtml* html, const CString& image, CFile* file)
{
    if (!image.IsEmpty()) html->AddImg(VFileGetPathFromFileName(image), "center", CString(), CString(), "0");
    html->EndBODY();
    return html->Write(file);
}

void VSurvCompElm::AddListText(VCParts* page, const CString& text, const double& x1, const double& x2,
                               const double& y, const double& h, int mode, int layer, const VCElmAttr& attr)
{
    VSurvCompElmAddText(page, text, x1, x2, y, h, mode, layer, attr);
}

void VSurvCompElmAddText(VCParts* page, const CString& text, const double& x1, const double& x2, const double& y,
                         const double& h, int mode, int layer, const VCElmAttr& attr)
{
    if (!page || text.IsEmpty()) return;
    auto s = std::make_unique<VString>();
    s->text = text;
    s->p1 = VPt{x1, y};
    s->p2 = VPt{x2, y};
    s->prm.height = h;
    s->prm.width = h;
    AnchorToAlign(mode, &s->prm);
    if (mode == VSURVCOMP_ANCHOR_RB) s->prm.haitiw = VSTRHAITIW_END;
    VCElm* elm = VCElmClone(s.release(), &attr);
    elm->SetLayerNo(layer);
    page->AddData(elm);
}

void VSurvCompElm::AddListLine(VCParts* page, const double& x1, const double& y1, const double& x2, const double& y2,
                               int layer, const VCElmAttr& attr)
{
    VSurvCompElmAddLine(page, x1, y1, x2, y2, layer, attr);
}

void VSurvCompElm::AddListRowTexts(VCParts* page, VCmdCalcPrintListJkn* jkn, int form, const double& x,
                                   const double& yc, const CString* texts, const int* modes, int count)
{
    const double h = jkn->rowHeight;
    const double th = jkn->itemDataFactor * h;
    double cx = x;
    for (int i = 0; i < count && i < GetListFormColNum(form); ++i) {
        const double w = GetListFormColSize(form, i);
        if (w > 0.0 && !texts[i].IsEmpty())
            AddListText(page, texts[i], cx + 0.2 * h, cx + w - 0.2 * h, yc, th, modes[i], jkn->itemDataLayer,
                        jkn->itemDataAttr);
        cx += w;
    }
}

VGdbRec* VSurvCompElm::CreatePrintText(const CString& text, const double& x, const double& y, const double& size,
                                       const double& offset, const VCElmAttr& attr, int layer, int typeNo)
{
    auto s = std::make_unique<VString>();
    s->text = text;
    s->p1 = VPt{x, y};
    s->p2 = VPt{x, y};
    s->prm.height = size;
    s->prm.width = size;
    s->prm.baseGap = offset;
    VCElm* elm = VCElmClone(s.release(), &attr);
    elm->SetLayerNo(layer);
    elm->SetMatNo(GetMatNo());
    elm->SetTypeNo(typeNo);
    return elm;
}

// ---- rule lines of the report forms

void CreateVGdbRecPrintListFormWLine(VCParts* page, const VSurvCompElm*, const double& x, const double& y,
                                     VCmdCalcPrintListJkn* jkn, const double& height, const double& width,
                                     int topOnly)
{
    if (!page || !jkn) return;
    const int l = jkn->frameLayer;
    const VCElmAttr& a = jkn->frameAttr;
    VSurvCompElmAddLine(page, x, y, x + width, y, l, a);
    if (topOnly) return;
    VSurvCompElmAddLine(page, x + width, y, x + width, y - height, l, a);
    VSurvCompElmAddLine(page, x + width, y - height, x, y - height, l, a);
    VSurvCompElmAddLine(page, x, y - height, x, y, l, a);
}

void CreateVGdbRecPrintListFormHLine(VCParts* page, const VSurvCompElm*, const double& x, const double& y,
                                     VCmdCalcPrintListJkn* jkn, int, int rows, const double& rowHeight,
                                     const double& width, int top, int bottom, int count, int* list)
{
    if (!page || !jkn) return;
    if (top) VSurvCompElmAddLine(page, x, y, x + width, y, jkn->frameLayer, jkn->frameAttr);
    for (int i = 0; i <= rows - 2; ++i) {
        if (count && !(list && std::find(list, list + count, i) != list + count)) continue;
        const double yi = y - (i + 1) * rowHeight;
        VSurvCompElmAddLine(page, x, yi, x + width, yi, jkn->innerLayer, jkn->innerAttr);
    }
    if (bottom && rows != 0) {
        const double yb = y - rows * rowHeight;
        VSurvCompElmAddLine(page, x, yb, x + width, yb, jkn->frameLayer, jkn->frameAttr);
    }
}

void CreateVGdbRecPrintListFormVLine(VCParts* page, const VSurvCompElm* elm, const double& x, const double& y,
                                     VCmdCalcPrintListJkn* jkn, int form, const double& height, int left, int right,
                                     int count, int* list)
{
    if (!page || !jkn || !elm) return;
    if (left) VSurvCompElmAddLine(page, x, y, x, y - height, jkn->frameLayer, jkn->frameAttr);
    const int n = elm->GetListFormColNum(form);
    double cx = x;
    for (int i = 0; i <= n - 2; ++i) {
        cx += elm->GetListFormColSize(form, i);
        if (elm->GetListFormColSize(form, i + 1) == 0.0) continue;
        if (count && !(list && std::find(list, list + count, i) != list + count)) continue;
        VSurvCompElmAddLine(page, cx, y, cx, y - height, jkn->innerLayer, jkn->innerAttr);
    }
    if (right) {
        const double xr = x + elm->GetListFormWidth(form, -1, -1);
        VSurvCompElmAddLine(page, xr, y, xr, y - height, jkn->frameLayer, jkn->frameAttr);
    }
}

void VSurvCompElmAddLine(VCParts* page, const double& x1, const double& y1, const double& x2, const double& y2,
                         int layer, const VCElmAttr& attr)
{
    if (!page) return;
    VCElm* elm = VCElmClone(new VLine(x1, y1, x2, y2), &attr);
    elm->SetLayerNo(layer);
    page->AddData(elm);
}
