/*
 * Turns the drawing's records into the tables and entities of a DXF document. CreateDxfTables has
 * to run first: it numbers the header and tables, adds the standard entries and gathers the
 * visible records into a list sorted by display number, which ConvertRecords then walks. Layers,
 * line types and text styles enter their tables when a record first needs them, and maps remember
 * the names already given so that later records share them. Each record's shape is taken to paper
 * coordinates, tested or cut against the area when one is set, and passed on to ConvertShape.
 */
#include "VDxfWriteConv.h"

#include "VDxfColour.h"
#include "VDxfConvProgress.h"
#include "VDxfKept.h"
#include "VDxfLineTypeName.h"
#include "VDxfName.h"

#include "VArc.h"
#include "VCArrowData.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadData.h"
#include "VCadDraw.h"
#include "VCadSw.h"
#include "VDxfBlock.h"
#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfTables.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCross.h"
#include "VGCut.h"
#include "VGInside.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VShapeKinds.h"
#include "VString.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Map keys are the exact bytes of a name, so the maps tell upper from lower case; DxfLayerName
// does its own folding where case must not count.
std::string Key(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

const VCElm* Elm(const VGdbRec* rec)
{
    // A null record gets id 0 and so falls through to null, as groups and tables do; images count
    // as elements here because they carry element attributes too.
    const int id = rec ? rec->GetID() : 0;
    return id == VGDBID_ELM || id == VGDBID_IMAGE ? static_cast<const VCElm*>(rec) : nullptr;
}

void SetColour(VDxfEnti& e, int colour) { VDxfFileColour(colour, &e.Color, &e.TrueColor); }

// An element record's own flags that keep it from being drawn.
bool Hidden(DWORD flags) { return (flags & 0x11) && !(flags & 0x1000); }

// Equal within the tolerance of VIsZero, since the points compared may have come out of a cut and
// differ in their last digits.
bool Same(const VPt& a, const VPt& b) { return VIsZero(a.x - b.x) && VIsZero(a.y - b.y); }

} // namespace

VDxfWriteConv::VDxfWriteConv(VGdbAttr* attr, VCadDraw* draw, VDxfObject* doc, VDxfConvProgress* progress)
    : m_attr(attr), m_draw(draw), m_doc(doc), m_progress(progress)
{
    m_areaPoly.closed = 1;
}

VDxfWriteConv::~VDxfWriteConv() = default;

void VDxfWriteConv::SetSurveyPoints(int kind, double markSize, double nameSize)
{
    m_surveyKind = kind;
    // NaN, infinite, zero and negative sizes are all stored as 0, so later code has one value to
    // test for no usable size.
    m_markSize = std::isfinite(markSize) && markSize > 0 ? markSize : 0.0;
    m_nameSize = std::isfinite(nameSize) && nameSize > 0 ? nameSize : 0.0;
}

void VDxfWriteConv::SetArea(int mode, const VPoly& area)
{
    m_areaMode = mode;
    m_areaPoly = area;
    // The assignment above also copies the area's own closed flag, so it is set again here. The
    // rectangle is taken afterwards from the closed outline; CutRecordByArea uses it in every area
    // mode but kPoly.
    m_areaPoly.closed = 1;
    VShapeToVRect(&m_areaPoly, &m_areaRect);
}

// Takes the next free number and moves the counter on, so a record that is deleted later leaves a
// gap but no handle is given out twice.
void VDxfWriteConv::Handle(VDxfRec* rec) { rec->Handle = m_doc->NextHandle++; }

VDxfArc* VDxfWriteConv::NewArc(const VArcAng& from)
{
    VArcAng arc(from);
    // A DXF arc runs counterclockwise from its start angle to its end angle. The copy is turned
    // that way before its angles are read; read earlier, a clockwise arc would come back as the
    // rest of its circle.
    arc.TurnLeft(1);
    auto* e = new VDxfArc;
    Handle(e);
    e->X = arc.center.x;
    e->Y = arc.center.y;
    e->Radius = arc.radius;
    e->StartAngle = VRadToDeg(arc.sa);
    e->EndAngle = VRadToDeg(arc.ea);
    return e;
}

