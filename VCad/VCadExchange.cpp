/*
 * Brings files of other formats into the drawing, writes its points and parcels as SIMA and its
 * content as KML, and shows the position of a picture on a web map. The handlers other than
 * VCadExchangeMapCheck go through IdleExchange, which yields the frame's exchange object only
 * while there is a view and no command runs; a running command is offered the record's pass-on id
 * instead. Import and the output methods rely on that check and use the active view untested, so a
 * new caller has to make sure of a view first. The rules mirror this split between an idle and a
 * busy view.
 */
#include "VCadExchange.h"

#include "MainFrm.h"
#include "VCadActions.h"
#include "VCadApp.h"
#include "VCadEdit.h"
#include "VCadView.h"

#include "CCmdUI.h"
#include "CFile.h"
#include "CStringArray.h"
#include "MenZSima.h"
#include "SIMAPutDlg.h"
#include "VBuffer.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCImage.h"
#include "VCImageTag.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadSIMA.h"
#include "VCadZahyo.h"
#include "VCanvasEvent.h"
#include "VChooser.h"
#include "VGMatrix.h"
#include "VGdbOutputKML.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VSurvCompFile.h"
#include "VSysError.h"
#include "VSysPath.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr const char* kApp = "ALVANECAD";
constexpr const char* kFrame = "VFRAME";

CString FolderOf(unsigned int number)
{
    CString name, folder;
    // Number 2, for example, names the setting folder2, which SIMA import and SIMA output share.
    name.Format("folder%u", number);
    VSysGetUserReg(kApp, kFrame, name, &folder);
    return folder;
}

CString ForceExtension(CString path, const char* ext)
{
    // Only a dot after the last separator starts an extension: a.b/plan.txt becomes a.b/plan.sim,
    // and a.b/plan keeps its folder name and becomes a.b/plan.sim too. Without dot or separator
    // both are -1 and the path is kept whole.
    const int dot = path.ReverseFind('.');
    const int sep = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    if (dot > sep) path = path.Left(dot);
    return path + ext;
}

// Goes through the native byte form of the path; encodeName with VPathFromNative in OutputKml is
// the way back.
QString ToQt(const CString& path) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))); }

// The area calculations of the calc-work list as SIMA parcels; choice gets 1 for each shown one.
struct AreaElements {
    // Owns the parcels, while list holds bare addresses of them. Those addresses, and copies of
    // them given to a dialog, are valid only as long as this object lives.
    std::vector<std::unique_ptr<VSurvCompElm>> owned;
    VBuffer list;
    VBufferByte choice;

    // Adds to list and choice together, so one index means the same parcel in both. A null work
    // adds nothing, and a record whose parcel cannot be made, initialised or filled is left out
    // without a message.
    void Collect(VDocMgr* man, VSurvCompWork* work, bool shownOnly)
    {
        for (int i = 0; work && i < work->GetNum(); ++i) {
            const VGdbRec* rec = work->GetRec(i);
            if (!rec) continue;
            const unsigned int type = static_cast<unsigned int>(rec->GetTypeNo());
            if (type != VSIMA_MENZ_ID && type != VSIMA_MENZR_ID) continue;
            // A set bit 0 means hidden. When shownOnly is set, each choice added is therefore 1.
            const bool shown = (rec->GetFlag() & 0x01) == 0;
            if (shownOnly && !shown) continue;
            std::unique_ptr<VSurvCompElm> elm(MenZMakeSimaArea(type));
            if (!elm || !elm->Init(man, nullptr) || !elm->GetVGdbRecCalcData(rec)) continue;
            // The address stays right after the move below, which hands over the ownership and
            // leaves the object where it is.
            list.Add(reinterpret_cast<LONGLONG>(elm.get()));
            choice.Add(shown ? 1 : 0);
            owned.push_back(std::move(elm));
        }
    }
};

} // namespace

