#include "VGdbRec.h"

#include "VCCdb.h"
#include "VCElm.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCPack.h"
#include "VFileIO.h"
#include "VGMatrix.h"
#include "VGdbLink.h"
#include "VGdbRecName.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VGdbUpdateWnd.h"
#include "VGdbUserDataList.h"
#include "VMemSpan.h"
#include "VShape.h"
#include "VShapeRecord.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// The boxes of the records whose sides pass 32 bits (a drawing thousands of kilometres off the
// paper), by record: kept apart so that every other record holds half a box. Never destroyed, as
// records may be freed after the static destructors have run.
struct WideBoxes {
    std::mutex lock;
    std::unordered_map<const VGdbRec*, VGdbRect> boxes;
};

WideBoxes& Wide()
{
    static auto* wide = new WideBoxes;
    return *wide;
}

void ForgetWide(const VGdbRec* rec)
{
    WideBoxes& w = Wide();
    const std::lock_guard<std::mutex> hold(w.lock);
    w.boxes.erase(rec);
}

} // namespace

namespace {
int g_packWrite = 1;
// Counts every exchange, so that a setter can tell whether a refused change was applied.
int g_exchanges = 0;
unsigned long long g_changeNo = 0;
unsigned long long g_nameChangeNo = 0;
// Set while a change that cannot move a record resets boxes (see VGDBCHG_FLAG).
int g_boxKept = 0;
// The open matrix-number batches, and the subtree tops whose boxes they owe (usually one).
int g_matBatches = 0;
std::vector<VGdbRec*> g_matTops;
struct BoxKept {
    BoxKept() { ++g_boxKept; }
    ~BoxKept() { --g_boxKept; }
    BoxKept(const BoxKept&) = delete;
    BoxKept& operator=(const BoxKept&) = delete;
};

constexpr std::int32_t kBaseTag = 21001;
constexpr std::int32_t kUserDataTag = 23001;
constexpr std::int32_t kPackIdTag = 27001;

template <typename T> void SwapHeld(T& field, void* value) { std::swap(field, *static_cast<T*>(value)); }

} // namespace

int VCSetPackWriteOK(int on)
{
    const int old = g_packWrite;
    g_packWrite = on;
    return old;
}

int VCIsPackWriteOK() { return g_packWrite; }

// Links, temporary pointers, pack ids, a root's history and a class's side part: rarer still than
// a name, a type number or user data, which every point of a figure has.
struct VGdbRec::RareMore {
    CString link;
    std::unique_ptr<std::vector<VCTempData>> temp;
    std::unique_ptr<VCPackId> packs;
    VUndo* undo = nullptr;
    std::unique_ptr<VGdbRecSide> side;
};

struct VGdbRec::Rare : VSlabObject {
    VGdbRecName name;
    // The entries themselves, not pointers to them: a figure's point has three, and a block each
    // costs as much again as the entries. The list keeps the type number beside its count.
    VGdbUserDataList user{-1};

    std::int32_t& Type() { return user.Word(); }
    const std::int32_t& Type() const { return user.Word(); }
};

// The class's word comes first, where the slot's inline accessors find it.
struct VGdbRec::RareX : RareHead, VSlabObject {
    Rare part;
    std::unique_ptr<RareMore> more;
};

// The no-record flag and the flag word share the undo base's word; the links and numbers follow.
static_assert(sizeof(VGdbRecHead) == sizeof(void*) + 8, "the flag word fills the undo base's padding");
static_assert(sizeof(void*) != 8 || sizeof(VCUserData) <= 16, "an entry is its name's number, its size and 8 bytes");
static_assert(sizeof(void*) != 8 || sizeof(VGdbUserDataList) == 16, "the type number fills the list's padding");
static_assert(sizeof(void*) != 8 || sizeof(VGdbRecName) == 8, "a name is one word");

VGdbRec::Data::Data() = default;
VGdbRec::Data::~Data() = default;

// Inline here, where alone the rare part is known: every field query of a record goes through it.
inline VGdbRec::RareX* VGdbRec::RareSlot::X() const { return (m_v & kLong) ? static_cast<RareX*>(Head()) : nullptr; }

inline VGdbRec::Rare* VGdbRec::RareSlot::get() const
{
    if (!(m_v & kRare)) return nullptr;
    if (m_v & kLong) return &static_cast<RareX*>(Head())->part;
    return reinterpret_cast<Rare*>(m_v & ~kTags);
}

void VGdbRec::RareSlot::reset()
{
    if (!(m_v & kRare)) return;
    if (RareX* x = X()) {
        m_v = x->word;
        delete x;
        return;
    }
    Rare* r = get();
    m_v = 0;
    delete r;
}

VGdbRec::Rare& VGdbRec::RareSlot::Make()
{
    if (Rare* r = get()) return *r;
    // An element's shape is its word: its rare part keeps it.
    if (m_v) return MakeX().part;
    auto* r = new Rare();
    m_v = reinterpret_cast<std::uintptr_t>(r) | kRare;
    return *r;
}

