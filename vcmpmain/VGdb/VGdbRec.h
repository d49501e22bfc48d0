#pragma once
// The base of every record of a drawing page's tree: name, flags, layer, type and matrix numbers,
// a link, named user data stored with the drawing, named temporary pointers that are not, the
// packs the record belongs to, a cached box, and the change protocol through which every change
// becomes undoable.

#include "CString.h"
#include "VCUserDataName.h"
#include "VGdbRect.h"
#include "VListRec.h"
#include "VSlabPool.h"
#include "VTypes.h"
#include "VUndo.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class CFile;
class VMemSpan;
class VMemSpanOut;
class VCCdb;
class VCGrp;
class VCMat;
class VCPack;
class VGdbTbl;

// The record ids that GetID gives and that tables and lists write before each child.
enum VGDBID : int {
    VGDBID_REC = 0,
    VGDBID_CDB = 1,
    VGDBID_PACK = 2,
    VGDBID_MAT = 3,
    VGDBID_GRP = 4,
    VGDBID_BLK = 5,
    VGDBID_PARTS = 6,
    VGDBID_PARTSELM = 7,
    VGDBID_ELM = 8,
    VGDBID_OLE = 9,
    VGDBID_IMAGE = 10,
    VGDBID_MEMO = 11,
};

// The change codes: every undoable field of every record class has one.
enum VGDBCHG : WORD {
    VGDBCHG_NAME = 1,
    VGDBCHG_FLAG = 2,
    VGDBCHG_LAYER = 3,
    VGDBCHG_TYPE = 4,
    VGDBCHG_LINK = 5,
    VGDBCHG_USERDATA = 6,
    VGDBCHG_PACKSLOT = 7,
    VGDBCHG_MATRIX = 8,
    VGDBCHG_MATUNIT = 9,
    VGDBCHG_MATRIXUNIT = 11,
    VGDBCHG_SHAPE = 12,
    VGDBCHG_ELMATTR = 13,
    VGDBCHG_ELMFACE = 14,
    VGDBCHG_IMAGEBITMAP = 15,
    VGDBCHG_IMAGEAREA = 16,
    VGDBCHG_IMAGEPRM = 17,
    VGDBCHG_MATNO = 18,
    VGDBCHG_MATSLOT = 19,
    VGDBCHG_PACKID = 20,
};

// Flag bits 20 to 25 are run-time state and never stored.
constexpr DWORD VGDB_FLAG_STOREMASK = 0xFC0FFFFF;

// Passed through every Read and Write; the records of the database never call it.
class VGdbRec;
using VGdbRecFunc = int (*)(const VGdbRec*, int);

// One named block of user data. Blocks of up to 8 bytes (a point number, a height) are kept in
// the entry itself, in the room of the pointer a larger block takes: a drawing's records carry
// millions of them.
class VCUserData {
public:
    VCUserDataName name;
    DWORD size = 0;

    VCUserData() = default;
    VCUserData(VCUserData&& other) noexcept;
    VCUserData& operator=(VCUserData&& other) noexcept;
    VCUserData(const VCUserData&) = delete;
    VCUserData& operator=(const VCUserData&) = delete;
    ~VCUserData() { Free(); }

    // The bytes; null when the entry was given none.
    const BYTE* Bytes() const { return OnHeap() ? m_b.heap : Small() ? m_b.small : nullptr; }
    BYTE* Bytes() { return OnHeap() ? m_b.heap : Small() ? m_b.small : nullptr; }
    // n bytes copied from bytes, or zeros when bytes is null; none for n 0.
    void Assign(const void* bytes, DWORD n);
    // Takes over bytes, which must come from new[].
    void Take(BYTE* bytes, DWORD n);

private:
    friend class VGdbUserDataList;
    bool Small() const { return size > 0 && size <= sizeof m_b.small; }
    void Free();
    // Ownership follows this flag, not the size, which callers may set. It is the top bit of the
    // name's word, so that an entry is two words.
    bool OnHeap() const { return (name.m_v & VCUserDataName::kFlag) != 0; }
    void SetOnHeap(bool on) { name.m_v = on ? (name.m_v | VCUserDataName::kFlag) : (name.m_v & VCUserDataName::kId); }

    union Block {
        BYTE* heap;
        BYTE small[8];
    } m_b{};
};

// One named pointer; the entry does not own what it points to.
class VCTempData {
public:
    CString name;
    void* ptr = nullptr;
};

// The ids of the packs a record belongs to; the record's own operations never enter one twice.
class VCPackId {
public:
    std::vector<std::int32_t> ids;
};

// The value of change code 6: the entry of that name to put in place (null removes it).
struct VGdbUserDataChg {
    CString name;
    VCUserData* entry = nullptr;
    // Where a removed entry stood, so that putting it back restores the list's order (and with it
    // the record's stored bytes); -1 appends.
    int at = -1;
};

