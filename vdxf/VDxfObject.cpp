/*
 * Turns the text of a DXF file into a document in one forward pass. Read loads the rest of the
 * file into memory, refuses binary or damaged input, sets up the text decoding and hands the text
 * to Parse. Parse follows the sections and group 0 keywords, lets each record read itself, and
 * passes it to TakeRecord, which files it in a table, in the open block or polyline, or among the
 * entities. TblStack holds the open containers and is valid only during a parse. Damage is
 * reported through Fail, and what was read before it stays in the document.
 */
#include "VDxfObject.h"

#include "VDxfCodePage.h"
#include "VDxfDic.h"
#include "VDxfEllipse.h"
#include "VDxfFace.h"
#include "VDxfHatch.h"
#include "VDxfImage.h"
#include "VDxfInsert.h"
#include "VDxfLine.h"
#include "VDxfOcs.h"
#include "VDxfPair.h"
#include "VDxfPoly.h"
#include "VDxfSpline.h"
#include "VDxfText.h"
#include "VDxfXLine.h"

#include "CException.h"
#include "CFile.h"
#include "VBuffer.h"
#include "VDxfSubstitute.h"
#include "VSysError.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>

namespace {

// The section a group 0 keyword stands in decides what it may start.
enum class Section { None, Header, Classes, Tables, Blocks, Entities, Objects, Other };

struct Keyword {
    const char* text;
    VDxfID kind;
};

// Entity keywords: records of these kinds belong to BLOCKS and ENTITIES.
const Keyword kEntities[] = {
    {"LINE", VDXF_LINE},         {"TEXT", VDXF_TEXT},     {"ARC", VDXF_ARC},
    {"CIRCLE", VDXF_CIRCLE},     {"POINT", VDXF_POINT},   {"LWPOLYLINE", VDXF_LWPOLYLINE},
    {"POLYLINE", VDXF_POLYLINE}, {"VERTEX", VDXF_VERTEX}, {"INSERT", VDXF_INSERT},
    {"MTEXT", VDXF_MTEXT},       {"HATCH", VDXF_HATCH},   {"DIMENSION", VDXF_DIMENSION},
    {"ELLIPSE", VDXF_ELLIPSE},   {"SOLID", VDXF_SOLID},   {"SPLINE", VDXF_SPLINE},
    {"LEADER", VDXF_LEADER},     {"IMAGE", VDXF_IMAGE},   {"3DFACE", VDXF_3DFACE},
    {"XLINE", VDXF_XLINE},       {"RAY", VDXF_RAY},       {"ATTDEF", VDXF_ATTDEF},
    {"ATTRIB", VDXF_ATTRIB},
};
const Keyword kEntries[] = {{"LTYPE", VDXF_LTYPE}, {"LAYER", VDXF_LAYER}, {"STYLE", VDXF_STYLE}};
const Keyword kObjects[] = {{"DICTIONARY", VDXF_DICTIONARY}, {"GROUP", VDXF_GROUP}, {"IMAGEDEF", VDXF_IMAGEDEF}};
const Keyword kBlockMarks[] = {{"BLOCK", VDXF_BLOCK}, {"ENDBLK", VDXF_ENDBLK}};
const Keyword kSeqEnd[] = {{"SEQEND", VDXF_SEQEND}};

// VDXF_REC doubles as "not found", so no table may list it as a kind.
template <size_t N> VDxfID Find(const Keyword (&table)[N], const VDxfSpan& kw)
{
    for (const Keyword& k : table)
        if (kw.Equals(k.text)) return k.kind;
    return VDXF_REC;
}

// The kind a group 0 keyword starts in a section; 0 for a keyword the section does not take.
// Outside any section the records of every kind are taken, as a bare list of records reads.
VDxfID KindOf(const VDxfSpan& kw, Section sec)
{
    // The same word can count in one section and not in another: LAYER gives VDXF_LAYER in TABLES
    // but VDXF_REC in ENTITIES. HEADER, CLASSES and unknown sections match none of the tests and
    // take no keyword.
    const bool none = sec == Section::None;
    VDxfID id = VDXF_REC;
    if (sec == Section::Entities || sec == Section::Blocks || none) {
        if ((id = Find(kEntities, kw)) != VDXF_REC) return id;
        if ((id = Find(kSeqEnd, kw)) != VDXF_REC) return id;
    }
    if (sec == Section::Blocks || none)
        if ((id = Find(kBlockMarks, kw)) != VDXF_REC) return id;
    if (sec == Section::Tables || none)
        if ((id = Find(kEntries, kw)) != VDXF_REC) return id;
    if (sec == Section::Objects || none)
        if ((id = Find(kObjects, kw)) != VDXF_REC) return id;
    return VDXF_REC;
}

Section SectionOf(const VDxfSpan& name)
{
    if (name.Equals("HEADER")) return Section::Header;
    if (name.Equals("CLASSES")) return Section::Classes;
    if (name.Equals("TABLES")) return Section::Tables;
    if (name.Equals("BLOCKS")) return Section::Blocks;
    if (name.Equals("ENTITIES")) return Section::Entities;
    if (name.Equals("OBJECTS")) return Section::Objects;
    // An unknown name must not give None, because None accepts records of every kind while Other
    // accepts none.
    return Section::Other;
}

} // namespace