VGdbRec::RareX& VGdbRec::RareSlot::MakeX()
{
    if (RareX* x = X()) return *x;
    auto x = std::make_unique<RareX>();
    if (Rare* r = get()) {
        x->part.name = std::move(r->name);
        x->part.user = std::move(r->user);
        x->part.Type() = r->Type();
        delete r;
    } else {
        x->word = m_v;
    }
    m_v = reinterpret_cast<std::uintptr_t>(static_cast<RareHead*>(x.get())) | kRare | kLong;
    return *x.release();
}

void VGdbRec::RareSlot::SetLongWord(std::uintptr_t word) { MakeX().word = word; }

inline VGdbRec::Rare& VGdbRec::Data::R()
{
    if (Rare* r = rare.get()) return *r;
    return rare.Make();
}

inline const VGdbRec::Rare& VGdbRec::Data::Get() const
{
    static const Rare none;
    return rare ? *rare : none;
}

inline VGdbRec::RareMore* VGdbRec::Data::More() const
{
    const RareX* x = rare.X();
    return x ? x->more.get() : nullptr;
}

inline const VGdbRec::RareMore& VGdbRec::Data::M() const
{
    static const RareMore none;
    const RareMore* m = More();
    return m ? *m : none;
}

VGdbRec::RareMore& VGdbRec::Data::W()
{
    RareX& x = rare.MakeX();
    if (!x.more) x.more = std::make_unique<RareMore>();
    return *x.more;
}

VGdbRec::VGdbRec() = default;

VGdbRec::~VGdbRec()
{
    ++g_changeNo;
    // A history with jobs may still hold entries for this record.
    VUndo* u = GetUndo();
    if (u && u->GetNum() > 0) u->Clear(this);
    ClearPack();
    VGdbForgetPosted(this);
    if (m_d.box.HadWide()) ForgetWide(this);
    if (m_pOwner) m_pOwner->DelRec(this);
}

VGdbRec* VGdbRec::Clone() const { return nullptr; }

VGDBID VGdbRec::GetID() const { return VGDBID_REC; }

// Inline here, the only file that asks: every walk up the tree goes through it.
inline VGdbTbl* VGdbRec::Parent() const { return m_pOwner ? static_cast<VGdbTbl*>(m_pOwner) : nullptr; }

// ---------------------------------------------------------------- tree

int VGdbRec::GetParentNum() const
{
    int n = 0;
    for (const VGdbTbl* p = Parent(); p; p = p->Parent()) ++n;
    return n;
}

VGdbTbl* VGdbRec::GetParent(int n) const
{
    if (n == -1) return Parent();
    const int count = GetParentNum();
    if (n < 0 || n >= count) return nullptr;
    VGdbTbl* p = Parent();
    for (int up = count - 1 - n; up > 0; --up) p = p->Parent();
    return p;
}

VCCdb* VGdbRec::GetCdb() const
{
    for (VGdbTbl* p = Parent(); p; p = p->Parent())
        if (p->GetID() == VGDBID_CDB) return static_cast<VCCdb*>(p);
    return nullptr;
}

VCGrp* VGdbRec::GetGrp() const
{
    if (GetID() == VGDBID_GRP) return static_cast<VCGrp*>(const_cast<VGdbRec*>(this));
    for (VGdbTbl* p = Parent(); p; p = p->Parent())
        if (p->GetID() == VGDBID_GRP) return static_cast<VCGrp*>(p);
    return nullptr;
}

VCMat* VGdbRec::GetMat() const
{
    if (m_d.mat == -1) return nullptr;
    VCCdb* cdb = GetCdb();
    return cdb ? cdb->GetVCMat(m_d.mat) : nullptr;
}

int VGdbRec::IsOKRec() const
{
    if (!OwnOK()) return 0;
    for (const VGdbTbl* p = Parent(); p; p = p->Parent())
        if (!p->OwnOK()) return 0;
    return 1;
}

int VGdbRec::ChgParent(VGdbTbl* target, VGdbRec* before)
{
    VUndo* u = GetUndo();
    if (u && u->IsBegin()) {
        // The entry moves the record as it is made; a refused entry leaves the move done.
        u->Set(new VUndoJobChgRec(u, this, target, before));
        return 1;
    }
    VGdbTbl* old = Parent();
    if (old) old->DelRec(this);
    if (target) {
        target->_InsBefore(before, this);
        target->InitRect(1);
    }
    if (old) old->InitRect(1);
    return 1;
}

int VGdbRec::DelData()
{
    ClearPack();
    if (VGdbTbl* p = Parent()) return p->DelData(this);
    delete this;
    return 1;
}

int VGdbRec::_DelData()
{
    ClearPack();
    if (VGdbTbl* p = Parent()) return p->_DelData(this);
    delete this;
    return 1;
}

// ---------------------------------------------------------------- undo

void VGdbRec::KeepUndo(VUndo* undo)
{
    if (undo)
        m_d.W().undo = undo;
    else if (RareMore* m = m_d.More())
        m->undo = nullptr;
}

VUndo* VGdbRec::GetUndo() const
{
    // The root's history counts for the whole tree, so that a record that moves between trees
    // never reports to the one it left. Only members of the record base are read: children ask
    // while their parent is being destroyed.
    // The links are read directly: a call each would go through the library's symbol table.
    const VGdbRec* top = this;
    while (top->m_pOwner) top = static_cast<VGdbTbl*>(top->m_pOwner);
    if (const RareMore* m = top->m_d.More())
        if (m->undo) return m->undo;
    if (top != this) return nullptr;
    // Packs and matrices stand beside the tree and reach their page through GetCdb; they are few,
    // so they keep what they found, and still find it while their page is being taken apart.
    VCCdb* cdb = GetCdb();
    VUndo* u = cdb && cdb != this ? cdb->GetUndo() : nullptr;
    if (u) const_cast<VGdbRec*>(this)->KeepUndo(u);
    return u;
}