// Takes degrees, minutes and seconds, each as a fraction or a plain number. 35/1, 40/1 and
// 1234/100 give 35 + 40/60 + 12.34/3600, about 35.67009. With fewer than three values, or one that
// is not finite, it gives 0 and leaves *degrees alone.
int VCadGpsDegrees(const CStringArray& values, double* degrees)
{
    if (values.GetSize() < 3 || !degrees) return 0;
    double part[3];
    for (int i = 0; i < 3; ++i) {
        const CString text = values.GetAt(i);
        const int slash = text.Find('/');
        if (slash >= 0) {
            const double n = std::atof(text.Left(slash).GetString());
            const double d = std::atof(text.Mid(slash + 1).GetString());
            // A zero on either side makes the part 0, so 0/0 is accepted as no value and nothing
            // is divided by zero.
            part[i] = (n == 0.0 || d == 0.0) ? 0.0 : n / d;
        } else {
            part[i] = std::atof(text.GetString());
            // Seconds without a slash are read as tenths: 123 stands for 12.3.
            if (i == 2) part[i] /= 10.0;
        }
        // atof also accepts words such as inf and nan, which must not reach a map address.
        if (!std::isfinite(part[i])) return 0;
    }
    *degrees = std::trunc(part[0]) + std::trunc(part[1]) / 60.0 + part[2] / 3600.0;
    return 1;
}

CMainFrameExchange::CMainFrameExchange(CMainFrame* frame) : m_frame(frame)
{
    // Parcels read from SIMA files become the survey-data library's area records.
    MenZInstallSimaArea();
}

// Gives 0 when no command runs and the id is still the caller's to handle, and 1 when one runs,
// whether or not it took the id.
int CMainFrameExchange::PassOn(UINT id)
{
    CVCadView* view = m_frame->GetActiveView();
    if (!view || !view->IsCmdBusy()) return 0;
    VCanvasEvent* top = VCadTopCommand(view);
    if (!top) return 1;
    CCmdUI ui(id);
    // Disabled to begin with, so a command that does not answer for this id is not sent it.
    ui.Enable(FALSE);
    top->OnUpdateViewCommand(&ui);
    if (ui.m_bEnabled) top->OnViewCommand(id);
    return 1;
}

namespace {

// The exchange part of the call's frame, while the frame has a view and no command runs; a
// running command is offered the record's pass-on id instead.
CMainFrameExchange* IdleExchange(const VCadActionCall& c)
{
    CMainFrameExchange* exchange = c.frame ? c.frame->GetExchange() : nullptr;
    CVCadView* view = c.frame ? c.frame->GetActiveView() : nullptr;
    if (!exchange || !view) return nullptr;
    if (!view->IsCmdBusy()) return exchange;
    // The result is not needed: null tells the handler to do nothing further, whether the command
    // took the id or not.
    if (c.action && c.action->passOn) exchange->PassOn(c.action->passOn);
    return nullptr;
}

} // namespace

void VCadExchangeImport(const VCadActionCall& c)
{
    if (CMainFrameExchange* exchange = IdleExchange(c)) exchange->Import(c.id);
}

void VCadExchangeSima(const VCadActionCall& c)
{
    if (CMainFrameExchange* exchange = IdleExchange(c)) exchange->OutputSima(c.action ? c.action->arg : 0);
}

void VCadExchangeKml(const VCadActionCall& c)
{
    if (CMainFrameExchange* exchange = IdleExchange(c)) exchange->OutputKml();
}

void VCadExchangeImageMap(const VCadActionCall& c)
{
    if (CMainFrameExchange* exchange = IdleExchange(c)) exchange->ShowImageMap();
}

void VCadExchangeStart(const VCadActionCall& c)
{
    // A non-null exchange also proves that the frame and its active view exist.
    if (IdleExchange(c) && c.action) c.frame->GetActiveView()->CmdRun(c.action->command, 0, 0, 0);
}

void VCadExchangeMapCheck(const VCadActionCall& c)
{
    // The map check starts also while a command runs, in its place.
    CVCadView* view = c.frame ? c.frame->GetActiveView() : nullptr;
    if (view && c.action) view->CmdRun(c.action->command, 0, 0, 0);
}