const char* VDxfKeywordOf(VDxfID kind)
{
    for (const Keyword& k : kEntities)
        if (k.kind == kind) return k.text;
    return nullptr;
}

namespace {

// A kind added to the keyword tables needs a case here as well. Without one TakeRecord gets null
// and drops the entity, and it is not counted in Skipped either.
std::unique_ptr<VDxfRec> NewRecord(VDxfID kind)
{
    switch (kind) {
    case VDXF_LTYPE: return std::make_unique<VDxfLType>();
    case VDXF_LAYER: return std::make_unique<VDxfLayer>();
    case VDXF_STYLE: return std::make_unique<VDxfStyle>();
    case VDXF_DICTIONARY: return std::make_unique<VDxfDic>();
    case VDXF_GROUP: return std::make_unique<VDxfGroup>();
    case VDXF_IMAGEDEF: return std::make_unique<VDxfImageInfo>();
    case VDXF_BLOCK: return std::make_unique<VDxfBlock>();
    case VDXF_ARC: return std::make_unique<VDxfArc>();
    case VDXF_CIRCLE: return std::make_unique<VDxfCircle>();
    case VDXF_DIMENSION: return std::make_unique<VDxfDim>();
    case VDXF_ELLIPSE: return std::make_unique<VDxfEllipse>();
    case VDXF_HATCH: return std::make_unique<VDxfHatch>();
    case VDXF_IMAGE: return std::make_unique<VDxfImage>();
    case VDXF_INSERT: return std::make_unique<VDxfInsert>();
    case VDXF_LEADER: return std::make_unique<VDxfLeader>();
    case VDXF_LINE: return std::make_unique<VDxfLine>();
    case VDXF_LWPOLYLINE: return std::make_unique<VDxfLWPoly>();
    case VDXF_MTEXT: return std::make_unique<VDxfMText>();
    case VDXF_POINT: return std::make_unique<VDxfPoint>();
    case VDXF_VERTEX: return std::make_unique<VDxfVertex>();
    case VDXF_POLYLINE: return std::make_unique<VDxfPoly>();
    case VDXF_SOLID: return std::make_unique<VDxfSolid>();
    case VDXF_SPLINE: return std::make_unique<VDxfSpline>();
    case VDXF_TEXT: return std::make_unique<VDxfText>();
    case VDXF_3DFACE: return std::make_unique<VDxf3DFace>();
    case VDXF_XLINE: return std::make_unique<VDxfXLine>();
    case VDXF_RAY: return std::make_unique<VDxfRay>();
    case VDXF_ATTDEF: return std::make_unique<VDxfAttDef>();
    case VDXF_ATTRIB: return std::make_unique<VDxfAttrib>();
    default: return nullptr;
    }
}

const char kBadCode[] =
    "グループコードが不正です (数値でないか、大きすぎます)。コードと値の行の対応が崩れています (行の欠落や破損)。";

// A 2D polyline keeps its vertices in its object plane; the drawing wants them in the world.
void VertexToWorld(VDxfTbl* target, VDxfRec* rec)
{
    if (target->GetID() != VDXF_POLYLINE || rec->GetID() != VDXF_VERTEX) return;
    const auto* poly = static_cast<const VDxfPoly*>(target);
    // Flags 8, 16 and 64 mark 3D polylines, polygon meshes and polyface meshes, whose vertices are
    // already in world coordinates.
    if (poly->Flags & (8 | 16 | 64)) return;
    VDxfOcs ocs;
    ocs.Nx = poly->ExtrusionX;
    ocs.Ny = poly->ExtrusionY;
    ocs.Nz = poly->ExtrusionZ;
    if (ocs.IsWorld()) return;
    auto* v = static_cast<VDxfVertex*>(rec);
    // The height of a 2D polyline is its elevation, not the vertex's own Z. ToWorld changes z in
    // place, and the result replaces what the vertex had.
    double z = poly->ElevationZ;
    ocs.ToWorld(v->X, v->Y, z);
    v->Z = z;
    // The sign of a bulge gives its turning direction, which a mirrored plane reverses: a half
    // circle of bulge 1 becomes -1.
    if (ocs.Mirrors()) v->Bulge = -v->Bulge;
}

// The table a record of this kind joins; null: the block or polyline open, else the entities.
VDxfTbl* TableOf(VDxfObject& doc, VDxfID kind)
{
    switch (kind) {
    case VDXF_LTYPE: return &doc.LTypeTbl;
    case VDXF_LAYER: return &doc.LayerTbl;
    case VDXF_STYLE: return &doc.StyleTbl;
    case VDXF_DICTIONARY: return &doc.DicTbl;
    case VDXF_GROUP: return &doc.GroupTbl;
    case VDXF_IMAGEDEF: return &doc.ImageInfoTbl;
    case VDXF_BLOCK: return &doc.BlockTbl;
    default: return nullptr;
    }
}

} // namespace