void VDxfWriteConv::Add(VDxfRec* rec)
{
    // The document owns the record once AddData accepts it, and a refused one is deleted here.
    // Either way the caller has given it up and must not delete it.
    if (!m_doc->AddData(rec)) delete rec;
}

// ------------------------------------------------------------------ tables

int VDxfWriteConv::CreateDxfTables(const VRect& paper, const VGdbRec* root)
{
    VDxfObject& d = *m_doc;
    d.Header.LimMinX = paper.GetLeft();
    d.Header.LimMinY = paper.GetBottom();
    d.Header.LimMaxX = paper.GetRight();
    d.Header.LimMaxY = paper.GetTop();
    // The header and the seven tables take fixed places after the current counter. With NextHandle
    // at 16 the header gets 17, the image table 24, and the first block record 25.
    const DWORD n = d.NextHandle;
    d.Header.Handle = n + 1;
    d.LTypeTbl.Handle = n + 2;
    d.LayerTbl.Handle = n + 3;
    d.StyleTbl.Handle = n + 4;
    d.BlockTbl.Handle = n + 5;
    d.DicTbl.Handle = n + 6;
    d.GroupTbl.Handle = n + 7;
    d.ImageInfoTbl.Handle = n + 8;
    d.NextHandle = n + 9;
    for (const char* name : {"*MODEL_SPACE", "*PAPER_SPACE"}) {
        auto* b = new VDxfBlock;
        b->Handle = d.NextHandle;
        // Each block keeps one handle and reserves the one after it: starting at 25, the model
        // space has 25, the paper space 27, and the first line type gets 29.
        d.NextHandle += 2;
        b->Layer = "0";
        b->Name = name;
        b->SecondName = name;
        if (!d.BlockTbl.AddData(b)) delete b;
    }
    // GetDxfLineType falls back on "Solidline" and layer "0" names "no_name", so these entries
    // have to exist before any layer or entity refers to them.
    for (const char* name : {"BYBLOCK", "BYLAYER", "no_name", "Solidline"}) {
        auto* lt = new VDxfLType;
        Handle(lt);
        lt->Name = name;
        if (!d.LTypeTbl.AddData(lt)) delete lt;
    }
    auto* layer = new VDxfLayer;
    Handle(layer);
    layer->Name = "0";
    layer->Color = 1;
    layer->LType = "no_name";
    layer->LineWeight = -3;
    // The weight is noted beside the layer because SetEntityAttr looks it up by name; -3 is the
    // DXF value for the default line weight.
    m_layerWeights["0"] = -3;
    if (d.LayerTbl.AddData(layer))
        m_layers["0"] = 1;
    else
        delete layer;
    struct StyleRow {
        const char* name;
        int flags;
        const char* font;
        const char* big;
    };
    for (const StyleRow& r :
         {StyleRow{"STANDARD", 0, "monotxt", ""}, StyleRow{"STANDARDT", 4, "monotxt.shx", "bigfont.shx"}}) {
        auto* st = new VDxfStyle;
        Handle(st);
        st->Name = r.name;
        st->Flags = r.flags;
        st->FontFile = r.font;
        st->BigFontFile = r.big;
        if (!d.StyleTbl.AddData(st)) delete st;
    }
    if (root && !CollectRecords(root)) return 0;
    if (m_progress) {
        m_progress->SetMessageText("データ並び替え");
        m_progress->SetProcessMax(static_cast<int>(m_records.size()));
    }
    // Lower display numbers are written first; records of one number keep the page's order.
    std::stable_sort(m_records.begin(), m_records.end(), [](const VGdbRec* a, const VGdbRec* b) {
        // Elm and ElmAttr are used here without a test because CollectRecords admits only records
        // that have both.
        return Elm(a)->ElmAttr()->dispNo < Elm(b)->ElmAttr()->dispNo;
    });
    if (m_progress) m_progress->SetProcessPos(static_cast<int>(m_records.size()));
    return 1;
}