int VCadExchangeRule(const VCadActionCall& c, CCmdUI* ui)
{
    CVCadView* view = c.frame ? c.frame->GetActiveView() : nullptr;
    const UINT passOn = c.action ? c.action->passOn : 0;
    const UINT command = c.action ? c.action->command : 0;
    // Remains the answer when a command runs but the record has no pass-on id, or the stack has no
    // top.
    ui->Enable(FALSE);
    if (view && view->IsCmdBusy()) {
        // A running command decides what becomes of the ids it is offered.
        VCanvasEvent* top = passOn ? VCadTopCommand(view) : nullptr;
        if (top) {
            CCmdUI asked(passOn);
            asked.Enable(FALSE);
            top->OnUpdateViewCommand(&asked);
            ui->Enable(asked.m_bEnabled);
        }
        return 0;
    }
    // Without a view there is nothing to import into or write from.
    ui->Enable(view && (!command || c.frame->IsPlugInCommand(command)));
    return 0;
}

int VCadExchangeMapRule(const VCadActionCall& c, CCmdUI* ui)
{
    CVCadView* view = c.frame ? c.frame->GetActiveView() : nullptr;
    // There is no test for a running command, in keeping with VCadExchangeMapCheck.
    ui->Enable(view && c.action && c.frame->IsPlugInCommand(c.action->command));
    return 0;
}

void CMainFrameExchange::Import(UINT id)
{
    CVCadView* view = m_frame->GetActiveView();
    VCadPage* page = view->GetCurrentPage();
    VCGrp* grp = page && page->cdb ? VCadGetCalcGrp(page->cdb.get()) : nullptr;
    // Without the page's calculation group and its block the import ends before any dialog is
    // shown.
    if (!grp || !VCadGetCalcBlk(grp)) return;

    // Folder number, default extension, filter and forced extension of each import's dialog.
    struct Kind {
        UINT id;
        unsigned int folder;
        const char* defExt;
        const char* filter;
        const char* forced;
    };
    // A forced extension replaces the one of the chosen path. It is null where the filter offers
    // several types, as the file's own extension has to survive there.
    static const Kind kinds[] = {
        {33005, 2, "sim", "sima (*.sim)|*.sim||", ".sim"},
        {33022, 4, "dxf", "dxf (*.dxf)|*.dxf||", ".dxf"},
        {33030, 5, "vbl", "vbl (*.vbl)|*.vbl|qlf (*.qlf)|*.qlf||", nullptr},
        {33007, 3, "",
         "すべてのｲﾒｰｼﾞ (*.bmp;*.tif;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.tif;*.jpg;*.jpeg;*.gif;*.png|"
         "bmp (*.bmp)|*.bmp|tiff (*.tif)|*.tif|jpeg (*.jpg;*.jpeg)|*.jpg;*.jpeg|gif (*.gif)|*.gif|"
         "png (*.png)|*.png|すべて (*.*)|*.*||",
         nullptr},
    };
    const Kind* kind = std::find_if(std::begin(kinds), std::end(kinds), [id](const Kind& k) { return k.id == id; });
    // An id without a row in the table does nothing.
    if (kind == std::end(kinds)) return;
    VFileChooserRequest req;
    req.open = 1;
    req.flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;
    // The image dialog belongs to the view, the others to the frame.
    req.parent = id == 33007 ? static_cast<CWnd*>(view) : static_cast<CWnd*>(m_frame);
    req.defExt = kind->defExt;
    req.filter = kind->filter;
    const unsigned int folder = kind->folder;
    const char* forced = kind->forced;
    DWORD imageIndex = 0;
    int chosenIndex = 0;
    if (id == 33007) {
        VSysGetUserReg(kApp, kFrame, "ImageFIdx", &imageIndex);
        chosenIndex = static_cast<int>(imageIndex);
        // The dialog gets the address of chosenIndex, which holds the stored filter going in and
        // is stored again afterwards.
        req.filterIndex = &chosenIndex;
    }
    req.initialFolder = FolderOf(folder);
    CString path;
    if (!VFileChooser(req, &path)) return;
    SaveFolderSetting(path, folder);
    // A negative index is raised to 0, because -1 cast to DWORD would be stored as 4294967295.
    if (id == 33007) VSysSetUserReg(kApp, kFrame, "ImageFIdx", static_cast<DWORD>(std::max(chosenIndex, 0)));
    // Done before both uses below, so the recent file list and the opening see the same path.
    if (forced) path = ForceExtension(path, forced);
    m_frame->AddToRecentFileList(path);
    m_frame->OpenByExtension(path);
}