void VGdbRec::SetUndo(VUndo* undo, int deep)
{
    // A record in a tree follows its root; holding a pointer of its own would cost every record
    // a word, and one that went stale would reach a freed history.
    KeepUndo(Parent() ? nullptr : undo);
    if (!deep || !VGdbIsTblID(GetID())) return;
    const auto* t = static_cast<const VGdbTbl*>(this);
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) c->SetUndo(undo, deep);
}

VGdbRecSide* VGdbRec::_Side() const
{
    const RareMore* m = m_d.More();
    return m ? m->side.get() : nullptr;
}

std::unique_ptr<VGdbRecSide>& VGdbRec::_SideSlot() { return m_d.W().side; }

template <typename F> int VGdbRec::KeepOwn(F&& body)
{
    VUndo* undo = nullptr;
    std::unique_ptr<VGdbRecSide> side;
    if (RareMore* m = m_d.More()) {
        undo = m->undo;
        side = std::move(m->side);
    }
    const int ok = body();
    if (undo || side) {
        RareMore& m = m_d.W();
        m.undo = undo;
        m.side = std::move(side);
    }
    return ok;
}

int VGdbRec::_Chg(WORD code, void* value, int drawKind)
{
    VUndo* u = GetUndo();
    if (u && u->IsBegin()) {
        const int before = g_exchanges;
        if (u->Chg(this, code, value, drawKind)) return 1;
        // The history refused the entry after the exchange ran: the change stands without undo.
        if (g_exchanges != before) return 1;
    }
    void* old = ChgUndoPtr(code, value);
    VGdbDelUndoValue(code, &old);
    return 1;
}

int VGdbRec::_ChgInPlaceOK(WORD code) const
{
    switch (code) {
    case VGDBCHG_NAME:
    case VGDBCHG_FLAG:
    case VGDBCHG_LAYER:
    case VGDBCHG_TYPE:
    case VGDBCHG_LINK:
    case VGDBCHG_MATNO:
    case VGDBCHG_USERDATA: break;
    default: return 0;
    }
    const VUndo* u = GetUndo();
    return !u || !u->IsBegin() ? 1 : 0;
}

void VGdbRec::_ChgInPlace(WORD code, void* value)
{
    void* old = ChgUndoPtr(code, value);
    // The entry a user-data exchange hands back is the only thing the caller's value does not own.
    if (code == VGDBCHG_USERDATA && old) {
        auto* u = static_cast<VGdbUserDataChg*>(old);
        delete u->entry;
        u->entry = nullptr;
    }
}

void* VGdbRec::ChgUndoPtr(WORD code, void* value)
{
    ++g_exchanges;
    ++g_changeNo;
    if (!value) return value;
    switch (code) {
    case VGDBCHG_NAME:
        m_d.R().name.Swap(*static_cast<CString*>(value));
        // A record still being built is in no index yet: an import names a million of them.
        if (!_Loose()) ++g_nameChangeNo;
        break;
    case VGDBCHG_FLAG: {
        SwapHeld(m_flags, value);
        // Flags (selection among them) never move a record: the boxes are reset as before, but
        // the search index keeps its cells.
        const BoxKept kept;
        InitRect(1);
        break;
    }
    case VGDBCHG_LAYER: SwapHeld(m_d.layer, value); break;
    case VGDBCHG_TYPE:
        // A record without a type keeps no room for one, so clearing it there makes nothing.
        if (m_d.rare || *static_cast<std::int32_t*>(value) != -1) SwapHeld(m_d.R().Type(), value);
        break;
    case VGDBCHG_LINK: SwapHeld(m_d.W().link, value); break;
    case VGDBCHG_MATNO:
        SwapHeld(m_d.mat, value);
        _InitRectMatNo();
        break;
    case VGDBCHG_USERDATA: {
        auto* v = static_cast<VGdbUserDataChg*>(value);
        auto& list = m_d.R().user;
        const int i = FindUserData(v->name);
        std::unique_ptr<VCUserData> in(v->entry);
        v->entry = nullptr;
        if (i >= 0) {
            v->entry = new VCUserData(list.Take(static_cast<size_t>(i)));
            if (in) {
                list.Put(static_cast<size_t>(i), std::move(*in));
            } else {
                list.Erase(static_cast<size_t>(i));
                v->at = i;
            }
        } else if (in) {
            list.Insert(v->at >= 0 ? static_cast<size_t>(v->at) : list.size(), std::move(*in));
            v->at = -1;
        }
        break;
    }
    case VGDBCHG_PACKID: {
        auto* v = static_cast<VGdbPackIdChg*>(value);
        if (v->dir == 0) {
            _DelPackId(v->id);
            RareMore* m = m_d.More();
            if (v->made && m && m->packs && m->packs->ids.empty()) m->packs.reset();
            v->made = 0;
            v->dir = 1;
        } else {
            const bool had = m_d.M().packs != nullptr;
            _AddPackId(v->id);
            v->made = had ? 0 : 1;
            v->dir = 0;
        }
        break;
    }
    default: break;
    }
    return value;
}

