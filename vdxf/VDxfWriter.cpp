/*
 * Writes a document as DXF, to a path or to an open file. The path overload goes through VSaveFile
 * and the file overload, which runs WriteAll and turns exceptions into 0. WriteAll first has
 * PlanHandles settle the handles, so that owners, SEQEND handles and the seed are known before the
 * first pair goes out. It then makes that context current for the thread and writes header,
 * classes, tables, blocks, entities and objects in this order. Although Write is const, planning
 * fills in record handles and moves NextHandle on.
 */
#include "VDxfObject.h"

#include "VDxfCodePage.h"
#include "VDxfInsert.h"
#include "VDxfPair.h"
#include "VDxfPoly.h"
#include "VDxfWriteContext.h"

#include "CException.h"
#include "CFile.h"
#include "VSaveFile.h"

#include <algorithm>
#include <exception>
#include <new>
#include <unordered_set>
#include <vector>

namespace {

// The fixed values of the "ISO" dimension style, written as they stand.
const char* const kIsoDimStyle[][2] = {
    {"41", "2.500000000000"},
    {"42", "0.6250000000000"},
    {"43", "3.750000000000"},
    {"44", "1.250000000000"},
    {"140", "2.500000000000"},
    {"141", "2.500000000000"},
    {"143", "0.03937007874016"},
    {"147", "0.6250000000000"},
    {"73", "0"},
    {"74", "0"},
    {"77", "1"},
    {"78", "8"},
    {"171", "3"},
    {"172", "1"},
    {"271", "2"},
    {"272", "2"},
    {"274", "3"},
    {"283", "0"},
    {"284", "8"},
};

// The handles of the fixed OBJECTS section, and 1F and 1B, which it names as owners and which
// the model and paper space block records therefore take.
const DWORD kModelSpaceRecord = 0x1F;
const DWORD kPaperSpaceRecord = 0x1B;

// PlanHandles starts its used set from these, so a record read with handle 1F loses it to the
// model space record and gets a new one.
std::unordered_set<DWORD> ReservedHandles()
{
    std::unordered_set<DWORD> h = {
        0xC, 0xD, 0xE, 0xF, 0x17, 0x18, 0x19, 0x1A, 0x2B, 0x2C, 0x2D, kModelSpaceRecord, kPaperSpaceRecord};
    for (DWORD k = 0x50; k <= 0x73; ++k) h.insert(k);
    return h;
}

bool NameIs(const CString& name, const char* layout) { return name.CompareNoCase(layout) == 0; }

int VersionLevel(const CString& version)
{
    if (version == "AC1009") return 0;
    if (version == "AC1012") return 1;
    // Every other version text counts as the newest level, so AC1015 and AC1032 are treated alike.
    return 2;
}

} // namespace

