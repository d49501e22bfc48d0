// The drawing document file: header word, version, the document's settings and every page with
// its owned objects. Version 2022 is written; 2001 to 2022 are read, older versions taking the
// constructor's values for what they lack.

#include "CFile.h"
#include "VCCdb.h"
#include "VCadDoc.h"
#include "VCadDocBytes.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VFileIO.h"
#include "VFilePath.h"
#include "VGdbAttr.h"
#include "VImageBitmap.h"
#include "VPaper.h"
#include "VSaveFile.h"
#include "VSysPath.h"
#include "VSysReg.h"

#include <cstring>
#include <new>

using namespace vcaddoc;

namespace {

// One pair for the whole process, not one per document: the next Read of any document resets them,
// so fetch them before reading another.
unsigned long g_readError = 0;
int g_imagesOverBudget = 0;

int PutByte(CFile* f, BYTE b) { return VFileWrite(f, &b, 1); }
int PutInt(CFile* f, std::int32_t v) { return VFileWrite(f, &v, 4); }
int GetByte(CFile* f, BYTE* b) { return VFileRead(f, b, 1); }
int GetInt(CFile* f, std::int32_t* v) { return VFileRead(f, v, 4); }

// A present byte: 1 present, 0 absent; any other value is a damaged file.
int GetPresent(CFile* f, bool* present)
{
    BYTE b = 0;
    if (!GetByte(f, &b) || b > 1) return 0;
    *present = b == 1;
    return 1;
}

// An absent object is a single 0 byte and counts as success; a present one is a 1 followed by
// whatever its own Write puts out. ReadOwned expects exactly this.
template <typename T> int WriteOwned(CFile* f, const std::unique_ptr<T>& obj)
{
    if (!PutByte(f, obj ? 1 : 0)) return 0;
    return obj ? obj->Write(f) : 1;
}

// An absent object returns 1 and leaves *obj as it was. A present one is read into a new object
// that replaces *obj only once its Read has succeeded, so a failure never leaves a half-read
// object behind.
template <typename T> int ReadOwned(CFile* f, std::unique_ptr<T>* obj)
{
    bool present = false;
    if (!GetPresent(f, &present)) return 0;
    if (!present) return 1;
    auto o = std::make_unique<T>();
    if (o->Read(f) != 1) return 0;
    *obj = std::move(o);
    return 1;
}

int WriteRnd(CFile* f, const VCadRnd& r)
{
    // Room for ten entries of six bytes, so kVCadRndNum must not exceed 10. Entry 2, for example,
    // takes bytes 12 to 17: disp in 12 to 14, calc in 15 to 17. ReadRnd relies on the same places,
    // and another size would shift everything after it in the file.
    BYTE b[60];
    for (int i = 0; i < kVCadRndNum; ++i) {
        BYTE* p = b + 6 * i;
        p[0] = r.disp[i].digits;
        p[1] = r.disp[i].mode;
        p[2] = r.disp[i].unit;
        p[3] = r.calc[i].digits;
        p[4] = r.calc[i].mode;
        p[5] = r.calc[i].unit;
    }
    return VFileWrite(f, b, sizeof b);
}

int ReadRnd(CFile* f, VCadRnd* r)
{
    BYTE b[60];
    if (!VFileRead(f, b, sizeof b)) return 0;
    for (int i = 0; i < kVCadRndNum; ++i) {
        const BYTE* p = b + 6 * i;
        r->disp[i].SetRound(p[0], p[1], p[2]);
        r->calc[i].SetRound(p[3], p[4], p[5]);
    }
    return 1;
}

// N sizes the buffer and is also the number of bytes written, so it must be the size that To
// fills.
template <int N, typename T, void (*To)(const T&, BYTE*)> int WriteRaw(CFile* f, const T& v)
{
    BYTE b[N];
    To(v, b);
    return VFileWrite(f, b, N);
}

// The target is touched only after all N bytes have arrived; a short read leaves it unchanged.
template <int N, typename T, void (*From)(const BYTE*, T*)> int ReadRaw(CFile* f, T* v)
{
    BYTE b[N];
    if (!VFileRead(f, b, N)) return 0;
    From(b, v);
    return 1;
}

} // namespace

unsigned long VCadDocReadError() { return g_readError; }

int VCadDocImagesOverBudget() { return g_imagesOverBudget; }

// ---------------------------------------------------------------- writing