void VGdbDelUndoValue(WORD code, void** value)
{
    if (!value || !*value) return;
    void* v = *value;
    switch (code) {
    case VGDBCHG_NAME:
    case VGDBCHG_LINK: delete static_cast<CString*>(v); break;
    case VGDBCHG_FLAG: delete static_cast<DWORD*>(v); break;
    case VGDBCHG_LAYER:
    case VGDBCHG_TYPE:
    case VGDBCHG_MATUNIT:
    case VGDBCHG_MATNO: delete static_cast<std::int32_t*>(v); break;
    case VGDBCHG_PACKID: delete static_cast<VGdbPackIdChg*>(v); break;
    case VGDBCHG_USERDATA: {
        auto* u = static_cast<VGdbUserDataChg*>(v);
        delete u->entry;
        delete u;
        break;
    }
    case VGDBCHG_PACKSLOT:
    case VGDBCHG_MATSLOT: {
        auto* s = static_cast<VGdbSlotChg*>(v);
        if (s->rec) s->rec->DelData();
        delete s;
        break;
    }
    case VGDBCHG_MATRIX: delete static_cast<VGMatrix*>(v); break;
    case VGDBCHG_MATRIXUNIT: delete static_cast<VGdbMatUnitChg*>(v); break;
    case VGDBCHG_SHAPE: delete static_cast<VShape*>(v); break;
    case VGDBCHG_ELMATTR: delete static_cast<VCElmAttr*>(v); break;
    case VGDBCHG_ELMFACE: delete static_cast<VCElmFace*>(v); break;
    case VGDBCHG_IMAGEBITMAP:
    case VGDBCHG_IMAGEAREA:
    case VGDBCHG_IMAGEPRM: VCImageDelUndoValue(code, v); break;
    default: return;
    }
    *value = nullptr;
}

// ---------------------------------------------------------------- numbers and texts

CString VGdbRec::GetName() const { return m_d.rare ? m_d.rare->name.Get() : CString(); }

std::string_view VGdbRec::NameView() const { return m_d.rare ? m_d.rare->name.View() : std::string_view(); }

int VGdbRec::SetName(const CString& name) { return _ChgNew<CString>(VGDBCHG_NAME, 0, name); }

DWORD VGdbRec::GetFlag(int up) const
{
    DWORD f = m_flags;
    if (up)
        for (const VGdbTbl* p = Parent(); p; p = p->Parent()) f |= p->m_flags;
    return f;
}

int VGdbRec::IsFlagOk(DWORD bits, int up) const { return (GetFlag(up) & bits) ? 1 : 0; }

int VGdbRec::SetFlag(DWORD bits, int mode)
{
    DWORD f = m_flags;
    switch (mode) {
    case 0: f = bits; break;
    case 1: f |= bits; break;
    case 2: f &= bits; break;
    case 3: f &= ~bits; break;
    default: break;
    }
    return _ChgNew<DWORD>(VGDBCHG_FLAG, 1, f);
}

const std::int32_t& VGdbRec::LayerNo() const { return m_d.layer; }

const std::int32_t& VGdbRec::TypeNo() const
{
    // Asked of every child by the extent walks: no guard of a static rare part for a plain record.
    static constexpr std::int32_t none = -1;
    return m_d.rare ? m_d.rare->Type() : none;
}

const std::int32_t& VGdbRec::MatNo() const { return m_d.mat; }

bool VGdbRec::_Loose() const
{
    // Out of a tree, the history a record answers to is the one it keeps (GetUndo).
    if (m_pOwner) return false;
    const RareMore* m = m_d.More();
    return !(m && m->undo);
}

int VGdbRec::SetLayerNo(int no)
{
    // An import sets the layer of every record it makes, before the record joins its table.
    if (_Loose()) {
        ++g_exchanges;
        ++g_changeNo;
        m_d.layer = no;
        return 1;
    }
    return _ChgNew<std::int32_t>(VGDBCHG_LAYER, 0, no);
}

int VGdbRec::DelLayerNo() { return SetLayerNo(-1); }

int VGdbRec::SetTypeNo(int no) { return _ChgNew<std::int32_t>(VGDBCHG_TYPE, 0, no); }

int VGdbRec::DelTypeNo() { return SetTypeNo(-1); }

int VGdbRec::SetMatNo(int no)
{
    if (_Loose()) {
        ++g_exchanges;
        ++g_changeNo;
        m_d.mat = no;
        _InitRectMatNo();
        return 1;
    }
    return _ChgNew<std::int32_t>(VGDBCHG_MATNO, 1, no);
}

int VGdbRec::DelMatNo() { return SetMatNo(-1); }