int VDxfObject::Write(const CString& path, VDxfProgress progress) const
{
    try {
        VSaveFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) return 0;
        // A stop asked for by the progress callback also arrives here as 0, so it aborts the file
        // just as a failed write does.
        if (Write(&file, progress) != 1) {
            file.Abort();
            return 0;
        }
        return file.Commit() ? 1 : 0;
    } catch (const CException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int VDxfObject::Write(CFile* file, VDxfProgress progress) const
{
    if (!file) return 0;
    try {
        return WriteAll(file, progress);
    } catch (const CException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void VDxfObject::PlanHandles(VDxfWriteContext& ctx) const
{
    // Handles read from a file are kept where they are unique; 0, repeated and reserved ones,
    // and the ENDBLK handle after a block's own when it is taken, get new ones from NextHandle.
    std::unordered_set<DWORD> used = ReservedHandles();
    // New handles are given out only after every list has been walked. One given out earlier could
    // take a number that a later record brought from its file.
    std::vector<VDxfRec*> fresh, freshBlocks;
    std::vector<const VDxfRec*> freshSeqEnds;
    auto keep = [&](const VDxfRec* r) {
        // The first record met keeps a repeated handle: of two records with 2A, the second finds
        // it in the set and joins fresh.
        if (r->Handle == 0 || !used.insert(r->Handle).second) fresh.push_back(const_cast<VDxfRec*>(r));
    };
    auto keepSeqEnd = [&](const VDxfRec* r, DWORD h) {
        if (h != 0 && used.insert(h).second)
            ctx.SeqEnds[r] = h;
        else
            freshSeqEnds.push_back(r);
    };
    // Lists still to visit, used in place of recursion. A nested list is walked after the list
    // that holds it is finished, so at equal handles the outer records win over vertices and
    // attributes.
    std::vector<const VDxfTbl*> pending;
    auto walk = [&](const VDxfTbl& list) {
        pending.push_back(&list);
        while (!pending.empty()) {
            const VDxfTbl* t = pending.back();
            pending.pop_back();
            for (VDxfRec* r = t->TopData(); r; r = t->NextData(r)) {
                keep(r);
                if (r->GetID() == VDXF_POLYLINE) {
                    const auto* poly = static_cast<const VDxfPoly*>(r);
                    keepSeqEnd(poly, poly->SeqEndHandle);
                    pending.push_back(poly);
                } else if (r->GetID() == VDXF_INSERT) {
                    const auto* insert = static_cast<const VDxfInsert*>(r);
                    // An insert without attributes has no closing SEQEND, so it takes no handle
                    // for one.
                    if (insert->Attribs.Count > 0) {
                        keepSeqEnd(insert, insert->SeqEndHandle);
                        pending.push_back(&insert->Attribs);
                    }
                }
            }
        }
    };
    for (const VDxfTbl* t : {static_cast<const VDxfTbl*>(&LTypeTbl), static_cast<const VDxfTbl*>(&LayerTbl),
                             static_cast<const VDxfTbl*>(&StyleTbl)}) {
        // A table carries a handle of its own besides those of its entries.
        keep(t);
        walk(*t);
    }
    for (VDxfRec* r = BlockTbl.TopData(); r; r = BlockTbl.NextData(r)) {
        const DWORD h = r->Handle;
        // A block needs two neighbouring handles, its own and the next for its ENDBLK, and h + 1
        // must not wrap to 0. A block read with 4F fails here, because 50 is reserved, and gets a
        // new pair.
        if (h != 0 && h + 1u != 0 && !used.count(h) && !used.count(h + 1u)) {
            used.insert(h);
            used.insert(h + 1u);
        } else {
            freshBlocks.push_back(r);
        }
        if (r->GetID() == VDXF_BLOCK) walk(*static_cast<const VDxfBlock*>(r));
    }
    walk(*this);

    auto take = [&]() {
        while (NextHandle == 0 || used.count(NextHandle)) ++NextHandle;
        used.insert(NextHandle);
        return NextHandle++;
    };
    // Finds two free neighbours. With NextHandle at 4F and nothing used beyond the reserved
    // numbers, it passes 50 to 73, returns 74 for the pair 74 and 75, and leaves NextHandle at 76.
    auto takePair = [&]() {
        while (NextHandle == 0 || NextHandle + 1u == 0 || used.count(NextHandle) || used.count(NextHandle + 1u))
            ++NextHandle;
        used.insert(NextHandle);
        used.insert(NextHandle + 1u);
        const DWORD h = NextHandle;
        NextHandle += 2;
        return h;
    };
    for (DWORD& h : ctx.Tables) h = take();
    ctx.ModelSpace = kModelSpaceRecord;
    ctx.PaperSpace = kPaperSpaceRecord;
    bool haveModel = false, havePaper = false;
    for (VDxfRec* r = BlockTbl.TopData(); r; r = BlockTbl.NextData(r)) {
        if (r->GetID() != VDXF_BLOCK) continue;
        const CString& name = static_cast<const VDxfBlock*>(r)->Name;
        // Only the first block of each layout name, in any letter case, gets the fixed record
        // handle. A second one of the same name takes an ordinary handle, so no two records share
        // 1F or 1B.
        if (!haveModel && NameIs(name, "*MODEL_SPACE")) {
            ctx.BlockRecords[r] = kModelSpaceRecord;
            haveModel = true;
        } else if (!havePaper && NameIs(name, "*PAPER_SPACE")) {
            ctx.BlockRecords[r] = kPaperSpaceRecord;
            havePaper = true;
        } else {
            ctx.BlockRecords[r] = take();
        }
    }
    if (!haveModel) ctx.MissingModel = takePair();
    if (!havePaper) ctx.MissingPaper = takePair();
    // These handles stay in the records, so a later write finds and can keep them. The SEQEND,
    // table and BLOCK_RECORD handles live only in the context and are planned anew each time.
    for (VDxfRec* r : freshBlocks) r->Handle = takePair();
    for (VDxfRec* r : fresh) r->Handle = take();
    for (const VDxfRec* r : freshSeqEnds) ctx.SeqEnds[r] = take();
    // Handles kept from a file may lie far above the ones just taken. With 2A0 the highest in use
    // and NextHandle at 76, the seed becomes 2A1.
    DWORD top = 0;
    for (DWORD h : used) top = std::max(top, h);
    if (NextHandle <= top) NextHandle = top + 1u;
    ctx.HandSeed = NextHandle;
}

int VDxfObject::WriteAll(CFile* file, VDxfProgress progress) const
{
    VDxfWriteContext ctx;
    PlanHandles(ctx);
    // Must stand before the first record is written, since records look up their owners through
    // it. Being declared after ctx, it is destroyed first and never leaves a pointer to a dead
    // context.
    const VDxfWriteScope scope(ctx);

    // Every position reported stays below the total: one step for the header, one per table
    // entry and block, one per entity.
    const unsigned total = 1u + static_cast<unsigned>(LTypeTbl.Count) + static_cast<unsigned>(LayerTbl.Count) +
                           static_cast<unsigned>(StyleTbl.Count) + static_cast<unsigned>(BlockTbl.Count) +
                           static_cast<unsigned>(Count);
    // Reports one step; false when the writing is to stop.
    auto step = [&](const VDxfRec* rec, unsigned pos, int ok) {
        // Without a callback the answer counts as 1. A failed write is still reported to the
        // callback, but ends the writing whatever it answers.
        const int answer = progress ? progress(rec, total, pos, ok) : 1;
        return ok == 1 && answer == 1;
    };

    if (!step(&Header, 0, Header.Write(file) ? 1 : 0)) return 0;

    WriteClasses(file, VersionLevel(Header.VersionText()));

    VDxfWritePair(file, 0, "SECTION");
    VDxfWritePair(file, 2, "TABLES");

    const DWORD appTbl = ctx.Tables[0];
    VDxfWriteTableHead(file, "APPID", appTbl, 1);
    VDxfWritePair(file, 0, "APPID");
    VDxfWriteHandle(file, 5, ctx.Tables[1]);
    VDxfWriteHandle(file, 330, appTbl);
    VDxfWritePair(file, 100, "AcDbSymbolTableRecord");
    VDxfWritePair(file, 100, "AcDbRegAppTableRecord");
    VDxfWritePair(file, 2, "ACAD");
    VDxfWritePair(file, 70, "0");
    VDxfWritePair(file, 0, "ENDTAB");

    // Every block has its record: model and paper space first, then the others in order.
    struct Record {
        DWORD handle;
        CString name;
    };
    // The first two places are fixed, and their names stand unless the document has such a block,
    // whose own spelling then replaces them.
    std::vector<Record> records{{ctx.ModelSpace, "*Model_Space"}, {ctx.PaperSpace, "*Paper_Space"}};
    for (VDxfRec* r = BlockTbl.TopData(); r; r = BlockTbl.NextData(r)) {
        const auto it = ctx.BlockRecords.find(r);
        // PlanHandles lists only records of type VDXF_BLOCK, so this test also makes the cast
        // below valid.
        if (it == ctx.BlockRecords.end()) continue;
        const CString& name = static_cast<const VDxfBlock*>(r)->Name;
        if (it->second == ctx.ModelSpace)
            records[0].name = name;
        else if (it->second == ctx.PaperSpace)
            records[1].name = name;
        else
            records.push_back({it->second, name});
    }
    const DWORD blockRecTbl = ctx.Tables[2];
    // The count covers the two layout records even when the document lacks their blocks.
    VDxfWriteTableHead(file, "BLOCK_RECORD", blockRecTbl, static_cast<int>(records.size()));
    for (const Record& rec : records) {
        VDxfWritePair(file, 0, "BLOCK_RECORD");
        VDxfWriteHandle(file, 5, rec.handle);
        VDxfWriteHandle(file, 330, blockRecTbl);
        VDxfWritePair(file, 100, "AcDbSymbolTableRecord");
        VDxfWritePair(file, 100, "AcDbBlockTableRecord");
        VDxfWritePair(file, 2, rec.name);
    }
    VDxfWritePair(file, 0, "ENDTAB");

    const DWORD dimTbl = ctx.Tables[3];
    VDxfWriteTableHead(file, "DIMSTYLE", dimTbl, 1, "AcDbDimStyleTable");
    VDxfWritePair(file, 0, "DIMSTYLE");
    // A DIMSTYLE entry carries its handle under group 105, where other table entries use 5.
    VDxfWriteHandle(file, 105, ctx.Tables[4]);
    VDxfWriteHandle(file, 330, dimTbl);
    VDxfWritePair(file, 100, "AcDbSymbolTableRecord");
    VDxfWritePair(file, 100, "AcDbDimStyleTableRecord");
    VDxfWritePair(file, 2, "ISO");
    VDxfWritePair(file, 70, "0");
    for (const auto& pair : kIsoDimStyle) WritePair(file, pair[0], pair[1]);
    VDxfWritePair(file, 0, "ENDTAB");

    // With 3 line types, 2 layers, 1 style, 4 blocks and 10 entities the total is 21: the tables
    // report at 1, 4 and 6, the blocks at 7 and the entities at 11 to 20.
    unsigned pos = 1;
    if (!step(&LTypeTbl, pos, LTypeTbl.Write(file) ? 1 : 0)) return 0;
    pos += static_cast<unsigned>(LTypeTbl.Count);
    if (!step(&LayerTbl, pos, LayerTbl.Write(file) ? 1 : 0)) return 0;
    pos += static_cast<unsigned>(LayerTbl.Count);
    // A failure is reported at once, but success only after the empty tables below, so a callback
    // that stops there does so with all tables written.
    if (!StyleTbl.Write(file)) {
        step(&StyleTbl, pos, 0);
        return 0;
    }
    // Tables[0] to Tables[4] went to APPID, BLOCK_RECORD and DIMSTYLE above; 5, 6 and 7 serve
    // these three in the order of the names.
    int k = 5;
    for (const char* name : {"UCS", "VIEW", "VPORT"}) {
        VDxfWriteTableHead(file, name, ctx.Tables[k++], 0);
        VDxfWritePair(file, 0, "ENDTAB");
    }
    if (!step(&StyleTbl, pos, 1)) return 0;
    pos += static_cast<unsigned>(StyleTbl.Count);
    VDxfWritePair(file, 0, "ENDSEC");

    if (!step(&BlockTbl, pos, BlockTbl.Write(file) ? 1 : 0)) return 0;
    pos += static_cast<unsigned>(BlockTbl.Count);

    VDxfWritePair(file, 0, "SECTION");
    VDxfWritePair(file, 2, "ENTITIES");
    for (VDxfRec* rec = TopData(); rec; rec = NextData(rec), ++pos)
        if (!step(rec, pos, rec->Write(file) ? 1 : 0)) return 0;
    VDxfWritePair(file, 0, "ENDSEC");

    VDxfWritePair(file, 0, "SECTION");
    VDxfWritePair(file, 2, "OBJECTS");
    WriteObjects(file);
    VDxfWritePair(file, 0, "ENDSEC");
    VDxfWritePair(file, 0, "EOF");
    return 1;
}
