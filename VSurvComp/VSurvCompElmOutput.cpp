#include "VSurvCompElm.h"
#include "VSurvCompElmData.h"

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadJkn.h"
#include "VCadZahyo.h"
#include "VCalcFigDraw.h"
#include "VCalcImageLabels.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VChooser.h"
#include "VCmdCalcOutputHtml.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VSaveFile.h"
#include "VString.h"
#include "VSurvCompCsv.h"
#include "VSurvCompFile.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"
#include "VTextCodec.h"
#include "VUndoJob.h"
#include "VWildCard.h"

#include "CDC.h"
#include "VCEx.h"
#include "VCadDraw.h"

#include "VOpenUrl.h"
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

using namespace vsurvcomp_elm;

// ---- files

int VSurvCompElm::OutputCSVDialog(const CString& name, int report)
{
    CString path;
    if (!AskSavePath(GetDocMgr(), name, "CSVFILE", "PATH01", "*.csv", "csv (*.csv)|*.csv||", &path)) return 1;
    return OutputCSV(path, report);
}

int VSurvCompElm::CreateCalcReport(VCalcReport*) { return 0; }
int VSurvCompElm::CreateCalcSheet(VCalcSheet*, int, int) { return 0; }
int VSurvCompElm::GetCalcSheetNum() { return 1; }
void VSurvCompElm::SetCalcSheetKind(int) {}

int VSurvCompElm::OutputCSV(CFile* file)
{
    VCalcReport report;
    if (!CreateCalcReport(&report)) return 1;
    return report.WriteCsv(file);
}

int VSurvCompElm::OutputCSV(const CString& path, int report)
{
    int opened = 0;
    const int ok = VSurvCompWriteKeptFile(
        path, [this](CFile* f) { return OutputCSV(f); }, &opened);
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
        image = VFileGetPathFromFolderName(path) + "/" + VFileGetFileNameFromName(VFileGetPathFromFileName(path)) +
                "001n.jpeg";
        if (!OutputImage(image, 0, 0, 0)) image.Empty();
    }
    const int ok = OutputHtml(path, image, report);
    if (ok && (flag & 0x10)) {
        // The report is written either way; the user learns where when no program shows it.
        if (!VOpenUrl(QUrl::fromLocalFile(VToQString(path)))) {
            CString caption, text;
            caption.Format("Html出力(%s)", GetCalcName().GetString());
            text.Format("HTMLファイルを開くプログラムが見つかりません。ファイルは次の場所に出力しました。\n%s",
                        path.GetString());
            VDocMgr* mgr = GetDocMgr();
            VMessageBox(mgr ? mgr->GetFrameWnd() : nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
        }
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
    const int ok = VSurvCompWriteKeptFile(
        path, [this, &image](CFile* f) { return OutputHtml(f, image); }, &opened);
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
    for (VGdbRec* c = static_cast<const VGdbTbl*>(rec)->TopData(); c;
         c = static_cast<const VGdbTbl*>(rec)->NextData(c)) {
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

// Shrinks the tree about its corner when its box, texts and marks at their sizes, is larger than
// uw x uh; true when it had to.
bool FitInto(VGdbRec* fig, double uw, double uh)
{
    const VRect real = BoxOf(fig);
    const double rw = real.x2 - real.x1;
    const double rh = real.y2 - real.y1;
    if (!(rw > uw || rh > uh)) return false;
    double f = rw > uw ? uw / rw : 1.0;
    if (rh * f > uh) f = uh / rh;
    VMatrix fit;
    fit.Init();
    fit.Move(-real.x1, -real.y1);
    fit.Scale(f);
    TransformTree(fig, fit);
    fig->InitRect(1);
    return true;
}

// The frame the image shows around the figure: its box, grown about its middle to the image's
// room where it is smaller.
VRect ImageFrame(const VGdbRec* fig, double uw, double uh)
{
    const VRect box = BoxOf(fig);
    const double cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
    const double w = std::max(uw, box.x2 - box.x1) / 2, h = std::max(uh, box.y2 - box.y1) / 2;
    return VRect(VPt{cx - w, cy - h}, VPt{cx + w, cy + h});
}

} // namespace

// The figure drawn at the report's sizes and fitted into the image, written in the format of the
// path's extension.
VGdbRec* VSurvCompElm::CreateImageFigure()
{
    VDocMgr* mgr = GetDocMgr();
    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    VCmdCalcPrintElmJkn* own = mgr ? mgr->GetCalcPrintElmJkn(GetID()) : nullptr;
    if (own) jkn = *own;
    jkn.plot.size = 8.0;
    jkn.pt.size = 12.0;
    for (VCmdCalcPrintElmJknText* t : {&jkn.dist, &jkn.dirAng, &jkn.innAng, &jkn.area, &jkn.other}) t->size = 10.0;
    // Names and angle texts stand off the marks by half the document's mark size; the image draws
    // its marks larger, so while its figure is made the document's conditions say so too.
    const double docMark = own ? own->plot.size : 0.0;
    if (own) own->plot.size = std::max(docMark, jkn.plot.size);
    VGdbRec* fig = CreateVGdbRecPrintElm(&jkn, 0);
    if (own) own->plot.size = docMark;
    return fig;
}

VGdbRec* VSurvCompElm::CreateImageLayout(int width, int height)
{
    std::unique_ptr<VGdbRec> fig(CreateImageFigure());
    if (!fig || !dynamic_cast<VGdbTbl*>(fig.get())) return nullptr;
    const double uw = width - 10;
    const double uh = height - 10;
    VRect ext;
    bool any = false;
    AddExtent(fig.get(), &ext, &any);
    if (!any) return nullptr;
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
        FitInto(fig.get(), uw, uh);
    }
    // Labels are moved off the marks and lines inside the image's frame; one that found no place
    // there may still reach past it, and fitting the figure again brings the rest closer to the
    // marks: a few rounds settle both.
    for (int round = 0;; ++round) {
        VCalcClearImageLabels(fig.get(), ImageFrame(fig.get(), uw, uh));
        if (round == 3 || !FitInto(fig.get(), uw, uh)) break;
    }
    return fig.release();
}

int VSurvCompElm::OutputImage(const CString& path, int, int height, int width)
{
    VDocMgr* mgr = GetDocMgr();
    const int w = width ? width : 400;
    const int h = height ? height : 300;
    std::unique_ptr<VGdbRec> fig(CreateImageLayout(w, h));
    if (!fig) return 0;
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
    const QByteArray format = QFileInfo(VToQString(path)).suffix().toLatin1();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, format.isEmpty() ? nullptr : format.constData()))
            return 0;
    }
    return VSaveFileBytes(path, bytes.constData(), static_cast<size_t>(bytes.size()));
}

VGdbRec* VSurvCompElm::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn*, BYTE) { return nullptr; }

VGdbRec* VSurvCompElm::CreatePrintText(const CString& text, const double& x, const double& y, const double& size,
                                       const double& offset, const VCElmAttr& attr, int layer, int typeNo)
{
    return VCalcFigTextRec(text, VPt{x, y}, VPt{x, y}, size, {-1, offset, 0.0, 0, false}, attr, layer, GetMatNo(),
                           typeNo);
}

int VSurvCompElm::CreateV3DFileSave(V3DFileSave*) { return 0; }