int VDxfWriteConv::CollectRecords(const VGdbRec* rec)
{
    // Returning 1 means go on: a null, unusable or hidden record is passed over and its siblings
    // are still visited. A group left out here takes everything below it along, since its children
    // are never reached.
    if (!rec || !rec->IsOKRec()) return 1;
    if (Hidden(rec->GetFlag(0))) return 1;
    VCadSw* sw = m_draw ? m_draw->GetVCadSw() : nullptr;
    // A hidden layer's records go out on a layer that is off and frozen, so that it comes back
    // hidden; every other switch keeps its records out of the file.
    if (sw && !VIsDrawOKKinds(rec, sw, 0, VCadSwDrawOffKinds(sw) & ~(1u << VCADSWID_LAYER))) return 1;
    if (const VCElm* elm = Elm(rec)) {
        if (!elm->ElmAttr()) return 1;
        const VGdbTbl* parent = rec->GetParent(-1);
        const VShape* shape = elm->GetVShape();
        if (parent && parent->TypeNo() == 100 && shape && shape->GetID() == VShapeIDPoint) {
            // Points of such tables are written once per place. The list is kept by the table's
            // name, so tables that share a name also share their points, and the record met first
            // is the one that stays.
            auto& seen = m_points[Key(parent->GetName())];
            const VPoint& p = *static_cast<const VPoint*>(shape);
            for (const VGdbRec* other : seen)
                if (*static_cast<const VPoint*>(Elm(other)->GetVShape()) == p) return 1;
            seen.push_back(rec);
        }
        m_records.push_back(rec);
        return 1;
    }
    // Groups and tables are not collected themselves, only the elements found below them, in the
    // order of the table's data.
    if (IsVCTblGrp(rec)) {
        const auto* t = static_cast<const VGdbTbl*>(rec);
        for (VGdbRec* c = t->TopData(); c; c = t->NextData(c))
            if (!CollectRecords(c)) return 0;
    }
    return 1;
}

int VDxfWriteConv::SetRecordAttr(const VGdbRec* rec, VDxfEnti* e)
{
    const VCElm* elm = Elm(rec);
    // A record without attributes is written with those of a freshly made VCElmAttr, so the
    // entity's fields are filled in all cases.
    const VCElmAttr def;
    return SetEntityAttr(rec, elm && elm->ElmAttr() ? *elm->ElmAttr() : def, e);
}

int VDxfWriteConv::SetEntityAttr(const VGdbRec* rec, const VCElmAttr& a, VDxfEnti* e)
{
    e->PaperSpace = 0;
    const int layerNo = rec->GetLayerNo(0);
    const VCLayer* layer = m_attr ? m_attr->GetLayer(layerNo) : nullptr;
    e->Layer = DxfLayerName(layer ? layer->name : CString());
    // This has to come after e->Layer is set and before the weight test below: it creates the
    // layer on first use and enters its weight in m_layerWeights, without which the first entity
    // of a layer could not match it.
    AddDxfLayer(rec, *e);
    e->LType = GetDxfLineType(a.line);
    SetColour(*e, a.color);
    e->LTypeScale = 1.0;
    const VCPen* pen = m_attr ? m_attr->GetPen(a.pen) : nullptr;
    e->LineWeight = pen ? Hundredths(pen->width) : 0;
    // The layer's own pen is written as "by layer" where the DXF layer carries that weight, so the
    // entity follows its layer as before; on layer "0", whose weight is the default, it keeps its own.
    if (layer && a.pen == layer->pen && m_layerWeights.count(Key(e->Layer)) &&
        m_layerWeights[Key(e->Layer)] == VDxfStdLineWeight(e->LineWeight))
        e->LineWeight = -1;
    return 1;
}

int VDxfWriteConv::Hundredths(double mm)
{
    // Widths such as 0.18 are a hair below their hundredths in binary.
    return static_cast<int>(mm * 100.0 + 1e-6);
}

