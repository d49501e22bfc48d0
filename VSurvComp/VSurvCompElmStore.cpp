/*
 * Stores a calculation element as a record of the calc block and reads it back. StoreCalcWork
 * drives the writing: inside one undo job the element's SetVGdbRecCalcData writes the data,
 * SetVGdbRecCalcVShape the figure, and the time stamp comes last. PutCalcData gives such overrides
 * their block, with a version number in front of the fields, and GetCalcData checks that number
 * before the fields are read. Selection colours are flags on child records and leave the data
 * alone.
 */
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
#include "VLine.h"
#include "VMemFile.h"
#include "VMessageBox.h"
#include "VRect.h"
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
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

using namespace vsurvcomp_elm;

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

// The defaults report success so that an element without data of its own can still be stored:
// StoreCalcWork gives up when SetVGdbRecCalcData returns 0.
int VSurvCompElm::SetVGdbRecCalcData(VGdbRec*) { return 1; }
int VSurvCompElm::SetVGdbRecCalcVShape(VGdbRec*) { return 1; }
int VSurvCompElm::GetVGdbRecCalcData(const VGdbRec*) { return 1; }

// Item -2 takes the colours off, a nonzero mode picks out the child numbered item, and mode 0
// ignores item and gives all valid children the other flag. With item 3 and mode 1, child 3 gets
// kSelColor and children 1, 2 and 4 the other flag.
void VSurvCompElm::SetVGdbRecSelFlag(VGdbRec* rec, int item, int mode)
{
    auto* tbl = dynamic_cast<VGdbTbl*>(rec);
    if (!tbl) return;
    const DWORD other = GetVGdbRecOtherFlag();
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

DWORD VSurvCompElm::GetVGdbRecOtherFlag()
{
    VDocMgr* mgr = GetDocMgr();
    const VCadJkn* jkn = mgr ? mgr->GetCadJkn() : nullptr;
    // No manager counts as dark, while a manager without settings gives kOtherColor.
    return !mgr || (jkn && jkn->backCol == 0) ? kOtherColorDark : kOtherColor;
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
        // The block takes the record over here, so made lets go of it only after AddData
        // succeeded; on a failing return it still deletes the record.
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

int VSurvCompElm::PutCalcData(VGdbRec* rec, std::int32_t version, const std::function<int(CFile*)>& write)
{
    return PutCalcData(rec, version, 0, write);
}

// expected is the size of the fields without the version and only reserves room; a wrong value
// does not change what is stored.
int VSurvCompElm::PutCalcData(VGdbRec* rec, std::int32_t version, size_t expected,
                              const std::function<int(CFile*)>& write)
{
    if (!rec) return 0;
    CMemFile mem;
    if (expected > 0) {
        std::vector<BYTE> room;
        room.reserve(sizeof version + expected);
        mem.SetBytes(std::move(room));
    }
    int ok = 0;
    try {
        // Fields go through a write-behind block: a list of a million rows writes eight million.
        VMemFileW fields(&mem);
        ok = VFileWrite(&fields, &version, sizeof version) && write(&fields);
        // _End stands first so that it runs even when write failed; the buffered fields must reach
        // mem before its bytes are taken below.
        ok = fields._End() && ok;
    } catch (const CException&) {
        ok = 0;
    }
    if (!ok) return 0;
    const std::vector<BYTE>& bytes = mem.Bytes();
    const auto size = static_cast<DWORD>(mem.GetLength());
    // The record's block is replaced only here, once it is whole in memory, so a failed write
    // keeps the old one.
    return rec->SetUserData(VCALC_KEY_DATA, bytes.data(), size) ? 1 : 0;
}

int VSurvCompElm::GetCalcData(const VGdbRec* rec, std::int32_t minVersion, std::int32_t maxVersion,
                              const std::function<int(CFile*, std::int32_t)>& read)
{
    // The range is noted before any check, so StoredVersions can answer even when rec is null or
    // has no block.
    m_pData->readOldest = minVersion;
    m_pData->readNewest = maxVersion;
    if (!rec || !rec->IsUserData(VCALC_KEY_DATA)) return 0;
    const DWORD size = rec->GetUserDataSize(VCALC_KEY_DATA);
    const BYTE* data = rec->GetUserDataPtr(VCALC_KEY_DATA);
    if (!data && size) return 0;
    CMemFile mem(data, size);
    std::int32_t version = 0;
    // With versions 2 to 4 accepted, a block of version 1 or 5 is turned down before read sees a
    // field.
    if (!VFileRead(&mem, &version, sizeof version) || version < minVersion || version > maxVersion) return 0;
    try {
        return read(&mem, version) ? 1 : 0;
    } catch (const CException&) {
        return 0;
    }
}

std::pair<std::int32_t, std::int32_t> VSurvCompElm::StoredVersions() const
{
    return {m_pData->readOldest, m_pData->readNewest};
}