// A non-zero selected lets the user pick parcels in a dialog and decide whether the coordinate
// table goes along. With 0 the table always goes, and the shown parcels only when bit 0x02 of
// flag2 is set. Both ways then meet for the content check, the file dialog and the writing.
void CMainFrameExchange::OutputSima(int selected)
{
    CVCadView* view = m_frame->GetActiveView();
    VCadDoc* doc = m_frame->GetCadData();
    VCadPage* page = view->GetCurrentPage();
    if (!doc || !page || !page->cdb) return;
    VDocMgr* man = &view->m_docMgr;

    AreaElements areas;
    VCadZahyo table;
    // Null means that parcels are not part of the output and selects VCadWriteSIMA. An empty list
    // is not null and still selects VCadWriteSIMA_KK.
    VBuffer* parcels = nullptr;
    if (selected) {
        areas.Collect(man, m_frame->GetCalcWork(), false);
        VCWSIMASelElmDlgPrm prm;
        prm.IsZahyoSW = 1;
        // Stands when no setting has been stored yet, so the coordinate table is included by
        // default.
        DWORD stored = 1;
        if (VSysGetUserReg(kApp, "VCWSIMASelElmDlgPrm", "IsZahyoSW", &stored)) prm.IsZahyoSW = static_cast<int>(stored);
        for (int i = 0; i < areas.list.GetNum(); ++i) {
            prm.elements.Add(areas.list.Get(i));
            prm.choice.Add(areas.choice.Get(i));
        }
        // Its destructor ends the help context on the early return after Cancel as well.
        struct HelpMark {
            CMainFrame* frame;
            ~HelpMark() { frame->SetHelpInProgress(0); }
        } mark{m_frame};
        m_frame->SetHelpInProgress(33074);
        if (VCadWriteSIMA_SelElmDlg("SIMA出力", &prm, m_frame) != 1) return;
        VSysSetUserReg(kApp, "VCWSIMASelElmDlgPrm", "IsZahyoSW", static_cast<DWORD>(prm.IsZahyoSW));
        // Refilled with just the parcels the dialog left at choice 1. areas.owned still holds all
        // of them, so the addresses remain valid.
        areas.list.Clear();
        for (int i = 0; i < prm.elements.GetNum(); ++i)
            if (prm.choice.Get(i) == 1) areas.list.Add(prm.elements.Get(i));
        parcels = &areas.list;
        if (prm.IsZahyoSW) table.Init(page->cdb.get());
    } else {
        if (m_frame->GetCadJkn()->flag2 & 0x02) {
            areas.Collect(man, m_frame->GetCalcWork(), true);
            parcels = &areas.list;
        }
        table.Init(page->cdb.get());
    }

    // A file without a single point is no output: say so rather than report an empty file as done.
    bool anyPoint = parcels && parcels->GetNum() > 0;
    // GetRec can give null for an entry, so the number of entries alone does not prove that there
    // is a point.
    for (int i = 0; i < table.GetNum() && !anyPoint; ++i) anyPoint = table.GetRec(i) != nullptr;
    if (!anyPoint) {
        VMessageBox(m_frame, "座標管理に出力する点がありません。", "SIMA保存", MB_OK | MB_ICONINFORMATION);
        return;
    }

    VFileChooserRequest req;
    req.parent = m_frame;
    req.open = 0;
    req.defExt = "sim";
    req.filter = "sima (*.sim)|*.sim||";
    req.initialFolder = FolderOf(2);
    req.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    CString path;
    if (!VFileChooser(req, &path)) return;
    SaveFolderSetting(path, 2);
    path = ForceExtension(path, ".sim");

    VRound xy = doc->rnd.disp[VCADRND_COORD];
    VRound h = doc->rnd.disp[VCADRND_HEIGHT];
    // Clears errors left by earlier calls, so the message box after a failed save does not report
    // an old one.
    SetLastError(0);
    VSetLastErrorID(0);
    // Written beside the target and put in place whole, so a failed save keeps the old file.
    const int ok = VSurvCompWriteKeptFile(path, [&](CFile* f) {
        return parcels ? VCadWriteSIMA_KK(f, page->name, &table, parcels, &xy, &h)
                       : VCadWriteSIMA(f, page->name, &table, &xy, &h);
    });
    if (!ok && VLastErrorMessageBox("SIMA保存", m_frame))
        VMessageBox(m_frame, "書き込みに失敗しました。", "SIMA保存", MB_OK | MB_ICONERROR);
}

