#pragma once
// The DXF document: header, tables, blocks, the objects read from a file and, as its own list,
// the entities. Read takes a whole file in one pass; Write gives a complete DXF file.
// Neither raises: file errors and lack of memory come back as a result of 0.

#include "VDxfBlock.h"
#include "VDxfChangedValues.h"
#include "VDxfHeader.h"
#include "VDxfLeftOut.h"
#include "VDxfRec.h"
#include "VDxfTables.h"

#include "CString.h"

#include <functional>
#include <memory>
#include <vector>

class VBuffer;
class VDxfInsert;

// Called after each record read or written; any answer but 1 stops the work.
using VDxfProgress = int (*)(const VDxfRec* rec, unsigned total, unsigned pos, int ok);

// The keyword of an entity kind ("3DFACE"), or null for a kind that is no entity.
const char* VDxfKeywordOf(VDxfID kind);

class VDxfObject : public VDxfTbl {
public:
    VDxfObject();
    // A copy is a new empty document; the source is not read.
    VDxfObject(const VDxfObject& src);
    VDxfObject& operator=(const VDxfObject& src);
    ~VDxfObject() override;

    VDxfRec* Clone() const override;
    VDxfID GetID() const override { return VDXF_OBJECT; }

    // The document reads and writes whole files; the record forms stay callable beside them.
    using VDxfTbl::Read;
    using VDxfTbl::Write;

    // 1 on success, also when the callback stopped the reading; 0 when the file cannot be opened
    // or read, is empty, or is larger than 2 GiB, and when it is damaged: a binary DXF, a NUL
    // byte, a code line that is not a number, or a section cut off before its ENDSEC; then
    // ErrorLine and ErrorText say where and what. What was read stays in the document.
    int Read(const CString& path, VDxfProgress progress);
    int Read(CFile* file, VDxfProgress progress);
    // 1 when everything was written; 0 when the callback stopped it or the file failed. The path
    // form writes beside the target and replaces it only when the whole file is written.
    // Strict readers want every handle once: a record whose handle is 0, repeated, or one of the
    // fixed objects' gets a new one from NextHandle here and keeps it, so a second write gives
    // the same handles. Model and paper space take the block records 1F and 1B.
    int Write(const CString& path, VDxfProgress progress) const;
    int Write(CFile* file, VDxfProgress progress) const;

    // The fixed CLASSES section for version level 0 ("AC1009"), 1 ("AC1012") or 2 (any other).
    static void WriteClasses(CFile* file, int level);
    // The 47 fixed objects of the OBJECTS section, without its frame.
    static void WriteObjects(CFile* file);
    static void WritePair(CFile* file, const CString& code, const CString& value);

    VDxfHeader Header;
    VDxfLTypeTbl LTypeTbl;
    VDxfLayerTbl LayerTbl;
    VDxfStyleTbl StyleTbl;
    VDxfBlockTbl BlockTbl;
    VDxfTbl DicTbl;
    VDxfTbl GroupTbl;
    VDxfTbl ImageInfoTbl;
    // Writing takes the handles of its own tables from here, so it changes under a const Write.
    mutable DWORD NextHandle;

    // Where and why the last Read found the file damaged, for the message the import shows:
    // the line, counted from 1 (0 when the file as a whole is refused), and what was wrong.
    unsigned ErrorLine = 0;
    CString ErrorText;
    // The texts and names of the last Read that held characters the drawing cannot hold, each as
    // it was read, with the substitutes in their place; each once.
    VDxfChangedValues Substituted;
    // The entities of the ENTITIES section of the last Read of a kind no record reads, by keyword;
    // those of paper space under kVDxfPaperSpace.
    VDxfLeftOut Skipped;
    // The largest magnitude of a real of the last Read, where it reaches 10^16 (0 when none does):
    // a drawing made of it reaches no farther than its values take it, which a reader of the far
    // ones asks first.
    double LargestReal = 0.0;

private:
    VDxfTbl* GetTbl() const;
    void AddTbl(VDxfTbl* tbl);
    void DelTbl();
    int Parse(const char* buf, unsigned len, VDxfProgress progress);
    // Places a record of kind that read takes from the file where the document keeps it, opening
    // or closing the block or polyline it starts or ends; the insert whose attributes follow, or
    // null.
    VDxfInsert* TakeRecord(VDxfID kind, const std::function<bool(VDxfRec*)>& read);
    int Fail(const char* buf, unsigned len, unsigned at, const char* what);
    int WriteAll(CFile* file, VDxfProgress progress) const;
    // Gives every record to be written a handle of its own and fills the writer's context.
    void PlanHandles(struct VDxfWriteContext& ctx) const;

    std::unique_ptr<VBuffer> TblStack;
};