void VGdbRec::_InitRectMatNo()
{
    // An element still being built, in no table, has only its own box to reset: an import sets
    // the matrix number of every record it makes.
    if (!m_pOwner && !VGdbIsTblID(GetID())) {
        ++g_changeNo;
        m_d.box.Init();
        return;
    }
    VGdbRec* top = this;
    for (VGdbTbl* p = Parent(); p; p = p->Parent()) {
        const VGDBID id = p->GetID();
        if (id == VGDBID_CDB || id == VGDBID_GRP) break;
        top = p;
    }
    if (g_matBatches > 0) {
        ++g_changeNo;
        if (std::find(g_matTops.begin(), g_matTops.end(), top) == g_matTops.end()) g_matTops.push_back(top);
        return;
    }
    top->InitRect(1);
    if (VGdbIsTblID(top->GetID())) VGdbInitRectDeep(top);
}

VGdbMatNoBatch::VGdbMatNoBatch() { ++g_matBatches; }

VGdbMatNoBatch::~VGdbMatNoBatch()
{
    if (--g_matBatches > 0) return;
    std::vector<VGdbRec*> tops;
    tops.swap(g_matTops);
    for (VGdbRec* top : tops) {
        top->InitRect(1);
        if (VGdbIsTblID(top->GetID())) VGdbInitRectDeep(top);
    }
}

void VGdbRec::SetNoRec(int on)
{
    ++g_changeNo;
    VUndoRec::SetNoRec(on);
}

unsigned long long VGdbGetChangeNo() { return g_changeNo; }

void VGdbBumpChangeNo() { ++g_changeNo; }

unsigned long long VGdbGetNameChangeNo() { return g_nameChangeNo; }

void VGdbInitRectDeep(VGdbRec* rec)
{
    if (!rec) return;
    rec->InitRect(0);
    if (!VGdbIsTblID(rec->GetID())) return;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    // Every child's box goes: the index starts this table afresh rather than hear of each one.
    t->_SetWatch(nullptr);
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) VGdbInitRectDeep(c);
}

int VGdbRec::IsLayerNoOk() const
{
    for (const VGdbRec* r = this; r; r = r->Parent())
        if (r->m_d.layer != -1) return 1;
    return 0;
}

int VGdbRec::IsTypeNoOk() const
{
    for (const VGdbRec* r = this; r; r = r->Parent())
        if (r->m_d.Get().Type() != -1) return 1;
    return 0;
}

int VGdbRec::IsMatNoOk() const { return m_d.mat != -1 ? 1 : 0; }

// The first number set from the record outward, or with outer the outermost one set. The links
// are followed directly: the extent walks ask this of every element of a drawing.
template <typename Field> int VGdbRec::Effective(int outer, Field field) const
{
    if (!outer) {
        for (const VGdbRec* r = this; r; r = r->Parent())
            if (field(r) != -1) return field(r);
        return -1;
    }
    int v = field(this);
    for (const VGdbRec* r = Parent(); r; r = r->Parent())
        if (field(r) != -1) v = field(r);
    return v;
}

int VGdbRec::GetLayerNo(int outer) const
{
    return Effective(outer, [](const VGdbRec* r) { return r->m_d.layer; });
}

int VGdbRec::GetTypeNo(int outer) const
{
    return Effective(outer, [](const VGdbRec* r) { return r->m_d.rare ? r->m_d.rare->Type() : -1; });
}

const CString& VGdbRec::GetLink() const { return m_d.M().link; }

int VGdbRec::SetLink(const CString& link) { return _ChgNew<CString>(VGDBCHG_LINK, 0, link); }

int VGdbRec::DelLink() { return SetLink(CString()); }

int VGdbRec::DoLink() const
{
    if (m_d.M().link.IsEmpty()) return 0;
    return VGdbOpenLink(m_d.M().link);
}

// ---------------------------------------------------------------- user data

int VGdbRec::FindUserData(const CString& name) const
{
    const auto& list = m_d.Get().user;
    for (size_t i = 0; i < list.size(); ++i)
        if (list.Name(i) == name) return static_cast<int>(i);
    return -1;
}

VCUserData::VCUserData(VCUserData&& other) noexcept : name(other.name), size(other.size), m_b(other.m_b)
{
    SetOnHeap(other.OnHeap());
    other.SetOnHeap(false);
}

VCUserData& VCUserData::operator=(VCUserData&& other) noexcept
{
    if (this != &other) {
        Free();
        name = other.name;
        size = other.size;
        SetOnHeap(other.OnHeap());
        other.SetOnHeap(false);
        m_b = other.m_b;
    }
    return *this;
}

void VCUserData::Free()
{
    if (OnHeap()) delete[] m_b.heap;
    SetOnHeap(false);
    m_b.heap = nullptr;
}

void VCUserData::Assign(const void* bytes, DWORD n)
{
    Free();
    // A height or a point number, the block nearly every entry holds, copied at a fixed size.
    if (n == sizeof m_b.small && bytes) {
        size = n;
        std::memcpy(m_b.small, bytes, sizeof m_b.small);
        return;
    }
    size = n;
    if (n == 0) return;
    if (!Small()) {
        m_b.heap = new BYTE[n];
        SetOnHeap(true);
    }
    BYTE* to = Bytes();
    if (bytes)
        std::memcpy(to, bytes, n);
    else
        std::memset(to, 0, n);
}

void VCUserData::Take(BYTE* bytes, DWORD n)
{
    Free();
    m_b.heap = bytes;
    SetOnHeap(bytes != nullptr);
    size = bytes ? n : 0;
}