int VCadDoc::WritePage(CFile* f, const VCadPage& pg) const
{
    // The order of the writes from here on is the page's file format: ReadPage takes the same
    // items in the same order, and nothing in the stream names them.
    if (!VFileWriteCString(f, pg.name)) return 0;
    if (!PutByte(f, pg.cdb ? 1 : 0)) return 0;
    if (pg.cdb && pg.cdb->Write(f, nullptr) != 1) return 0;
    if (!WriteOwned(f, pg.attr) || !WriteOwned(f, pg.draw) || !WriteOwned(f, pg.srch) || !WriteOwned(f, pg.sw) ||
        !WriteOwned(f, pg.paper))
        return 0;
    // The local copy fixes the stored size at two bytes, whatever type the field has.
    const std::int16_t flags = pg.flags;
    return PutInt(f, pg.value) && pg.dispArea.Write(f) && pg.rect2.Write(f) && VFileWrite(f, &flags, 2) &&
                   PutInt(f, pg.paperMatNo) && PutInt(f, pg.curMatNo) && PutInt(f, pg.curLayerNo) &&
                   PutByte(f, pg.curFaceType) && VCElmAttrWrite(f, &pg.curAttr) && VCElmFaceWrite(f, &pg.curFace) &&
                   VCElmFaceWrite(f, &pg.curHatch) &&
                   WriteRaw<kStrPrmBytes, VStringPrm, StrPrmToBytes>(f, pg.curStrPrm) &&
                   WriteRaw<kGridPrmBytes, VCadGridPrm, GridPrmToBytes>(f, pg.gridPrm) &&
                   WriteRaw<kGridColPrmBytes, VCadGridColPrm, GridColPrmToBytes>(f, pg.gridColPrm)
               ? 1
               : 0;
}

