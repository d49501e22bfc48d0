#include "VDxfObject.h"

#include "VDxfPair.h"

#include "CException.h"
#include "CFile.h"
#include "VSaveFile.h"

#include <exception>
#include <new>

namespace {

// The fixed values of the "ISO" dimension style, written as they stand.
const char* const kIsoDimStyle[][2] = {
    {"41", "2.500000000000"}, {"42", "0.6250000000000"}, {"43", "3.750000000000"},
    {"44", "1.250000000000"}, {"140", "2.500000000000"}, {"141", "2.500000000000"},
    {"143", "0.03937007874016"}, {"147", "0.6250000000000"}, {"73", "0"}, {"74", "0"},
    {"77", "1"}, {"78", "8"}, {"171", "3"}, {"172", "1"}, {"271", "2"}, {"272", "2"},
    {"274", "3"}, {"283", "0"}, {"284", "8"},
};

int VersionLevel(const CString& version)
{
    if (version == "AC1009") return 0;
    if (version == "AC1012") return 1;
    return 2;
}

} // namespace

int VDxfObject::Write(const CString& path, VDxfProgress progress) const
{
    try {
        VSaveFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) return 0;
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

int VDxfObject::WriteAll(CFile* file, VDxfProgress progress) const
{
    // Every position reported stays below the total: one step for the header, one per table
    // entry and block, one per entity.
    const unsigned total = 1u + static_cast<unsigned>(LTypeTbl.Count) + static_cast<unsigned>(LayerTbl.Count) +
                           static_cast<unsigned>(StyleTbl.Count) + static_cast<unsigned>(BlockTbl.Count) +
                           static_cast<unsigned>(Count);
    // Reports one step; false when the writing is to stop.
    auto step = [&](const VDxfRec* rec, unsigned pos, int ok) {
        const int answer = progress ? progress(rec, total, pos, ok) : 1;
        return ok == 1 && answer == 1;
    };
    auto take = [&]() { return NextHandle++; };

    if (!step(&Header, 0, Header.Write(file) ? 1 : 0)) return 0;

    WriteClasses(file, VersionLevel(Header.VersionText()));

    VDxfWritePair(file, 0, "SECTION");
    VDxfWritePair(file, 2, "TABLES");

    const DWORD appTbl = take();
    VDxfWriteTableHead(file, "APPID", appTbl, 1);
    VDxfWritePair(file, 0, "APPID");
    VDxfWriteHandle(file, 5, take());
    VDxfWriteHandle(file, 330, appTbl);
    VDxfWritePair(file, 100, "AcDbSymbolTableRecord");
    VDxfWritePair(file, 100, "AcDbRegAppTableRecord");
    VDxfWritePair(file, 2, "ACAD");
    VDxfWritePair(file, 70, "0");
    VDxfWritePair(file, 0, "ENDTAB");

    const DWORD blockRecTbl = take();
    VDxfWriteTableHead(file, "BLOCK_RECORD", blockRecTbl, 2);
    for (const char* name : {"*MODEL_SPACE", "*PAPER_SPACE"}) {
        VDxfWritePair(file, 0, "BLOCK_RECORD");
        VDxfWriteHandle(file, 5, take());
        VDxfWriteHandle(file, 330, blockRecTbl);
        VDxfWritePair(file, 100, "AcDbSymbolTableRecord");
        VDxfWritePair(file, 100, "AcDbBlockTableRecord");
        VDxfWritePair(file, 2, name);
    }
    VDxfWritePair(file, 0, "ENDTAB");

    const DWORD dimTbl = take();
    VDxfWriteTableHead(file, "DIMSTYLE", dimTbl, 1, "AcDbDimStyleTable");
    VDxfWritePair(file, 0, "DIMSTYLE");
    VDxfWriteHandle(file, 105, take());
    VDxfWriteHandle(file, 330, dimTbl);
    VDxfWritePair(file, 100, "AcDbSymbolTableRecord");
    VDxfWritePair(file, 100, "AcDbDimStyleTableRecord");
    VDxfWritePair(file, 2, "ISO");
    VDxfWritePair(file, 70, "0");
    for (const auto& pair : kIsoDimStyle) WritePair(file, pair[0], pair[1]);
    VDxfWritePair(file, 0, "ENDTAB");

    unsigned pos = 1;
    if (!step(&LTypeTbl, pos, LTypeTbl.Write(file) ? 1 : 0)) return 0;
    pos += static_cast<unsigned>(LTypeTbl.Count);
    if (!step(&LayerTbl, pos, LayerTbl.Write(file) ? 1 : 0)) return 0;
    pos += static_cast<unsigned>(LayerTbl.Count);
    if (!StyleTbl.Write(file)) {
        step(&StyleTbl, pos, 0);
        return 0;
    }
    for (const char* name : {"UCS", "VIEW", "VPORT"}) {
        VDxfWriteTableHead(file, name, take(), 0);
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