int VGdbRec::SetUserData(const CString& name, const void* bytes, DWORD size)
{
    return SetUserDataKey(VCUserDataName(name), bytes, size);
}

int VGdbRec::SetUserDataKey(const VCUserDataName& name, const void* bytes, DWORD size)
{
    // A record still being built, in no list and known to no history, takes the entry in place:
    // nothing could undo the change, and imports set millions of heights this way.
    if (_Loose()) {
        ++g_exchanges;
        ++g_changeNo;
        auto& list = m_d.R().user;
        // Equal numbers are equal texts.
        for (size_t i = 0; i < list.size(); ++i) {
            if (list.Name(i) == name) {
                list.Assign(i, bytes, size);
                return 1;
            }
        }
        list.Append(name, bytes, size);
        return 1;
    }
    auto entry = std::make_unique<VCUserData>();
    entry->name = name;
    entry->Assign(bytes, size);
    return _ChgNew<VGdbUserDataChg>(VGDBCHG_USERDATA, 0, name.Text(), entry.release());
}

int VGdbRec::AppendUserDataKey(const VCUserDataName& name, const void* bytes, DWORD size)
{
    if (!_Loose()) return SetUserDataKey(name, bytes, size);
    ++g_exchanges;
    ++g_changeNo;
    m_d.R().user.Append(name, bytes, size);
    return 1;
}

void VGdbRec::ReserveUserData(int count)
{
    if (count > 0 && _Loose()) m_d.R().user.reserve(static_cast<size_t>(count));
}

int VGdbRec::SetUserDataPtr(const CString& name, BYTE* bytes, DWORD size)
{
    auto entry = std::make_unique<VCUserData>();
    entry->name = name;
    entry->Take(bytes, size);
    return _ChgNew<VGdbUserDataChg>(VGDBCHG_USERDATA, 0, name, entry.release());
}

int VGdbRec::DelUserData(const CString& name)
{
    if (FindUserData(name) < 0) return 0;
    return _ChgNew<VGdbUserDataChg>(VGDBCHG_USERDATA, 0, name, nullptr);
}

int VGdbRec::DelUserDataPtr(int index)
{
    if (index < 0 || index >= GetUserDataNum()) return 0;
    return DelUserData(m_d.Get().user.NameText(static_cast<size_t>(index)));
}

int VGdbRec::IsUserData(const CString& name) const { return FindUserData(name) >= 0 ? 1 : 0; }

int VGdbRec::GetUserData(const CString& name, void* dest, DWORD* size) const
{
    const int i = FindUserData(name);
    if (i < 0) return 0;
    const auto& list = m_d.Get().user;
    const DWORD n = list.Size(static_cast<size_t>(i));
    if (size) *size = n;
    if (dest && n > 0) std::memcpy(dest, list.Bytes(static_cast<size_t>(i)), n);
    return 1;
}

const BYTE* VGdbRec::GetUserDataPtr(const CString& name) const
{
    const int i = FindUserData(name);
    return i < 0 ? nullptr : GetUserDataPtr(i);
}

const BYTE* VGdbRec::GetUserDataPtr(int index) const
{
    if (index < 0 || index >= GetUserDataNum()) return nullptr;
    return m_d.Get().user.Bytes(static_cast<size_t>(index));
}

DWORD VGdbRec::GetUserDataSize(const CString& name) const
{
    const int i = FindUserData(name);
    return i < 0 ? 0 : GetUserDataSize(i);
}

DWORD VGdbRec::GetUserDataSize(int index) const
{
    if (index < 0 || index >= GetUserDataNum()) return 0;
    return m_d.Get().user.Size(static_cast<size_t>(index));
}

int VGdbRec::GetUserDataNum() const { return m_d.rare ? static_cast<int>(m_d.rare->user.size()) : 0; }

const CString* VGdbRec::GetUserDataName(int index) const
{
    if (index < 0 || index >= GetUserDataNum()) return nullptr;
    return &m_d.Get().user.NameText(static_cast<size_t>(index));
}

// ---------------------------------------------------------------- temporary data

void VGdbRec::SetTempData(const CString& name, void* ptr)
{
    if (!m_d.W().temp) m_d.W().temp = std::make_unique<std::vector<VCTempData>>();
    for (auto& e : *m_d.W().temp)
        if (e.name == name) {
            e.ptr = ptr;
            return;
        }
    m_d.W().temp->push_back(VCTempData{name, ptr});
}

int VGdbRec::IsTempData(const CString& name) const
{
    if (!m_d.M().temp) return 0;
    for (const auto& e : *m_d.M().temp)
        if (e.name == name) return 1;
    return 0;
}

void* VGdbRec::GetTempDataPtr(const CString& name) const
{
    if (!m_d.M().temp) return nullptr;
    for (const auto& e : *m_d.M().temp)
        if (e.name == name) return e.ptr;
    return nullptr;
}

int VGdbRec::DelTempData(const CString& name)
{
    if (!m_d.M().temp) return 0;
    auto& list = *m_d.W().temp;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->name == name) {
            list.erase(it);
            return 1;
        }
    return 0;
}

// ---------------------------------------------------------------- packs

void VGdbRec::_SetMatNoRaw(int no) { m_d.mat = no; }

const VCPackId* VGdbRec::_PackIds() const { return m_d.M().packs.get(); }