// The value of change code 20: direction 1 adds the pack id, 0 removes it.
struct VGdbPackIdChg {
    std::int32_t id = -1;
    BYTE dir = 0;
    // Set when adding the id created the record's id list, so that taking it back removes the list.
    BYTE made = 0;
};

// The process-wide switch that lets records write their pack ids (1 at start).
int VCSetPackWriteOK(int on);
int VCIsPackWriteOK();

// Frees a change value that the history lets go, by change code; the pointer is set to null.
// Unknown codes leave it alone.
void VGdbDelUndoValue(WORD code, void** value);

class VGdbRec;

// What a record class keeps for a few of its records only (an element's face): held in the
// record's rare part, so that the many records without one carry no room for it.
class VGdbRecSide {
public:
    virtual ~VGdbRecSide() = default;
};

// The undo base with the record's flag word: the word sits in the room the no-record flag leaves
// beside it, so that a record's fixed part fits the next smaller allocation size.
class VGdbRecHead : public VUndoRec {
protected:
    VGdbRecHead() = default;
    ~VGdbRecHead() override = default;

private:
    friend class VGdbRec;
    DWORD m_flags = 0;
};

// Records come from the slab pools: a drawing holds millions of them.
class VGdbRec : public VListRec, public VGdbRecHead, public VSlabObject {
public:
    VGdbRec();
    VGdbRec(const VGdbRec&) = delete;
    VGdbRec& operator=(const VGdbRec&) = delete;
    ~VGdbRec() override;

    // A new detached, childless record of the same class with this record's own data.
    virtual VGdbRec* Clone() const;
    // Deletes the record through its parent, undoably when a job is open.
    virtual int DelData();
    virtual int ChgParent(VGdbTbl* target, VGdbRec* before);
    virtual VCCdb* GetCdb() const;
    virtual VCGrp* GetGrp() const;
    virtual VCMat* GetMat() const;
    virtual int GetParentNum() const;
    // -1: the direct parent; n >= 0: the ancestor at depth n from the outermost.
    virtual VGdbTbl* GetParent(int n = -1) const;
    virtual int GetPackNum() const;
    virtual VCPack* GetPack(int i) const;
    virtual void ClearPack();
    virtual VUndo* GetUndo() const;
    virtual void SetUndo(VUndo* undo, int deep);
    // The box, computed on first asking and cached until something resets it.
    virtual VGdbRect GetRect() const;
    // The box the record holds itself, where it is known and narrow, without GetRect's virtual
    // call and copy: what GetRect gives for every kind but a pack, whose box is taken afresh each
    // time, and a memo, which holds none. False: ask GetRect.
    bool HeldBox(VGdbRect* box) const { return m_d.box.Get(box); }
    virtual void InitRect(int up);
    virtual int Read(CFile* f, VGdbRecFunc func);
    // The same record from bytes in memory, for a table that decodes its children from its
    // read-ahead block in one pass. 0 where they do not hold it whole, or for a class read from
    // files only: the table then reads it from the file, whose answer stands.
    virtual int ReadSpan(VMemSpan* s);
    virtual int Write(CFile* f, VGdbRecFunc func) const;
    // The same record into the room of the write-behind block a table writes its children to:
    // 0 where it does not fit, or for a class written to files only, and then it goes to the file.
    virtual int WriteSpan(VMemSpanOut* s) const;
    virtual VGDBID GetID() const;
    virtual void InitDefCopy(VGdbRec* target) const;
    virtual int _DelData();

    int IsOKRec() const override;
    // 1 while the record itself is not deleted, whatever the records above it are: a walk that
    // has found the parent live asks this of each child.
    int IsOwnOKRec() const { return OwnOK(); }
    // A history marks an addition undone, or a deletion done, by this alone: it counts as a
    // change of the record.
    void SetNoRec(int on) override;
    void Undo() override {}
    void Redo() override {}
    void* ChgUndoPtr(WORD code, void* value) override;

    // ---- numbers and texts
    // By value: the record keeps a short name in a word, not as a string object.
    CString GetName() const;
    // The name's bytes without a copy, valid while the name is neither changed nor destroyed: a
    // drawing asks a million point names in a paint.
    std::string_view NameView() const;
    int SetName(const CString& name);
    DWORD GetFlag(int up = 0) const;
    int IsFlagOk(DWORD bits, int up = 0) const;
    int SetFlag(DWORD bits, int mode);
    const std::int32_t& LayerNo() const;
    const std::int32_t& TypeNo() const;
    const std::int32_t& MatNo() const;
    int SetLayerNo(int no);
    int DelLayerNo();
    int SetTypeNo(int no);
    int DelTypeNo();
    int SetMatNo(int no);
    int DelMatNo();
    int IsLayerNoOk() const;
    int IsTypeNoOk() const;
    int IsMatNoOk() const;
    int GetLayerNo(int outer = 0) const;
    int GetTypeNo(int outer = 0) const;
    const CString& GetLink() const;
    int SetLink(const CString& link);
    int DelLink();
    // Opens the link after the user confirms, for web and mail addresses and existing
    // documents only; 1 when it was handed to the desktop.
    int DoLink() const;