int VCadDoc::Write(CFile* f)
{
    if (!f) return 0;
    // A nested writer that lets a file error through fails the write like any other.
    try {
        return WriteStream(f);
    } catch (const CException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int VCadDoc::WriteStream(CFile* f)
{
    // The current version is written whatever version the drawing was read from, so saving an
    // older drawing brings it up to this layout.
    if (!VFileWriteCString(f, header) || !PutInt(f, kVersion) || !PutInt(f, curPage) || !WriteRnd(f, rnd) ||
        !PutByte(f, rnd.angTextMode) || !VCmdCalcPrintElmJknWrite(elmJkn.get(), f) ||
        !VCmdCalcPrintListJknWrite(listJkn.get(), f) || !PutByte(f, keiNo) ||
        !WriteRaw<kKeiPrmBytes, VCalcKeiPrm, KeiPrmToBytes>(f, keiPrm) || !PutInt(f, GetPageNum()))
        return 0;
    for (const auto& page : m_pages) {
        // Null entries are written too, as a lone 0 byte, so that every page keeps its index and
        // curPage still points at the same one.
        if (!PutByte(f, page ? 1 : 0)) return 0;
        if (page && !WritePage(f, *page)) return 0;
    }
    modified = 0;
    return 1;
}

int VCadDoc::Write(const CString& file)
{
    VSaveFile out;
    if (!out.Open(file.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return 0;
    // WriteStream clears the flag before Commit has put the file in place. If the flag was 1 and
    // Commit fails, it would be left at 0 with nothing saved, hence the copy.
    const std::int32_t wasModified = modified;
    if (Write(&out) && out.Commit()) return 1;
    // Nothing reached the target: the old drawing stays, and so does the document's state.
    out.Abort();
    modified = wasModified;
    return 0;
}

// ---------------------------------------------------------------- reading

int VCadDoc::ReadPage(CFile* f, std::int32_t version, std::unique_ptr<VCadPage>* out)
{
    // The page is built in a local and reaches *out only at the end; each early return frees
    // whatever was read so far.
    auto pg = std::make_unique<VCadPage>();
    if (!VFileReadCString(f, &pg->name)) return 0;
    bool present = false;
    if (!GetPresent(f, &present)) return 0;
    if (present) {
        auto cdb = std::make_unique<VCCdb>();
        if (cdb->Read(f, nullptr) != 1) return 0;
        // The page joins the document's shared undo history only after its contents have been
        // read.
        cdb->SetUndo(&undo, 0);
        pg->cdb = std::move(cdb);
    }
    if (version < 2002) {
        // The oldest drawings took their attribute tables from the program's attribute file.
        auto attr = std::make_unique<VGdbAttr>();
        // Version 2001 has no present byte and no table at this place in the stream, so nothing is
        // read from f here. The whole read fails when ReadT does not return 1 for this file.
        CString file = VSysGetProgPath(3);
        VFileAddName(file, "図形属性.vea");
        if (attr->ReadT(file) != 1) return 0;
        pg->attr = std::move(attr);
    } else if (!ReadOwned(f, &pg->attr)) {
        return 0;
    }
    if (!ReadOwned(f, &pg->draw) || !ReadOwned(f, &pg->srch)) return 0;
    // Called after the object was read, so that it acts on the loaded settings and is not
    // overwritten by them.
    if (pg->srch) pg->srch->SetSnapType(VCSNAP_FREE, 1);
    if (!ReadOwned(f, &pg->sw) || !ReadOwned(f, &pg->paper)) return 0;
    std::int16_t flags = 0;
    if (!GetInt(f, &pg->value) || !pg->dispArea.Read(f) || !pg->rect2.Read(f) || !VFileRead(f, &flags, 2) ||
        !GetInt(f, &pg->paperMatNo) || !GetInt(f, &pg->curMatNo) || !GetInt(f, &pg->curLayerNo) ||
        !GetByte(f, &pg->curFaceType))
        return 0;
    pg->flags = flags;
    // Versions 2001 and 2002 hold these three items in the earlier layout at the same place in the
    // stream; the wrong reader would put every later field out of step.
    if (version >= 2003) {
        if (!VCElmAttrRead(f, &pg->curAttr) || !VCElmFaceRead(f, &pg->curFace) || !VCElmFaceRead(f, &pg->curHatch))
            return 0;
    } else if (!VCElmAttrReadVer0(f, &pg->curAttr) || !VCElmFaceReadVer0(f, &pg->curFace) ||
               !VCElmFaceReadVer0(f, &pg->curHatch)) {
        return 0;
    }
    if (!ReadRaw<kStrPrmBytes, VStringPrm, StrPrmFromBytes>(f, &pg->curStrPrm) ||
        !ReadRaw<kGridPrmBytes, VCadGridPrm, GridPrmFromBytes>(f, &pg->gridPrm) ||
        !ReadRaw<kGridColPrmBytes, VCadGridColPrm, GridColPrmFromBytes>(f, &pg->gridColPrm))
        return 0;
    // Runs last, when all the page's parts are in place.
    pg->Link();
    *out = std::move(pg);
    return 1;
}

int VCadDoc::Read(CFile* f)
{
    g_readError = 0;
    g_imagesOverBudget = 0;
    if (!f) return 0;
    try {
        // The images of one drawing share one decode budget; those beyond it show as frames.
        VImageDecodeBudget budget;
        // The budget must be alive while the stream is read, and its count is taken before it goes
        // out of scope. If an exception ends the read, the count stays 0.
        const int ok = ReadStream(f);
        g_imagesOverBudget = budget.Skipped();
        return ok;
    } catch (const CException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Each version test must match what that version wrote, as one wrong step misreads all that
// follows. A 2010 drawing gets the VCadRndSetChisekiDefault call (below 2011), has no angTextMode
// byte (below 2018), holds both condition blocks (from 2004), has its list conditions replaced
// (below 2012), and holds keiNo and keiPrm (from 2006).
int VCadDoc::ReadStream(CFile* f)
{
    CString word;
    // Bytes that do not even hold the opening word fail the header check as a wrong word does.
    if (!VFileReadCString(f, &word) || word.CompareNoCase(header.GetString()) != 0) {
        g_readError = VCADDOC_ERR_HEADER;
        return 0;
    }
    std::int32_t version = 0;
    // Only the header word and the version range have error codes. A file that ends here or fails
    // further on returns 0 with g_readError still 0.
    if (!GetInt(f, &version)) return 0;
    if (version < kVersionMin || version > kVersion) {
        g_readError = VCADDOC_ERR_VERSION;
        return 0;
    }
    if (!GetInt(f, &curPage) || !ReadRnd(f, &rnd)) return 0;
    // Must follow ReadRnd, which would otherwise overwrite the defaults with the stored values.
    if (version < 2011) VCadRndSetChisekiDefault(&rnd);
    if (version >= 2018 && !GetByte(f, &rnd.angTextMode)) return 0;
    if (version >= 2004 && (!VCmdCalcPrintElmJknRead(elmJkn.get(), f) || !VCmdCalcPrintListJknRead(listJkn.get(), f)))
        return 0;
    // Versions 2004 to 2011 do hold a list block. It was read above all the same, to move the
    // stream past it, and its values are dropped here.
    if (version < 2012) {
        // Older drawings kept no report conditions of their own: the user's last ones stand in.
        VCmdCalcPrintListJknInit(listJkn.get());
        VCmdCalcPrintListJknGetUserReg(listJkn.get());
    }
    if (version >= 2006 && (!GetByte(f, &keiNo) || !ReadRaw<kKeiPrmBytes, VCalcKeiPrm, KeiPrmFromBytes>(f, &keiPrm)))
        return 0;
    std::int32_t count = 0;
    // Every entry holds at least its present byte.
    if (!GetInt(f, &count) || count < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(count))) return 0;
    for (std::int32_t i = 0; i < count; ++i) {
        bool present = false;
        if (!GetPresent(f, &present)) return 0;
        // Stays null for an absent entry, which is still added so that the later pages keep their
        // indexes.
        std::unique_ptr<VCadPage> page;
        if (present && !ReadPage(f, version, &page)) return 0;
        // AddPage takes a raw pointer, so page keeps ownership until the list has it: on failure
        // page deletes the object, and on success the release below prevents a second deletion.
        if (AddPage(page.get()) < 0) return 0;
        page.release();
    }
    // Cleared last, since the pages' cdbs have been given the address of this flag by now.
    modified = 0;
    return 1;
}

int VCadDoc::Read(const CString& file)
{
    // Reset here as well as in the stream form, so that a file that cannot be opened does not
    // report the code of an earlier read.
    g_readError = 0;
    CFile in;
    if (!in.Open(file.GetString(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return 0;
    const int ok = Read(&in);
    in.Close();
    return ok;
}