VDxfObject::VDxfObject() : NextHandle(128), TblStack(std::make_unique<VBuffer>()) {}

VDxfObject::VDxfObject(const VDxfObject&) : VDxfObject() {}

// Assignment copies nothing; the target keeps its own contents.
VDxfObject& VDxfObject::operator=(const VDxfObject&) { return *this; }

VDxfObject::~VDxfObject() = default;

// Gives an empty document, as the copy constructor does, or null when memory runs out.
VDxfRec* VDxfObject::Clone() const
{
    try {
        return new VDxfObject();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The innermost open container. With none open it is the document itself, whose own list holds the
// entities; the cast is needed because this method is const.
VDxfTbl* VDxfObject::GetTbl() const
{
    const int n = TblStack->GetNum();
    if (n == 0) return const_cast<VDxfObject*>(this);
    return reinterpret_cast<VDxfTbl*>(static_cast<intptr_t>(TblStack->Get(n - 1)));
}

void VDxfObject::AddTbl(VDxfTbl* tbl)
{
    // The stack stores bare addresses as integers and owns nothing. A failed push is raised as
    // bad_alloc, which Parse turns into a result of 0 with ENOMEM.
    if (!TblStack->Add(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(tbl)))) throw std::bad_alloc();
}

void VDxfObject::DelTbl()
{
    const int n = TblStack->GetNum();
    if (n > 0) TblStack->Del(n - 1);
}

int VDxfObject::Read(const CString& path, VDxfProgress progress)
{
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 0;
        const int result = Read(&file, progress);
        // Abort closes the file without raising, so trouble on closing cannot spoil a finished
        // read.
        file.Abort();
        return result;
    } catch (const CException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

namespace {

// A read frees tens of megabytes of records at once when its document goes; handed back to the
// system, the next read of the same file pays every page again (ten times the parse for a file
// whose last allocation happens to sit at the heap's top). The reader asks the allocator to keep
// a few times the largest file it read, and to take buffers up to the size its own adaptive rule
// stops at from the heap, so that what it keeps serves the next read.
void KeepMemoryFor(ULONGLONG fileBytes)
{
#if defined(__GLIBC__)
    static std::mutex lock;
    static ULONGLONG kept = 0;
    constexpr ULONGLONG kMmapFrom = 32ull << 20; // the allocator's own adaptive limit
    constexpr ULONGLONG kKeepAtMost = 1ull << 30;
    // Four times the file size, held between 64 MiB and 1 GiB: a 5 MiB file asks for 64 MiB, a 100
    // MiB file for 400 MiB, a 300 MiB file for 1 GiB. The upper bound also keeps the value within
    // the int that mallopt takes.
    const ULONGLONG want = std::min(kKeepAtMost, std::max<ULONGLONG>(64ull << 20, fileBytes * 4));
    std::lock_guard<std::mutex> guard(lock);
    // The settings hold for the whole process, so they are only ever raised; a small file read
    // after a large one changes nothing.
    if (want <= kept) return;
    // Setting either threshold switches off glibc's own adjustment of the mmap limit, so that
    // limit is fixed here too, once, while kept is still 0.
    if (!kept) mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMmapFrom));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(want));
    kept = want;
#else
    (void)fileBytes;
#endif
}

} // namespace