CString VDxfWriteConv::DxfLayerName(const CString& name)
{
    // Layers of one name are one layer to the user, the nameless ones included.
    auto it = m_layerNames.find(Key(name));
    // The name is settled once per drawing name and remembered, so every later record of that
    // layer gets the same one, number included.
    if (it != m_layerNames.end()) return it->second;
    // Peers compare names without regard to case: two names that would fall into one, by case
    // or by the characters replaced, stay apart by a number.
    auto fold = [](const CString& n) {
        std::string k = Key(n);
        for (char& c : k)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return k;
    };
    // A nameless layer becomes a single blank, because AddDxfLayer makes no layer for an empty
    // name.
    const CString base = name.IsEmpty() ? CString(" ") : VDxfValidName(name);
    CString dxf = base;
    // The test is on the folded name while the written one keeps its case. If "Wall", "WALL" and
    // "wall" arrive in this order, they become "Wall", "WALL_2" and "wall_3", as "wall_2" folds
    // into the taken "WALL_2".
    for (int k = 2; m_usedLayerNames.count(fold(dxf)); ++k) dxf.Format("%s_%d", base.GetString(), k);
    m_usedLayerNames.insert(fold(dxf));
    m_layerNames[Key(name)] = dxf;
    return dxf;
}

void VDxfWriteConv::AddDxfLayer(const VGdbRec* rec, const VDxfEnti& e)
{
    // The first record to use a layer name decides the entry's colour, line type and weight; later
    // ones return here. Layer "0" is already listed by CreateDxfTables and is not made again.
    if (e.Layer.IsEmpty() || m_layers.count(Key(e.Layer))) return;
    const VCLayer* entry = m_attr ? m_attr->GetLayer(rec->GetLayerNo(0)) : nullptr;
    auto* l = new VDxfLayer;
    Handle(l);
    l->Name = e.Layer;
    VDxfFileColour(entry ? entry->color : 0, &l->Color, &l->TrueColor);
    l->LType = GetDxfLineType(entry ? entry->line : 0);
    const VCPen* pen = entry && m_attr ? m_attr->GetPen(entry->pen) : nullptr;
    // A layer without a pen of the table has the default weight.
    l->LineWeight = pen ? Hundredths(pen->width) : -3;
    m_layerWeights[Key(e.Layer)] = VDxfStdLineWeight(l->LineWeight);
    if (VCadSw* sw = m_draw ? m_draw->GetVCadSw() : nullptr) {
        const int no = rec->GetLayerNo(0);
        if (sw->IsDrawOK(VCADSWID_LAYER, no) == VCADSW_OFF) {
            // In DXF a negative colour number means the layer is off, and flag 1 means it is
            // frozen. CollectRecords lets the records of such layers through, so this entry is
            // what keeps them hidden.
            l->Color = -std::abs(l->Color);
            l->Flags |= 1;
        }
        // Flag 4 is a locked layer in DXF: its entities can be seen but not edited, the nearest
        // match to a layer switched off for searching.
        if (sw->IsSrchOK(VCADSWID_LAYER, no) == VCADSW_OFF) l->Flags |= 4;
    }
    if (m_doc->LayerTbl.AddData(l))
        m_layers[Key(e.Layer)] = 1;
    else
        delete l;
}