int VGdbRec::GetPackNum() const { return m_d.M().packs ? static_cast<int>(m_d.M().packs->ids.size()) : 0; }

VCPack* VGdbRec::GetPack(int i) const
{
    if (i < 0 || i >= GetPackNum()) return nullptr;
    VCCdb* cdb = GetCdb();
    return cdb ? cdb->GetVCPack(m_d.M().packs->ids[static_cast<size_t>(i)]) : nullptr;
}

void VGdbRec::_AddPackId(int id)
{
    if (!m_d.W().packs) m_d.W().packs = std::make_unique<VCPackId>();
    auto& ids = m_d.W().packs->ids;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    if (VCCdb* cdb = GetCdb())
        if (VCPack* pack = cdb->GetVCPack(id)) pack->_AddPackRec(this);
}

void VGdbRec::_DelPackId(int id)
{
    if (!m_d.M().packs) return;
    if (VCCdb* cdb = GetCdb())
        if (VCPack* pack = cdb->GetVCPack(id)) pack->_DelPackRec(this);
    auto& ids = m_d.W().packs->ids;
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

void VGdbRec::ClearPack()
{
    // Leaving a pack changes the id list, so the packs are collected first.
    std::vector<VCPack*> packs;
    for (int i = 0; i < GetPackNum(); ++i) packs.push_back(GetPack(i));
    for (auto it = packs.rbegin(); it != packs.rend(); ++it)
        if (*it) (*it)->DelData(this);
    const VGDBID id = GetID();
    if (id == VGDBID_PACK) {
        auto* self = static_cast<VCPack*>(this);
        std::vector<VGdbRec*> members;
        for (int i = 0; i < self->GetDataNum(); ++i) members.push_back(self->GetData(i));
        for (auto it = members.rbegin(); it != members.rend(); ++it) self->DelData(*it);
    } else if (VGdbIsTblID(id)) {
        const auto* t = static_cast<const VGdbTbl*>(this);
        for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) c->ClearPack();
    }
}

// ---------------------------------------------------------------- box

VGdbRect VGdbRec::GetRect() const
{
    VGdbRect box;
    CachedBox(&box);
    return box;
}

void VGdbRec::CacheBox(const VGdbRect& box) const
{
    const bool had = m_d.box.HadWide();
    if (m_d.box.Put(box)) {
        if (had) ForgetWide(this);
        return;
    }
    WideBoxes& w = Wide();
    const std::lock_guard<std::mutex> hold(w.lock);
    w.boxes[this] = box;
}

bool VGdbRec::WideBox(VGdbRect* box) const
{
    WideBoxes& w = Wide();
    const std::lock_guard<std::mutex> hold(w.lock);
    const auto it = w.boxes.find(this);
    if (it == w.boxes.end()) return false;
    *box = it->second;
    return true;
}

void VGdbRec::InitRect(int up)
{
    ++g_changeNo;
    m_d.box.Init();
    VGdbTbl* p = Parent();
    if (!p) return;
    if (!g_boxKept) p->_ChildBoxReset(this);
    if (up) p->InitRect(up);
}

// ---------------------------------------------------------------- copy

void VGdbRec::InitDefCopy(VGdbRec* target) const
{
    if (!target || target == this) return;
    if (!target->_Loose()) ++g_nameChangeNo;
    Data& t = target->m_d;
    target->m_flags = m_flags;
    t.layer = m_d.layer;
    t.mat = m_d.mat;
    if (!m_d.rare) {
        if (t.rare) {
            t.rare->name.Set(CString());
            t.rare->Type() = -1;
            if (RareMore* m = t.More()) m->link.Empty();
        }
        return;
    }
    const Rare& own = *m_d.rare;
    // The long part first: making it moves the short one.
    if (m_d.More() || t.More()) t.W().link = m_d.M().link;
    if (m_d.M().temp) {
        auto& temp = t.W().temp;
        if (!temp) temp = std::make_unique<std::vector<VCTempData>>();
        for (const auto& e : *m_d.M().temp) temp->push_back(e);
    }
    Rare& to = t.R();
    to.name.Set(own.name.Get());
    to.Type() = own.Type();
    if (!own.user.empty()) {
        to.user.reserve(to.user.size() + own.user.size());
        for (size_t i = 0; i < own.user.size(); ++i)
            to.user.Append(own.user.Name(i), own.user.Bytes(i), own.user.Size(i));
    }
}

void VGdbRec::_TakeBase(VGdbRec& other)
{
    KeepOwn([&] {
        TakeBaseFields(other);
        return 1;
    });
}

void VGdbRec::TakeBaseFields(VGdbRec& other)
{
    if (!_Loose()) ++g_nameChangeNo;
    Data& o = other.m_d;
    m_flags = other.m_flags;
    m_d.layer = o.layer;
    m_d.mat = o.mat;
    if (!o.rare) {
        m_d.rare.reset();
        return;
    }
    if (o.More() || m_d.More()) {
        RareMore& m = m_d.W();
        m.link = o.M().link;
        m.temp.reset();
        m.packs = o.More() ? std::move(o.More()->packs) : nullptr;
    }
    // After the long part, whose making moves the short one.
    Rare& r = m_d.R();
    r.name = std::move(o.rare->name);
    r.Type() = o.rare->Type();
    r.user = std::move(o.rare->user);
}