    // ---- user data
    int SetUserData(const CString& name, const void* bytes, DWORD size);
    // Room for count entries in all, for a record still being built (in no list and known to no
    // history) that is about to be given them: short lists grow one entry at a time otherwise.
    void ReserveUserData(int count);
    // The same for a name whose number the caller keeps, as code that sets one name on a million
    // records does.
    int SetUserDataKey(const VCUserDataName& name, const void* bytes, DWORD size);
    // The same for a name the record is known not to hold: a record still being built appends the
    // entry without looking for the name, so that the heights of a million points take one pass.
    // Any other record takes it as SetUserDataKey does.
    int AppendUserDataKey(const VCUserDataName& name, const void* bytes, DWORD size);
    // The entry takes over bytes, which must come from new[].
    int SetUserDataPtr(const CString& name, BYTE* bytes, DWORD size);
    int DelUserData(const CString& name);
    int DelUserDataPtr(int index);
    int IsUserData(const CString& name) const;
    int GetUserData(const CString& name, void* dest, DWORD* size) const;
    const BYTE* GetUserDataPtr(const CString& name) const;
    const BYTE* GetUserDataPtr(int index) const;
    DWORD GetUserDataSize(const CString& name) const;
    DWORD GetUserDataSize(int index) const;
    int GetUserDataNum() const;
    const CString* GetUserDataName(int index) const;

    // ---- temporary data (never stored, never undone, never owned)
    void SetTempData(const CString& name, void* ptr);
    int IsTempData(const CString& name) const;
    void* GetTempDataPtr(const CString& name) const;
    int DelTempData(const CString& name);

protected:
    friend class VCPack;
    friend class VCCdb;
    friend class VGdbTbl;
    friend class VGdbUndo;

    // Runs one change through the history when a job is open, else applies it at once; value is
    // a heap block of the code's kind and is owned from here on. A change the history refuses
    // inside an open job is applied without undo.
    int _Chg(WORD code, void* value, int drawKind);
    template <typename T, typename... A> int _ChgNew(WORD code, int drawKind, A&&... args)
    {
        // With no job open nothing keeps the value, so a field the record swaps in place is
        // exchanged through one on the stack: building a figure sets millions of fields.
        if (_ChgInPlaceOK(code)) {
            T value{std::forward<A>(args)...};
            _ChgInPlace(code, &value);
            return 1;
        }
        return _Chg(code, new T{std::forward<A>(args)...}, drawKind);
    }
    // True when no job is open and code is a field that every record class swaps in place.
    int _ChgInPlaceOK(WORD code) const;
    // The exchange of _Chg without a job, for a value the caller owns; what it takes back is freed.
    void _ChgInPlace(WORD code, void* value);
    // A record still being built: in no list and holding no history of its own, so that no change
    // to it can be undone and no table's box or index knows of it.
    bool _Loose() const;

    void _AddPackId(int id);
    void _DelPackId(int id);
    // Empties the box of the record's top-level subtree after a matrix-number change.
    void _InitRectMatNo();

    // Base block of the stored form.
    int ReadBase(CFile* f);
    int ReadBase(VMemSpan* s);
    int WriteBase(CFile* f) const;
    int WriteBase(VMemSpanOut* s) const;
    // Takes over the base data of other (what a successful read put there).
    void _TakeBase(VGdbRec& other);
    // The box cached, into *box; false where none is.
    bool CachedBox(VGdbRect* box) const { return m_d.box.Get(box) || (m_d.box.IsWide() && WideBox(box)); }
    // Caches box; an empty one leaves none.
    void CacheBox(const VGdbRect& box) const;
    void ForgetBox() const { m_d.box.Init(); }
    // The parent as its list owner gives it, without a virtual call.
    VGdbTbl* Parent() const;
    int OwnOK() const { return OwnRecOK(); }
    // Direct field access for the root's slot bookkeeping, outside the change protocol.
    void _SetMatNoRaw(int no);
    const VCPackId* _PackIds() const;
    // The class's side part, null while it has none; the slot is made on first use.
    VGdbRecSide* _Side() const;
    std::unique_ptr<VGdbRecSide>& _SideSlot();
    // A word of the class's own (an element's shape), its two low bits clear. It shares the rare
    // part's room, so that a plain element carries one word for both; the base never reads or
    // frees it.
    std::uintptr_t _ClassWord() const { return m_d.rare.Word(); }
    void _SetClassWord(std::uintptr_t word) { m_d.rare.SetWord(word); }

private:
    // What most records never have (a name, a type number, user data, a link...): kept apart so
    // that a plain record carries no room for it. The short part holds the name, the type number
    // and the user data, which every point of a figure has; the long part adds the class's word
    // and the rarer fields, for an element that has a short part and for the few records that
    // have the rarer ones.
    struct Rare;
    struct RareX;
    struct RareMore;
    struct RareHead {
        std::uintptr_t word = 0;
    };
    // Owns the rare part as a unique_ptr would, in one word: the part's address tagged by the low
    // bits (the long part's by both) or, while there is none, the class's word itself, which the
    // long part keeps while it exists.
    class RareSlot {
    public:
        RareSlot() = default;
        RareSlot(const RareSlot&) = delete;
        RareSlot& operator=(const RareSlot&) = delete;
        ~RareSlot() { reset(); }