int VDxfObject::Read(CFile* file, VDxfProgress progress)
{
    if (!file) return 0;
    try {
        const ULONGLONG length = file->GetLength();
        const ULONGLONG at = file->GetPosition();
        // Reading starts at the file's current position. A position beyond the end counts as
        // nothing to read instead of wrapping round to a huge size.
        const ULONGLONG size = length > at ? length - at : 0;
        if (size == 0) return 0;
        if (size > VDXF_MAX_FILE_BYTES) {
            SetLastError(EFBIG);
            return 0;
        }
        KeepMemoryFor(size);
        // Two bytes more than the file, for the NULs put behind whatever was actually read. The
        // nothrow form lets a lack of memory be reported as ENOMEM here.
        std::unique_ptr<char[]> buf(new (std::nothrow) char[size + 2]);
        if (!buf) {
            SetLastError(ENOMEM);
            return 0;
        }
        UINT got = file->Read(buf.get(), static_cast<UINT>(size));
        if (got == 0) return 0;
        buf[got] = '\0';
        buf[got + 1] = '\0';
        ErrorLine = 0;
        ErrorText.Empty();
        const char* text = buf.get();
        static const char kBinary[] = "AutoCAD Binary DXF";
        if (got >= sizeof kBinary - 1 && std::memcmp(text, kBinary, sizeof kBinary - 1) == 0) {
            ErrorText = "バイナリ形式の DXF ファイルは読めません。テキスト形式 (ASCII) の DXF で保存し直してください。";
            return 0;
        }
        // Left in place, the byte order mark would stand before the first group code and keep it
        // from being read as a number. It holds no line break, so line numbers are not affected.
        if (got >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
            text += 3;
            got -= 3;
        }
        // Old programs end a file with Ctrl-Z or NUL padding; a NUL inside the text means damage.
        if (const void* nul = std::memchr(text, 0, got)) {
            // From the first NUL on, only padding may follow. "EOF", a line break and two NULs are
            // cut at the first NUL, while a NUL with LINE somewhere behind it fails at the NUL's
            // own line.
            const UINT at = static_cast<UINT>(static_cast<const char*>(nul) - text);
            for (UINT i = at; i < got; ++i) {
                const char c = text[i];
                if (c != '\0' && c != '\x1A' && c != '\r' && c != '\n' && c != ' ' && c != '\t')
                    return Fail(text, got, at, "NUL バイトがあります。ファイルが壊れています。");
            }
            got = at;
        }
        while (got > 0 && text[got - 1] == '\x1A') --got;
        bool guessedUtf8 = false;
        // The scope refers to the decoder, so it is declared after it and ends before it. Both
        // must last until Parse is done, since records decode their texts while they are read.
        const VDxfTextDecoder decoder(VDxfFileCodeSet(text, got, &guessedUtf8));
        const VDxfDecodeScope scope(&decoder);
        VDxfSubstituteLog log;
        log.SetSource(text, got);
        // The result is dropped on purpose: this clears what earlier work left, so that the call
        // after Parse reports this read alone.
        VDxfTakeLargestReal();
        log.SetReadAsUtf8(guessedUtf8);
        const int result = Parse(text, got, progress);
        LargestReal = VDxfTakeLargestReal();
        Substituted = log.Take();
        return result;
    } catch (const CException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        SetLastError(ENOMEM);
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int VDxfObject::Fail(const char* buf, unsigned len, unsigned at, const char* what)
{
    // The offset is turned into a line number only here, when something failed. The 0 returned
    // lets callers hand it on directly as their own result.
    ErrorLine = VDxfLineNumber(buf, len, at);
    ErrorText = what;
    return 0;
}

VDxfInsert* VDxfObject::TakeRecord(VDxfID kind, const std::function<bool(VDxfRec*)>& read)
{
    switch (kind) {
    case VDXF_ENDBLK:
        // An end mark closes the innermost container only if that is of its own kind; a stray one
        // changes nothing. Neither mark becomes a record.
        if (GetTbl()->GetID() == VDXF_BLOCK) DelTbl();
        return nullptr;
    case VDXF_SEQEND:
        if (GetTbl()->GetID() == VDXF_POLYLINE) DelTbl();
        return nullptr;
    default: break;
    }
    // Blocks do not nest and neither do polylines: one that opens while another is open means
    // the other's end is missing, and the new one takes its place.
    if (kind == VDXF_BLOCK) TblStack->Clear();
    // A polyline inside a block is pushed on top of it, so the stack is at most two deep. Only
    // another polyline on top is closed here; the block below stays open.
    if (kind == VDXF_POLYLINE && GetTbl()->GetID() == VDXF_POLYLINE) DelTbl();
    std::unique_ptr<VDxfRec> rec = NewRecord(kind);
    // A record that fails to read is freed here and joins no table. One whose callback asked to
    // stop has been read in full and is still added.
    if (!rec || !read(rec.get())) return nullptr;
    VDxfTbl* target = TableOf(*this, kind);
    // The target is fixed before the new record is pushed, so a polyline joins the block or the
    // entities around it and not itself.
    if (!target) target = GetTbl();
    VDxfRec* raw = rec.release();
    VertexToWorld(target, raw);
    target->AddData(raw);
    // The record is pushed only after it has joined its table, because the stack merely points to
    // it. Entities that follow now go into it.
    if (kind == VDXF_BLOCK || kind == VDXF_POLYLINE) AddTbl(static_cast<VDxfTbl*>(raw));
    // An insert that announces attributes goes back to Parse, which then sends the ATTRIB records
    // to it instead of to the open container.
    if (kind == VDXF_INSERT && static_cast<VDxfInsert*>(raw)->AttribsFollow) return static_cast<VDxfInsert*>(raw);
    return nullptr;
}

int VDxfObject::Parse(const char* buf, unsigned len, VDxfProgress progress)
{
    TblStack->Clear();
    Skipped = VDxfLeftOut();
    unsigned pos = 0;
    // Two separate reasons to stop: result turns 0 on damage or lack of memory, answer takes what
    // the callback said. A stop by the callback leaves result at 1.
    int result = 1;
    int answer = 1;
    Section sec = Section::None;
    enum class Await { Nothing, SectionName, TableName } await = Await::Nothing;
    // A record stops after the code line of the next group 0; its keyword is the line at pos.
    bool atKeyword = false;
    // The insert whose attributes are being read, up to their SEQEND.
    VDxfInsert* attribsOf = nullptr;

    // Reads rec from pos and reports it; false when the record failed.
    auto readRecord = [&](VDxfRec* rec) {
        const unsigned start = pos;
        // Clears a mark left from before, so that NotFinite below speaks of this record alone.
        VDxfTakeNotFinite();
        const unsigned end = rec->Read(buf, len, pos);
        rec->NotFinite = VDxfTakeNotFinite();
        if (end == 0) {
            // A failed record is reported with position 0 and ok 0, before the reason is worked
            // out. The callback's answer no longer matters then, because result becomes 0.
            if (progress) answer = progress(rec, len, 0, 0);
            unsigned at = 0;
            CString reason;
            // A reason noted by the record itself is the most exact one. Failing that, the pairs
            // are walked again from the record's start to find the bad code line; if the walk
            // meets none, the start is blamed.
            if (VDxfTakeReadFailure(&at, &reason)) {
                result = Fail(buf, len, at, reason.GetString());
                return false;
            }
            VDxfPairReader r(buf, len, start);
            while (r.Next()) {}
            result = Fail(buf, len, r.Failed() ? r.FailPos() : start, kBadCode);
            return false;
        }
        pos = end;
        atKeyword = pos < len;
        if (progress) answer = progress(rec, len, pos, 1);
        return true;
    };
    // An entity of a kind no record reads, passed over pair by pair: its keyword, and whether it
    // said it belongs to paper space.
    bool skipping = false, skippedPaper = false;
    VDxfSpan skippedKind;
    const auto endSkipping = [&]() {
        // Counted when the entity ends and not when it begins, because the code 67 that tells
        // paper space comes among its later pairs.
        if (skipping) Skipped.Add(skippedPaper ? CString(kVDxfPaperSpace) : skippedKind.ToString());
        skipping = false;
    };
    auto endContainers = [&]() {
        TblStack->Clear();
        attribsOf = nullptr;
    };

    bool inSection = false;
    bool ended = false;
    unsigned lastLine = 0;
    try {
        while (result == 1 && answer == 1 && pos < len) {
            int code = 0;
            VDxfSpan value;
            // After a LINE followed by an ARC, pos stands on the line "ARC", its code line "0"
            // being used up already. Taking two lines here would put codes and values out of step
            // for the rest of the file.
            if (atKeyword) {
                atKeyword = false;
                value = VDxfTakeLine(buf, len, pos);
            } else {
                lastLine = pos;
                const VDxfSpan codeLine = VDxfTakeLine(buf, len, pos).Trimmed();
                value = VDxfTakeLine(buf, len, pos);
                // Both lines are consumed by now, so a blank code line is passed over together
                // with its value and the pairing holds.
                if (codeLine.len == 0) continue;
                code = VDxfCodeNumber(codeLine);
                if (code == VDXF_BAD_CODE) {
                    result = Fail(buf, len, lastLine, kBadCode);
                    break;
                }
            }
            const VDxfSpan word = value.Trimmed();

            // Only the first code 2 after SECTION or TABLE is the name. The wait is cleared before
            // anything is read, so later code 2 pairs are not taken for one.
            if (code == 2 && await != Await::Nothing) {
                const Await what = await;
                await = Await::Nothing;
                if (what == Await::SectionName) {
                    sec = SectionOf(word);
                    // The readRecord result can be ignored here and for the tables below: a
                    // failure has set result to 0, which ends the loop.
                    if (sec == Section::Header) readRecord(&Header);
                } else if (word.Equals("LTYPE")) {
                    readRecord(&LTypeTbl);
                } else if (word.Equals("LAYER")) {
                    readRecord(&LayerTbl);
                } else if (word.Equals("STYLE")) {
                    readRecord(&StyleTbl);
                }
                continue;
            }
            if (code != 0) {
                // Only an entity being passed over needs its pairs looked at. Those of known kinds
                // are read by their records and do not come through here.
                if (skipping && code == 67) skippedPaper = VDxfParseInt(value) == 1;
                continue;
            }
            // A new group 0 ends both a wait for a name that did not come and the entity being
            // passed over.
            await = Await::Nothing;
            endSkipping();

            if (word.Equals("SECTION") || word.Equals("ENDSEC")) {
                // SECTION resets as much as ENDSEC does, so a missing ENDSEC leaves no block,
                // polyline or insert open in the next section.
                endContainers();
                sec = Section::None;
                inSection = word.Equals("SECTION");
                if (inSection) await = Await::SectionName;
                continue;
            }
            if (word.Equals("EOF")) {
                // EOF ends the reading wherever it stands, even inside a section, and the check
                // for a cut-off file is then left out.
                ended = true;
                break;
            }
            if (word.Equals("TABLE") && (sec == Section::Tables || sec == Section::None)) {
                await = Await::TableName;
                continue;
            }

            const VDxfID kind = KindOf(word, sec);
            // This SEQEND closes the insert's attributes. It is taken here because TakeRecord
            // would use it to end an open polyline.
            if (kind == VDXF_SEQEND && attribsOf) {
                attribsOf = nullptr;
                continue;
            }
            if (kind == VDXF_ATTRIB && attribsOf) {
                auto attrib = std::make_unique<VDxfAttrib>();
                if (!readRecord(attrib.get())) break;
                attribsOf->Attribs.AddData(attrib.release());
                continue;
            }
            if (kind == VDXF_REC) {
                // Unknown keywords are counted in ENTITIES only; in other sections their pairs go
                // by without a trace.
                if (sec == Section::Entities && word.len > 0) {
                    skipping = true;
                    skippedPaper = false;
                    skippedKind = word;
                }
                continue;
            }
            // Whatever record comes next replaces attribsOf, so an insert whose SEQEND is missing
            // stops collecting attributes at the next record that is not an ATTRIB.
            attribsOf = TakeRecord(kind, readRecord);
        }
    } catch (const std::bad_alloc&) {
        SetLastError(ENOMEM);
        result = 0;
    }
    // An entity passed over at the very end of the text has no group 0 behind it to count it, so
    // it is counted here.
    endSkipping();
    // Drops the pointers to records, so that none outlives the parse, whichever way the loop
    // ended.
    TblStack->Clear();
    // A section without its ENDSEC lost what followed: the file was cut off.
    if (result == 1 && answer == 1 && !ended && inSection)
        result = Fail(buf, len, len, "セクションの途中でファイルが終わっています。ファイルが途中で切れています。");
    return result;
}