// ---------------------------------------------------------------- stored form

int VGdbRec::Read(CFile* f, VGdbRecFunc) { return ReadBase(f); }

int VGdbRec::ReadSpan(VMemSpan*) { return 0; }

int VGdbRec::Write(CFile* f, VGdbRecFunc) const { return WriteBase(f); }

int VGdbRec::WriteSpan(VMemSpanOut*) const { return 0; }

template <class F> [[gnu::always_inline]] inline int VGdbRec::WriteBaseFields(F* f) const
{
    // Asked once: each asking checks that the empty parts are made.
    const Rare& rare = m_d.Get();
    const RareMore& more = m_d.M();
    if (!VRecPut(f, kBaseTag) || !VFileWriteCString(f, rare.name.Get())) return 0;
    const DWORD flags = m_flags & VGDB_FLAG_STOREMASK;
    if (!VRecPut(f, flags) || !VRecPut(f, m_d.mat) || !VRecPut(f, m_d.layer) || !VRecPut(f, rare.Type())) return 0;
    if (!VFileWriteCString(f, more.link)) return 0;
    const std::int32_t n = GetUserDataNum();
    if (!VRecPut(f, n)) return 0;
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<size_t>(i);
        const DWORD size = rare.user.Size(at);
        if (!VRecPut(f, kUserDataTag) || !VFileWriteCString(f, rare.user.NameText(at)) || !VRecPut(f, size)) return 0;
        if (size > 0 && !VFileWrite(f, rare.user.Bytes(at), size)) return 0;
    }
    const BYTE hasPacks = g_packWrite && more.packs ? 1 : 0;
    if (!VRecPut(f, hasPacks)) return 0;
    if (hasPacks) {
        const auto& ids = more.packs->ids;
        const std::int32_t count = static_cast<std::int32_t>(ids.size());
        if (!VRecPut(f, kPackIdTag) || !VRecPut(f, count)) return 0;
        if (count > 0 && !VFileWrite(f, ids.data(), static_cast<UINT>(ids.size() * sizeof(std::int32_t)))) return 0;
    }
    return 1;
}

int VGdbRec::WriteBase(CFile* f) const { return WriteBaseFields(f); }

int VGdbRec::WriteBase(VMemSpanOut* s) const
{
    // The fields go through a span of the function's own, which the compiler keeps in registers:
    // through the caller's, every field's store of the byte pointer is read back for the next.
    VMemSpanOut local = *s;
    if (!WriteBaseFields(&local)) return 0;
    *s = local;
    return 1;
}

template <class F> int VGdbRec::ReadBaseFields(F* f)
{
    ++g_changeNo;
    if (!_Loose()) ++g_nameChangeNo;
    m_d.rare.reset();
    std::int32_t tag = 0;
    if (!VRecGet(f, &tag) || tag != kBaseTag) return 0;
    CString text;
    if (!VFileReadCString(f, &text)) return 0;
    if (!text.IsEmpty()) m_d.R().name.Set(text);
    std::int32_t type = -1;
    if (!VRecGet(f, &m_flags) || !VRecGet(f, &m_d.mat) || !VRecGet(f, &m_d.layer) || !VRecGet(f, &type)) return 0;
    if (type != -1) m_d.R().Type() = type;
    if (!VFileReadCString(f, &text)) return 0;
    if (!text.IsEmpty()) m_d.W().link = text;
    std::int32_t n = 0;
    // An entry takes at least its tag, an empty name and its size.
    if (!VRecGet(f, &n) || n < 0 || (n > 0 && !VFileCanRead(f, static_cast<ULONGLONG>(n) * 12))) return 0;
    if (n > 0) m_d.R().user.reserve(static_cast<size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        VCUserData e;
        if (!VRecGet(f, &tag) || tag != kUserDataTag) return 0;
        DWORD size = 0;
        if (!VFileReadCString(f, &text) || !VRecGet(f, &size)) return 0;
        e.name = text;
        if (size > 0) {
            if (!VFileCanRead(f, size)) return 0;
            e.Assign(nullptr, size);
            if (!VFileRead(f, e.Bytes(), size)) return 0;
        }
        m_d.R().user.Insert(static_cast<size_t>(i), std::move(e));
    }
    BYTE hasPacks = 0;
    if (!VRecGet(f, &hasPacks)) return 0;
    if (hasPacks) {
        m_d.W().packs = std::make_unique<VCPackId>();
        std::int32_t count = 0;
        if (!VRecGet(f, &tag) || tag != kPackIdTag) return 0;
        if (!VRecGet(f, &count) || count < 0 || (count > 0 && !VFileCanRead(f, static_cast<ULONGLONG>(count) * 4)))
            return 0;
        m_d.W().packs->ids.resize(static_cast<size_t>(count));
        if (count > 0 && !VFileRead(f, m_d.W().packs->ids.data(), static_cast<UINT>(count) * 4)) return 0;
    }
    return 1;
}

int VGdbRec::ReadBase(CFile* f)
{
    return KeepOwn([&] { return ReadBaseFields(f); });
}

int VGdbRec::ReadBase(VMemSpan* s)
{
    return KeepOwn([&] { return ReadBaseFields(s); });
}
