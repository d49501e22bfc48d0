#include "VCad3DLaunch.h"

#include "MainFrm.h"
#include "V3DFileSave.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadCalcWork.h"
#include "VCadDoc.h"
#include "VCadView.h"
#include "VDocMgr.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompWork.h"
#include "VSys3DHandOver.h"
#include "VSysPath.h"
#include "VTextCodec.h"

#include <QFile>
#include <QProcess>

#include <cstring>
#include <vector>

namespace {

QString Native(const CString& path) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))); }

// The first free temporary name, taken by creating the file there: a name another program took
// between the look and the creation is passed over, so no two programs write into one file.
CString CreateTempFile()
{
    for (int n = 1; n <= 999; ++n) {
        const CString name = VSys3DTempName(n);
        if (name.IsEmpty()) return name;
        if (VFileIsFile(name)) continue;
        QFile file(Native(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return name;
    }
    return CString();
}

// A user data block of fixed width; a block of another size keeps the default, so that a short or
// foreign block is never read past its end.
template <typename T> T UserValue(const VGdbRec* rec, const char* key, T value)
{
    const BYTE* bytes = rec->GetUserDataPtr(key);
    if (bytes && rec->GetUserDataSize(key) == sizeof(T)) std::memcpy(&value, bytes, sizeof(T));
    return value;
}

void CollectImages(VGdbRec* rec, std::vector<VGdbRec*>* out)
{
    if (!rec || !rec->IsOKRec()) return;
    if (IsVCElmGrp(rec)) {
        if (rec->GetID() == VGDBID_IMAGE) out->push_back(rec);
    } else if (IsVCTblGrp(rec)) {
        auto* tbl = static_cast<VGdbTbl*>(rec);
        for (VGdbRec* child = tbl->TopData(); child; child = tbl->NextData(child)) CollectImages(child, out);
    }
}

// One group per point cloud whose file is found at its link or beside the drawing; 1 when written.
int WritePointCloud(V3DFileSave* writer, const VGdbRec* image, const CString& docFolder)
{
    const CString& link = image->GetLink();
    if (link.IsEmpty()) return 0;
    const CString name = VFileGetPathFromFileName(link);
    if (name.IsEmpty()) return 0;
    CString ext = VFileGetFileNameFromExtName(name);
    ext.MakeLower();
    if (ext != "txt" && ext != "csv") return 0;
    CString path = link;
    if (VFileIsFile(path) != 1) {
        if (docFolder.IsEmpty()) return 0;
        path = VFileGetAddName(docFolder, name);
        if (VFileIsFile(path) != 1) return 0;
    }
    const BYTE flag = UserValue<BYTE>(image, "i_flag", 0);
    const double minH = UserValue<double>(image, "i_minh", -1000.0);
    const double maxH = UserValue<double>(image, "i_maxh", 1000.0);
    const int count = UserValue<int>(image, "i_count", 0);
    CString line;
    line.Format("%s,%d,%lf,%lf,%d", path.GetString(), static_cast<int>(flag), minH, maxH, count);
    writer->GrpStart(name);
    writer->Add3D(line);
    writer->GrpEnd();
    return 1;
}

} // namespace

CString VCad3DViewerPath()
{
    CString path = VSysGetProgPath(3);
    VFileAddName(path, "Alvane3D");
    return path;
}

int VCad3DWriteHandOver(VDocMgr* manager, const VCadOpsList* commands, const CString& docFolder, CString* path)
{
    path->Empty();
    const CString name = CreateTempFile();
    if (name.IsEmpty()) return VCAD3D_NOFILE;
    V3DFileSave writer;
    if (writer.FileOpen(name) != 1) {
        QFile::remove(Native(name));
        return VCAD3D_NOFILE;
    }
    *path = name;
    int data = 0;
    if (manager && manager->GetView()) {
        VSurvCompEntry3DPrm prm;
        prm.writer = &writer;
        if (VSurvCompWork* work = manager->GetCalcWork()) {
            for (int i = 0; i < work->GetNum(); ++i) {
                // The list hands out its records read-only; the plug-in only reads them.
                auto* rec = const_cast<VGdbRec*>(work->GetRec(i));
                if (!rec || rec->IsFlagOk(kCalcWorkHidden)) continue;
                prm.rec = rec;
                VSurvCompCallCalcEntry(manager, commands, static_cast<UINT>(rec->GetTypeNo(0) + 20000),
                                       VSURVCOMP_ENTRY_3D, reinterpret_cast<LPARAM>(&prm));
                // A later record that writes nothing leaves what the earlier ones wrote to show.
                if (prm.written) data = 1;
            }
        }
    }
    std::vector<VGdbRec*> images;
    if (manager) CollectImages(manager->GetCdb(-1), &images);
    for (const VGdbRec* image : images)
        if (WritePointCloud(&writer, image, docFolder)) data = 1;
    writer.FileClose();
    return data ? VCAD3D_DATA : VCAD3D_NODATA;
}

void VCad3DViewerLaunch(CMainFrame* frame)
{
    CVCadView* view = frame ? frame->GetActiveView() : nullptr;
    VDocMgr* manager = view ? &view->m_docMgr : nullptr;
    CString folder;
    if (VCadDoc* doc = frame ? frame->GetCadData() : nullptr)
        if (!doc->path.IsEmpty()) folder = VFileGetPathFromFolderName(doc->path);
    CString path;
    const int result = VCad3DWriteHandOver(manager, &frame->GetOpsList(VCADFRAME_CMN), folder, &path);
    if (result == VCAD3D_NOFILE) return;
    const QString viewer = Native(VCad3DViewerPath());
    if (result == VCAD3D_DATA) {
        VCadStartDetached(viewer, {QString::fromLatin1(kVSys3DMarker), Native(path)});
        return;
    }
    // Nothing to hand over: the empty file would only be left behind in the local folder.
    QFile::remove(Native(path));
    if (VMessageBox(frame, kVCad3DNoDataText, "ALVANECAD", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        VCadStartDetached(viewer, {QString::fromLatin1(kVSys3DMarker)});
}