CString VDxfWriteConv::GetDxfLineType(int k)
{
    const VCLine* line = m_attr ? m_attr->GetLine(k) : nullptr;
    if (!line) return CString("Solidline");
    // The cache goes by style number, so a style gets its table entry and handle only on its first
    // use.
    auto it = m_lineTypes.find(k);
    if (it != m_lineTypes.end()) return it->second;
    if (line->num == 0) {
        // A solid style that names its DXF line type ("実線/CONTINUOUS") is written under it.
        const CString name = VDxfValidName(VDxfLineTypeOfStyle(line->name));
        if (name.IsEmpty()) return CString("Solidline");
        // A solid style may share an entry of the same name, whatever its case, since there is no
        // dash pattern to differ; a new entry is made only when none is found.
        bool have = false;
        for (VDxfRec* r = m_doc->LTypeTbl.TopData(); r && !have; r = m_doc->LTypeTbl.NextData(r))
            have = r->GetID() == VDXF_LTYPE && static_cast<VDxfLType*>(r)->Name.CompareNoCase(name) == 0;
        if (!have) {
            auto* lt = new VDxfLType;
            Handle(lt);
            lt->Name = name;
            lt->Description = "Solid line";
            if (!m_doc->LTypeTbl.AddData(lt)) {
                delete lt;
                return CString("Solidline");
            }
        }
        m_lineTypes[k] = name;
        return name;
    }
    // A style that names its DXF line type is written under that name, once per name.
    CString name = VDxfValidName(VDxfLineTypeOfStyle(line->name));
    // A dashed style can't share a name already in the table, as that entry has its own pattern.
    // The name is emptied and the style is numbered instead: style 4 becomes "line5".
    for (VDxfRec* r = m_doc->LTypeTbl.TopData(); r && !name.IsEmpty(); r = m_doc->LTypeTbl.NextData(r))
        if (r->GetID() == VDXF_LTYPE && static_cast<VDxfLType*>(r)->Name.CompareNoCase(name) == 0) name.Empty();
    if (name.IsEmpty()) name.Format("line%d", k + 1);
    auto* lt = new VDxfLType;
    Handle(lt);
    lt->Name = name;
    const int n = std::min<int>(line->num, VDxfLType::kMaxDashes);
    lt->DashCount = n;
    for (int i = 0; i < n; ++i) lt->Dashes[i] = std::fabs(line->size[i]);
    // A single length is written as a dash and a gap of that same length: one size of 3 gives the
    // pattern 3, 3.
    if (n == 1) {
        lt->DashCount = 2;
        lt->Dashes[1] = lt->Dashes[0];
    }
    if (!m_doc->LTypeTbl.AddData(lt)) {
        delete lt;
        return CString("Solidline");
    }
    m_lineTypes[k] = name;
    return name;
}

CString VDxfWriteConv::GetDxfTextStyle(const VGdbRec* rec, const VString& text)
{
    const VCElm* elm = Elm(rec);
    const VCElmAttr* a = elm ? elm->ElmAttr() : nullptr;
    const VCFont* font = m_attr && a ? m_attr->GetFont(a->font) : nullptr;
    const CString face = font ? font->font.face : CString();
    // These stand for a missing font and for any face not among the rows below, so the text always
    // has a style to name.
    CString style("MS Gothic"), file("MS Gothic.ttf");
    struct Row {
        const char* face;
        const char* style;
    };
    for (const Row& r :
         {Row{"ＭＳ 明朝", "MS Mincho"}, Row{"ＭＳ Ｐゴシック", "MS PGothic"}, Row{"ＭＳ Ｐ明朝", "MS PMincho"}})
        if (face.CompareNoCase(r.face) == 0) {
            style = r.style;
            file = CString(r.style) + ".ttf";
        }
    const bool vertical = text.prm.style == VSTRSTYLE_VERT;
    const bool italic = a && (a->flags & VCELMATTR_ITALIC);
    // Each setting has a style of its own, so a vertical or italic text never makes the others so.
    CString name = style;
    // The suffixes keep the settings apart: vertical italic text in MS Mincho is written under "MS
    // MinchoTI", and its upright horizontal form under "MS Mincho".
    if (vertical) name += "T";
    if (italic) name += "I";
    auto it = m_styles.find(Key(name));
    if (it != m_styles.end()) return it->second;
    auto* st = new VDxfStyle;
    Handle(st);
    st->Name = name;
    // Flag 4 of a DXF text style means vertical text.
    st->Flags = vertical ? 4 : 0;
    st->Oblique = italic ? 45.0 : 0.0;
    st->FontFile = file;
    if (!m_doc->StyleTbl.AddData(st)) {
        delete st;
        return CString("STANDARD");
    }
    m_styles[Key(name)] = name;
    return name;
}