        explicit operator bool() const { return (m_v & kRare) != 0; }
        Rare* get() const;
        Rare* operator->() const { return get(); }
        Rare& operator*() const { return *get(); }
        // The long part, null while there is none.
        RareX* X() const;
        // Frees the rare part; the class's word stays.
        void reset();
        // Makes the rare part: the long one where there is a class's word to keep.
        Rare& Make();
        // Makes the long part, taking over the short one, which moves.
        RareX& MakeX();

        std::uintptr_t Word() const { return (m_v & kLong) ? Head()->word : (m_v & kRare) ? 0 : m_v; }
        void SetWord(std::uintptr_t word)
        {
            if (m_v & kLong)
                Head()->word = word;
            else if (!(m_v & kRare))
                m_v = word;
            else if (word)
                SetLongWord(word);
        }

    private:
        static constexpr std::uintptr_t kRare = 1;
        static constexpr std::uintptr_t kLong = 2;
        static constexpr std::uintptr_t kTags = kRare | kLong;
        RareHead* Head() const { return reinterpret_cast<RareHead*>(m_v & ~kTags); }
        void SetLongWord(std::uintptr_t word);
        std::uintptr_t m_v = 0;
    };
    // Held in the record itself rather than in a block of its own: a drawing has a million records.
    struct Data {
        Data();
        ~Data();
        std::int32_t layer = -1;
        std::int32_t mat = -1;
        // The box is a cache that const queries fill.
        mutable VGdbRectSlot box;
        RareSlot rare;
        // The rare part for writing, made on first use; for reading, an empty one when absent.
        Rare& R();
        const Rare& Get() const;
        // The rarer fields: for writing made on first use (the short part moves to the long one),
        // for reading empty ones when absent; More() null when absent.
        RareMore& W();
        const RareMore& M() const;
        RareMore* More() const;
    };
    Data m_d;

    // The box of a wide slot, kept apart.
    bool WideBox(VGdbRect* box) const;
    int FindUserData(const CString& name) const;
    template <typename Field> int Effective(int outer, Field field) const;
    // Sets the history this record holds itself: a root's, or the one of the tree it was taken out
    // of while that history had jobs (null forgets it). Records in a tree reach theirs through the
    // root.
    void KeepUndo(VUndo* undo);
    // Runs body, which replaces the stored fields, keeping the history and the side part.
    template <typename F> int KeepOwn(F&& body);
    // One body for a file and for a span.
    template <class F> int ReadBaseFields(F* f);
    template <class F> int WriteBaseFields(F* f) const;
    void TakeBaseFields(VGdbRec& other);
};

// Empties the box of rec and of every record below it (deleted children included).
void VGdbInitRectDeep(VGdbRec* rec);

// While one lives, a matrix-number change empties the boxes of its record's top-level subtree
// once, as the last one goes, not at each change: setting the number of every record of a figure
// of n records walked the whole figure n times. Nothing may delete a record meanwhile, nor read a
// box of the records changed.
class VGdbMatNoBatch {
public:
    VGdbMatNoBatch();
    ~VGdbMatNoBatch();
    VGdbMatNoBatch(const VGdbMatNoBatch&) = delete;
    VGdbMatNoBatch& operator=(const VGdbMatNoBatch&) = delete;
};

// A number that moves on every change of any record tree of the process: a box emptied, a field
// exchanged (undo and redo included), a record linked in, read or destroyed. Caches built from
// records' boxes and child lists are valid while it stays the same.
unsigned long long VGdbGetChangeNo();
void VGdbBumpChangeNo();
// A narrower number that moves only when a name changes (set, undone, redone or read) on a record
// that a list or a history knows of: an index of records by name, which other changes leave true,
// is valid while it stays the same.
unsigned long long VGdbGetNameChangeNo();