void CMainFrameExchange::OutputKml()
{
    CVCadView* view = m_frame->GetActiveView();
    VCadDoc* doc = m_frame->GetCadData();
    VCadPage* page = view->GetCurrentPage();
    auto fail = [&] {
        VMessageBox(m_frame, "GoogleEarth出力に失敗しました。    ", "ALVANECAD", MB_OK | MB_ICONWARNING);
    };
    if (!doc || !page || !page->cdb) return fail();
    VGdbOutputKML kml;
    kml.m_KeiPrm = doc->keiPrm;
    // Declared outside the if because Init is given its address, which must still be valid when
    // CreateKML runs.
    VGMatrix toUser;
    const VGMatrix* matrix = nullptr;
    if (VCMat* mat = view->m_docMgr.GetMat(-1, -2)) {
        toUser = ~mat->GetVGMat();
        matrix = &toUser;
    }
    kml.Init(page->attr.get(), page->draw.get(), matrix, m_frame);
    if (!kml.CreateKML(page->cdb.get())) return fail();

    // A file of its own, made exclusively: a second running program never writes over this one.
    QTemporaryFile file(QDir(ToQt(VSysGetTempPath())).filePath(QStringLiteral("AlvaneCAD_XXXXXX.kml")));
    // The viewing program may read the file after this function has returned, when the
    // QTemporaryFile is already destroyed.
    file.setAutoRemove(false);
    if (!file.open()) return fail();
    const QString qpath = file.fileName();
    // The object only reserves the name. It is closed first because kml.Write opens the file again
    // by its path.
    file.close();
    const CString path = VPathFromNative(QFile::encodeName(qpath).toStdString());
    if (!kml.Write(path)) {
        // With automatic removal off, a file that failed to be written has to be deleted by hand.
        QFile::remove(qpath);
        return fail();
    }
    // The file stays where it was written; the user learns where when no program shows it.
    if (!VCadFrameOpenUrl(QUrl::fromLocalFile(qpath))) {
        CString text;
        text.Format("KMLファイルを開くプログラムが見つかりません。ファイルは次の場所に出力しました。\n%s",
                    path.GetString());
        VMessageBox(m_frame, text, "GoogleEart表示", MB_OK | MB_ICONINFORMATION);
    }
}

void CMainFrameExchange::ShowImageMap()
{
    CVCadView* view = m_frame->GetActiveView();
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    // Does nothing, and shows no message, unless a single record is selected, it is an image with
    // a bitmap, and both coordinates can be read.
    if (!sel || sel->GetNum() != 1) return;
    auto* image = dynamic_cast<VCImage*>(sel->Get(0));
    if (!image || !image->GetBitmap()) return;
    VCImageTag tag;
    tag.SetBitmap(image->GetBitmap());
    unsigned type = 0;
    CStringArray lat, lon, latRef, lonRef;
    // Follows the EXIF numbering of GPS tags: 2 and 4 hold latitude and longitude, 1 and 3 their
    // hemisphere letters.
    tag.GetData(2, &type, &lat);
    tag.GetData(4, &type, &lon);
    double latDeg = 0, lonDeg = 0;
    if (!VCadGpsDegrees(lat, &latDeg) || !VCadGpsDegrees(lon, &lonDeg)) return;
    tag.GetData(1, &type, &latRef);
    tag.GetData(3, &type, &lonRef);
    // Anything but S, a missing tag included, counts as north, and below anything but W as east.
    // The degrees carry no sign, so the letter alone tells the hemisphere.
    const char latLetter = latRef.GetSize() > 0 && latRef.GetAt(0) == CString("S") ? 'S' : 'N';
    const char lonLetter = lonRef.GetSize() > 0 && lonRef.GetAt(0) == CString("W") ? 'W' : 'E';

    QUrl url;
    // VCadMapQuery takes the longitude pair before the latitude pair.
    if (!VCadMapUrl(VCadMapQuery(lonLetter, lonDeg, latLetter, latDeg), &url)) {
        VMessageBox(m_frame, kVCadMapAddressBad, "\"GoogleMap\"へ", MB_OK | MB_ICONWARNING);
        return;
    }
    VCadFrameOpenUrl(url);
}