// ------------------------------------------------------------------ entities

int VDxfWriteConv::ConvertRecords()
{
    if (m_progress) {
        m_progress->SetMessageText("ＤＸＦデータ作成");
        m_progress->SetProcessMax(static_cast<int>(m_records.size()));
    }
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_progress) {
            m_progress->SetProcessPos(static_cast<int>(i + 1));
            // Stopping returns 0 and leaves the entities made so far in the document, so the
            // caller has to decide what becomes of it.
            if (m_progress->IsStopped()) return 0;
        }
        const VGdbRec* rec = m_records[i];
        // Images were collected and sorted with the elements but are not converted in this loop;
        // they still count in the progress.
        if (rec->GetID() != VGDBID_ELM) continue;
        if (m_areaMode == kAll)
            WriteRecord(rec);
        else
            WriteRecordInArea(rec);
    }
    return 1;
}

double VDxfWriteConv::MainZ(const VGdbRec* rec) const
{
    double z = 0.0;
    // The height shared by all points, index -1, goes before that of point 0; a record with
    // neither lies at 0.
    if (VCDataIsH(rec, -1) && VCDataGetH(rec, &z, -1)) return z;
    if (VCDataIsH(rec, 0) && VCDataGetH(rec, &z, 0)) return z;
    return 0.0;
}

double VDxfWriteConv::Z(const VGdbRec* rec, int point) const
{
    double z = 0.0;
    if (VCDataIsH(rec, -1) && VCDataGetH(rec, &z, -1)) return z;
    if (VCDataIsH(rec, point) && VCDataGetH(rec, &z, point)) return z;
    return 0.0;
}

std::vector<double> VDxfWriteConv::Heights(const VGdbRec* rec, int count) const
{
    // One pass over the record's entries, as Z would find each: "H" for every point, else "H<i>".
    std::vector<double> z(static_cast<size_t>(std::max(count, 0)), 0.0);
    double main = 0.0;
    // A common height overrides any single ones, as it does in Z, so the entries need not be read
    // at all.
    if (VCDataIsH(rec, -1) && VCDataGetH(rec, &main, -1)) {
        std::fill(z.begin(), z.end(), main);
        return z;
    }
    for (int e = 0; e < rec->GetUserDataNum(); ++e) {
        const CString* name = rec->GetUserDataName(e);
        if (!name || name->GetLength() < 2 || (*name)[0] != 'H' || rec->GetUserDataSize(e) != sizeof(double)) continue;
        const std::string n = Key(*name);
        // The names are written without leading zeros: "H01" is no point's height.
        if (n.size() > 2 && n[1] == '0') continue;
        size_t i = 0;
        bool digits = true;
        for (size_t c = 1; c < n.size() && digits; ++c) {
            digits = n[c] >= '0' && n[c] <= '9';
            i = i * 10 + static_cast<size_t>(n[c] - '0');
            // Checking after every digit keeps the index from overflowing on a long name and drops
            // heights beyond the last point: with 12 points "H11" is taken and "H12" is not. With
            // a count of 0 nothing passes.
            if (i >= z.size()) digits = false;
        }
        // The value is copied byte by byte because the entry's data need not be aligned for a
        // double; its size was checked above.
        if (digits) std::memcpy(&z[i], rec->GetUserDataPtr(e), sizeof(double));
    }
    return z;
}

void VDxfWriteConv::AddExtents(const VShape* shape)
{
    VRect r;
    if (!VShapeToVRect(shape, &r)) return;
    VDxfHeader& h = m_doc->Header;
    // The first shape sets the box outright instead of widening it, so the header's starting
    // values don't pull the extents towards them.
    if (!m_extentsSet) {
        h.ExtMinX = r.GetLeft();
        h.ExtMinY = r.GetBottom();
        h.ExtMaxX = r.GetRight();
        h.ExtMaxY = r.GetTop();
        m_extentsSet = 1;
        return;
    }
    h.ExtMinX = std::min(h.ExtMinX, r.GetLeft());
    h.ExtMinY = std::min(h.ExtMinY, r.GetBottom());
    h.ExtMaxX = std::max(h.ExtMaxX, r.GetRight());
    h.ExtMaxY = std::max(h.ExtMaxY, r.GetTop());
}

namespace {

// The record's shape in paper coordinates: its own, or a copy taken through its matrix.
const VShape* PaperShape(const VGdbRec* rec, std::unique_ptr<VShape>* copy)
{
    const VCElm* elm = Elm(rec);
    const VShape* shape = elm ? elm->GetVShape() : nullptr;
    if (!shape) return nullptr;
    if (const VCMat* mat = rec->GetMat()) {
        // The caller's pointer owns the copy, so the shape returned here lives only as long as
        // that pointer; the record's own shape is left untouched.
        copy->reset(shape->Clone());
        (*copy)->MatrixUP(mat->GetVGMat());
        return copy->get();
    }
    return shape;
}

} // namespace

int VDxfWriteConv::WriteRecord(const VGdbRec* rec)
{
    std::unique_ptr<VShape> copy;
    const VShape* shape = PaperShape(rec, &copy);
    // A record without a shape counts as written, since there is nothing to convert.
    return !shape || ConvertShape(rec, shape, 1) ? 1 : 0;
}

// ------------------------------------------------------------------ area and arrowheads

int VDxfWriteConv::WriteRecordInArea(const VGdbRec* rec)
{
    std::unique_ptr<VShape> copy;
    const VShape* shape = PaperShape(rec, &copy);
    if (!shape || rec->GetID() != VGDBID_ELM) return 1;
    std::vector<VGdbRec*> pieces;
    switch (CutRecordByArea(rec, shape, &pieces)) {
    case 1: ConvertShape(rec, shape, 1); break;
    case 2:
        // The pieces were cut from a shape already in paper coordinates, so they go straight to
        // ConvertShape and not through a matrix again.
        for (VGdbRec* t : pieces) ConvertShape(t, static_cast<VCElm*>(t)->GetVShape(), 1);
        break;
    default: break;
    }
    // The clones belong to this method and are deleted once their entities have been made.
    for (VGdbRec* t : pieces) delete t;
    return 1;
}

int VDxfWriteConv::CutRecordByArea(const VGdbRec* rec, const VShape* s, std::vector<VGdbRec*>* pieces)
{
    const auto* elm = static_cast<const VCElm*>(rec);
    // Elements with a face are cut as areas, so that their pieces stay closed along the border;
    // the others are cut as plain lines.
    const BYTE faceByte = IsVCElmNotFace(elm) ? 0 : (VSHAPECUT_FACE | VSHAPECUT_ENCLOSED);
    VPt s0, e0;
    const int ends = GetVCArrowDataPt(s, &s0, &e0);
    const bool poly = m_areaMode == kPoly;
    const VShape* area = poly ? static_cast<const VShape*>(&m_areaPoly) : static_cast<const VShape*>(&m_areaRect);
    // Returns 0 to leave the record out, 1 to write it whole and 2 to write the pieces. Without a
    // crossing the shape lies on one side of the border, and one test of inside settles it.
    if (!VGIsCross(s, area)) return (poly ? VGAreaIn(s, &m_areaPoly) : VGAreaIn(s, &m_areaRect)) ? 1 : 0;
    // Images and texts can't be divided, so one that crosses the border is written whole.
    if (rec->GetID() == VGDBID_IMAGE || s->GetID() == VShapeIDString) return 1;
    VGBuff buf;
    const VSHAPECUTRES res = poly ? VGCut(s, m_areaPoly, VSHAPECUT_KEEPIN, faceByte, &buf)
                                  : VGCut(s, m_areaRect, VSHAPECUT_KEEPIN, faceByte, &buf);
    if (res == VSHAPECUTRES_IN) return 1;
    if (res == VSHAPECUTRES_OUT) return 0;
    const VCElmAttr A = *elm->ElmAttr();
    for (int k = 0; k < buf.GetNum(); ++k) {
        VShape* piece = buf.Get(k);
        VGdbRec* t = rec->Clone();
        if (!t) {
            delete piece;
            continue;
        }
        auto* te = static_cast<VCElm*>(t);
        te->SetVShape(piece);
        VCElmAttr* na = VCElmAttrClone(&A);
        if (!ends) {
            na->arrowS = na->arrowE = 0;
        } else {
            VPt ps, pe;
            if (GetVCArrowDataPt(piece, &ps, &pe)) {
                // Only a piece's end that is still an end of the uncut shape keeps its arrowhead.
                // A line from (0,0) to (10,0) cut at x = 6 leaves (0,0) to (6,0): the start
                // matches and keeps its head, the new end loses it.
                if (!Same(ps, s0)) na->arrowS = 0;
                if (!Same(pe, e0)) na->arrowE = 0;
            }
        }
        te->SetElmAttr(na);
        pieces->push_back(t);
    }
    // Each piece has been handed to a clone or deleted above, so the buffer has to let go of its
    // pointers without deleting them.
    buf.Clear(0);
    return 2;
}

void VDxfWriteConv::ConvertArrows(const VGdbRec* rec, const VShape* shape)
{
    const VCElmAttr& a = *static_cast<const VCElm*>(rec)->ElmAttr();
    for (int start = 1; start >= 0; --start) {
        const BYTE idx = start ? a.arrowS : a.arrowE;
        // Index 0 means no arrowhead at that end, and without the attribute table no arrow can be
        // looked up.
        if (!idx || !m_attr) continue;
        const VCArrow* arrow = m_attr->GetArrow(idx);
        if (!arrow) continue;
        const double scale = start ? a.arrowScaleS : a.arrowScaleE;
        VGBuff buf;
        if (CreateVCArrowData(arrow, &scale, start, shape, &buf) && buf.GetNum() > 0)
            ConvertArrowShapes(buf, arrow->type, rec);
    }
}

void VDxfWriteConv::ConvertArrowShapes(const VGBuff& shapes, int k, const VGdbRec* rec)
{
    if (k < 1 || k > 21) return;
    VCElmAttr b = *static_cast<const VCElm*>(rec)->ElmAttr();
    // -1 means the type has no filled part: type 4, for example, skips the face pass and is drawn
    // in outline only.
    int fill = -1;
    if (k == 1 || k == 2 || k == 3 || k == 12 || k == 13) fill = 1;
    if (k == 5 || k == 6 || k == 7 || k == 14 || k == 15) fill = 2;
    if (fill > 0) {
        SetVCElmFaceFlag(&b, fill);
        for (int i = 0; i < shapes.GetNum(); ++i) {
            const VShape* s = shapes.Get(i);
            // Only circles and closed polylines bound an area that can be filled; open parts of
            // the arrowhead wait for the outline pass.
            if (s &&
                (s->GetID() == VShapeIDCircle || (s->GetID() == VShapeIDPoly && static_cast<const VPoly*>(s)->closed)))
                ConvertFaceShape(rec, b, s);
        }
    }
    // The second pass draws every shape, the filled ones included, with the face switched off.
    // Coming after the faces, the outlines follow them in the document.
    SetVCElmFaceFlag(&b, 0);
    for (int i = 0; i < shapes.GetNum(); ++i) ConvertFaceShape(rec, b, shapes.Get(i));
}

void VDxfWriteConv::ConvertFaceShape(const VGdbRec* rec, const VCElmAttr& b, const VShape* s)
{
    if (!s) return;
    const int id = s->GetID();
    // The kind is checked before it indexes the table, and a kind whose row is empty is passed
    // over without output. The last argument is the face's colour, with 255 in place of the
    // element's own when the face is paper coloured.
    const FaceFn fn = VShapeIsKind(id) ? FaceTable()[id] : nullptr;
    if (fn) (this->*fn)(rec, b, s, IsVCElmFacePaper(b.flags) ? 255 : b.faceColor);
}
