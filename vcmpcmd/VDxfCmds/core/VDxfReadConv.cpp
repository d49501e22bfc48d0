/*
 * Converts a read DXF document into the records of the drawing. ConvertEntities walks the
 * entities, finds a handler for each in the FindEntityKind table and passes it to ConvertEntityOf;
 * shapes become elements through AddElement, while inserts and dimensions copy a converted block
 * through PlaceBlock. Converted blocks hang on the UserData of the document's block records, made
 * by ConvertBlocks or on demand by FindBlock, and stay there until FreeBlocks. MapEntityAttr turns
 * layer, colour, weight and line type into drawing attributes and adds pens and layers as needed.
 * A refusal, once set, ends the loops, and what could not be taken is gathered in lists of
 * left-out, damaged and missing things.
 */
#include "VDxfReadConv.h"

#include "VDxfBezierPieces.h"
#include "VDxfColour.h"
#include "VDxfConvProgress.h"
#include "VDxfHatchMap.h"
#include "VDxfKept.h"
#include "VDxfLineTypeName.h"
#include "VDxfSplineCurve.h"
#include "VDxfStretch.h"

#include "VBezier.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCImage.h"
#include "VCImagePrm.h"
#include "VCadData.h"
#include "VCadDocReach.h"
#include "VDxfEllipse.h"
#include "VDxfFace.h"
#include "VDxfHatch.h"
#include "VDxfImage.h"
#include "VDxfInsert.h"
#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfPair.h"
#include "VDxfPoly.h"
#include "VDxfSpline.h"
#include "VDxfText.h"
#include "VDxfXLine.h"
#include "VEllipse.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGMove.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VSpline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Every record of a tree, the tree's own included: what one more copy of it costs.
long long CountTree(const VGdbRec* rec)
{
    // The record itself counts too: a table holding three elements costs 4.
    long long n = 1;
    if (VGdbIsTblID(rec->GetID())) {
        const auto* t = static_cast<const VGdbTbl*>(rec);
        for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) n += CountTree(c);
    }
    return n;
}

// The casts trust id to be the record's own. Null means a record without common entity fields.
// More kinds are listed than can be converted, since ConvertEntities looks at the paper space mark
// before it asks for a handler.
const VDxfEnti* EntiOf(const VDxfRec& r, int id)
{
    switch (id) {
    case VDXF_ARC: return &static_cast<const VDxfArc&>(r).Enti;
    case VDXF_CIRCLE: return &static_cast<const VDxfCircle&>(r).Enti;
    case VDXF_ELLIPSE: return &static_cast<const VDxfEllipse&>(r).Enti;
    case VDXF_LINE: return &static_cast<const VDxfLine&>(r).Enti;
    case VDXF_POINT: return &static_cast<const VDxfPoint&>(r).Enti;
    case VDXF_LWPOLYLINE: return &static_cast<const VDxfLWPoly&>(r).Enti;
    case VDXF_POLYLINE: return &static_cast<const VDxfPoly&>(r).Enti;
    case VDXF_SPLINE: return &static_cast<const VDxfSpline&>(r).Enti;
    case VDXF_LEADER: return &static_cast<const VDxfLeader&>(r).Enti;
    case VDXF_SOLID: return &static_cast<const VDxfSolid&>(r).Enti;
    case VDXF_TEXT: return &static_cast<const VDxfText&>(r).Enti;
    case VDXF_MTEXT: return &static_cast<const VDxfMText&>(r).Enti;
    case VDXF_HATCH: return &static_cast<const VDxfHatch&>(r).Enti;
    case VDXF_INSERT: return &static_cast<const VDxfInsert&>(r).Enti;
    case VDXF_DIMENSION: return &static_cast<const VDxfDim&>(r).Enti;
    case VDXF_IMAGE: return &static_cast<const VDxfImage&>(r).Enti;
    case VDXF_3DFACE: return &static_cast<const VDxf3DFace&>(r).Enti;
    case VDXF_XLINE:
    case VDXF_RAY: return &static_cast<const VDxfXLine&>(r).Enti;
    case VDXF_ATTDEF: return &static_cast<const VDxfAttDef&>(r).Enti;
    case VDXF_ATTRIB: return &static_cast<const VDxfAttrib&>(r).Enti;
    default: return nullptr;
    }
}

// A name other programs stored with Windows separators, as this platform's path; the second byte
// of a double-byte character may be a backslash and stays.
CString WithSlashes(const CString& name)
{
    std::string out(name.GetString(), static_cast<size_t>(name.GetLength()));
    for (size_t i = 0; i < out.size(); ++i) {
        if (VIsLeadByte(static_cast<unsigned char>(out[i])) && i + 1 < out.size())
            ++i;
        else if (out[i] == '\\')
            out[i] = '/';
    }
    return CString(out.c_str());
}

// What the read found among an entity's values that is no finite number: a polyline's vertices
// are records of their own.
unsigned char NotFiniteOf(const VDxfRec& rec)
{
    unsigned char bits = rec.NotFinite;
    if (rec.GetID() == VDXF_POLYLINE) {
        const auto& p = static_cast<const VDxfPoly&>(rec);
        for (VDxfRec* v = p.TopData(); v; v = p.NextData(v)) bits |= v->NotFinite;
    }
    return bits;
}

// The kind of damage an entity of keyword is counted under: a value that is no number weighs
// more than an infinite one, so an entity holding both counts once, as the first.
CString NotFiniteKind(unsigned char bits, const char* keyword)
{
    CString kind((bits & VDXF_NOT_A_NUMBER) ? "NaN（数値でない値）を含む " : "無限大の値を含む ");
    return kind + (keyword ? keyword : "?");
}

// A drive letter counts as well, so that "C:/plan/a.png" is not joined to the folder of the DXF
// file.
bool IsAbsolute(const CString& p)
{
    if (p.IsEmpty()) return false;
    if (p[0] == '\\' || p[0] == '/') return true;
    return p.GetLength() >= 2 && p[1] == ':';
}

} // namespace

VDxfReadConv::VDxfReadConv(VGdbAttr* attr, VDxfConvProgress* progress) : m_attr(attr), m_progress(progress) {}

VDxfReadConv::~VDxfReadConv() = default;

// The first reason is kept, as later ones tend to follow from it. Setting it makes IsRefused stop
// the conversion loops.
void VDxfReadConv::Refuse(const CString& text)
{
    if (m_refusal.IsEmpty()) m_refusal = text;
}

void VDxfReadConv::ApplyBulge(VPoly* poly, int i, const double& b)
{
    const int n = poly->GetPtNum();
    if (VIsZero(b) || n < 2 || i < 0 || i >= n) return;
    // A bulge is the tangent of a quarter of the arc's angle. With b = 1 theta is pi and the
    // radius half the chord; with b = 0.4142 theta is 90 degrees and a chord of 2 gives 1.414. The
    // sign of b passes on to r. theta stays inside two pi either way and b is not zero here, so
    // the sine is no zero.
    const double theta = 4.0 * std::atan(b);
    const VPt& p = *poly->Pt(i);
    const VPt& q = *poly->Pt((i + 1) % n);
    const double c = VGetDist(p.x, p.y, q.x, q.y);
    const double r = c * 0.5 / std::sin(theta / 2.0);
    // The last argument picks the longer of the two arcs that share chord and radius, which is the
    // case beyond a half circle.
    poly->SetHalf(i, r, std::fabs(theta) > VGetPi(1) ? 1 : 0);
}

// ------------------------------------------------------------------ attributes

int VDxfReadConv::PenFromWeight(int weight)
{
    // Weights are hundredths of a millimetre, so 25 is a pen of 0.25. Zero and the negative codes
    // name no width and give pen 0, as does a page that takes no further pen.
    if (weight <= 0 || !m_attr) return 0;
    const double width = weight / 100.0;
    for (int i = 0; i < m_attr->GetPenNum(); ++i)
        if (VIsZero(m_attr->GetPen(i)->width - width)) return i;
    VCPen pen;
    pen.width = width;
    pen.color = 0;
    const int idx = m_attr->AddPen(pen);
    return idx < 0 ? 0 : idx;
}

int VDxfReadConv::LineStyleFromLType(const CString& name, const VDxfObject& doc) const
{
    const VDxfLType* lt = nullptr;
    for (VDxfRec* r = doc.LTypeTbl.TopData(); r; r = doc.LTypeTbl.NextData(r))
        if (r->GetID() == VDXF_LTYPE && static_cast<VDxfLType*>(r)->Name == name) {
            lt = static_cast<VDxfLType*>(r);
            break;
        }
    // Style 0 stands for all that cannot be matched: an unknown name, a line type without dashes,
    // or no page attributes.
    if (!lt || lt->DashCount == 0 || !m_attr) return 0;
    // A style named for this line type is the one meant; the counts below only guess.
    for (int i = 0; i < m_attr->GetLineNum(); ++i) {
        const VCLine* style = m_attr->GetLine(i);
        if (style && style->num != 0 && VDxfLineTypeOfStyle(style->name).CompareNoCase(lt->Name) == 0) return i;
    }
    struct Row {
        const char* names[3];
        int n;
    };
    static const Row rows[] = {
        {{"BORDER", "BORDER2", "BORDERX2"}, 4},
        {{"CENTER", "CENTER2", "CENTERX2"}, 4},
        {{"DASHDOT", "DASHDOT2", "DASHDOTX2"}, 4},
        {{"DASHED", "DASHED2", "DASHEDX2"}, 1},
        {{"DIVIDE", "DIVIDE2", "DIVIDEX2"}, 6},
        {{"DOT", "DOT2", "DOTX2"}, 2},
        {{"HIDDEN", "HIDDEN2", "HIDDENX2"}, 1},
        {{"PHANTOM", "PHANTOM2", nullptr}, 6},
        {{"PHANTOMX2", nullptr, nullptr}, 4},
        {{"ACAD_ISO02W100", "ACAD_ISO03W100", nullptr}, 2},
        {{"ACAD_ISO04W100", nullptr, nullptr}, 4},
        {{"ACAD_ISO05W100", nullptr, nullptr}, 6},
        {{"ACAD_ISO06W100", nullptr, nullptr}, 8},
        {{"ACAD_ISO07W100", nullptr, nullptr}, 2},
        {{"ACAD_ISO08W100", nullptr, nullptr}, 4},
        {{"ACAD_ISO09W100", nullptr, nullptr}, 6},
        {{"ACAD_ISO10W100", "ACAD_ISO11W100", nullptr}, 4},
        {{"ACAD_ISO12W100", "ACAD_ISO13W100", nullptr}, 6},
        {{"ACAD_ISO14W100", nullptr, nullptr}, 8},
        {{"ACAD_ISO15W100", nullptr, nullptr}, 10},
    };
    int n = -1;
    for (const Row& row : rows)
        for (const char* nm : row.names)
            if (nm && lt->Name.CompareNoCase(nm) == 0) n = row.n;
    // A type not in the table goes by its own dash count: five dashes look for a style with num 5,
    // one or two for num 1. The first style with that number is taken.
    if (n < 0) n = lt->DashCount > 2 ? lt->DashCount : 1;
    for (int i = 0; i < m_attr->GetLineNum(); ++i)
        if (m_attr->GetLine(i)->num == n) return i;
    return 0;
}

CString VDxfReadConv::MapFontName(const CString& name)
{
    // The Latin names of these faces are turned into their Japanese ones; other names pass
    // unchanged.
    if (name.CompareNoCase("MS Gothic") == 0) return CString("ＭＳ ゴシック");
    if (name.CompareNoCase("MS Mincho") == 0) return CString("ＭＳ 明朝");
    if (name.CompareNoCase("MS PGothic") == 0) return CString("ＭＳ Ｐゴシック");
    if (name.CompareNoCase("MS PMincho") == 0) return CString("ＭＳ Ｐ明朝");
    return name;
}

int VDxfReadConv::FindTextStyle(const CString& styleName, const VDxfObject& doc, VCElmAttr* attr,
                                const VDxfRec** style) const
{
    // The style's name goes through MapFontName before the comparison, so styleName has to be a
    // mapped name too: a style stored as "MS Gothic" is found under the Japanese name.
    const VDxfStyle* found = nullptr;
    if (!styleName.IsEmpty())
        for (VDxfRec* r = doc.StyleTbl.TopData(); r; r = doc.StyleTbl.NextData(r))
            if (r->GetID() == VDXF_STYLE && MapFontName(static_cast<VDxfStyle*>(r)->Name) == styleName) {
                found = static_cast<VDxfStyle*>(r);
                break;
            }
    if (style) *style = found;
    // Font 0 stays when no font of the page has the face the style names. The loop takes the first
    // page font that fits either the big font or the plain one.
    attr->font = 0;
    if (found && m_attr && (!found->BigFontFile.IsEmpty() || !found->FontFile.IsEmpty())) {
        for (int i = 0; i < m_attr->GetFontNum(); ++i) {
            const CString& face = m_attr->GetFont(i)->font.face;
            if ((!found->BigFontFile.IsEmpty() && face == found->BigFontFile) ||
                (!found->FontFile.IsEmpty() && face == found->FontFile)) {
                attr->font = static_cast<std::uint16_t>(i);
                break;
            }
        }
    }
    return found && found->Flags == 4 ? 1 : 0;
}

int VDxfReadConv::MapEntityAttr(const VDxfEnti& e, const VDxfObject& doc, int* layerNo, VCElmAttr* a)
{
    // Entities of a file share a few layer and attribute combinations; each is looked up once,
    // having added what it needs to the page the first time.
    const Mapped* m = nullptr;
    // The document is part of the key because the same layer name may mean other colours and pens
    // in another one.
    for (const Mapped& k : m_mapped)
        if (k.doc == &doc && k.color == e.Color && k.trueColor == e.TrueColor && k.weight == e.LineWeight &&
            k.layer == e.Layer && k.ltype == e.LType) {
            m = &k;
            break;
        }
    if (!m) {
        // When the list is full its oldest entry goes, which costs at most another lookup later,
        // since Map finds the layer and pen it added before.
        if (m_mapped.size() >= kMappedKept) m_mapped.erase(m_mapped.begin());
        m_mapped.push_back(Map(e, doc));
        m = &m_mapped.back();
    }
    // Negative numbers mean that neither the entity nor its layer settled the value; the caller's
    // default then stays.
    if (m->pen >= 0) a->pen = static_cast<BYTE>(m->pen);
    if (m->colorNo >= 0) a->color = static_cast<BYTE>(m->colorNo);
    a->textColor = a->color;
    if (m->line >= 0) a->line = static_cast<BYTE>(m->line);
    *layerNo = m->layerNo;
    return 1;
}

VDxfReadConv::Mapped VDxfReadConv::Map(const VDxfEnti& e, const VDxfObject& doc)
{
    Mapped m;
    m.doc = &doc;
    m.layer = e.Layer;
    m.ltype = e.LType;
    m.color = e.Color;
    m.trueColor = e.TrueColor;
    m.weight = e.LineWeight;
    const VDxfLayer* layer = nullptr;
    if (!e.Layer.IsEmpty())
        for (VDxfRec* r = doc.LayerTbl.TopData(); r; r = doc.LayerTbl.NextData(r))
            if (r->GetID() == VDXF_LAYER && static_cast<VDxfLayer*>(r)->Name == e.Layer) {
                layer = static_cast<VDxfLayer*>(r);
                break;
            }
    // -1 is "by layer". A "by block" weight of -2 goes to PenFromWeight and gives pen 0 for now;
    // the mark ConvertEntityOf sets lets TakeInsertLayer put the insert's pen in its place.
    if (e.LineWeight != -1)
        m.pen = static_cast<BYTE>(PenFromWeight(e.LineWeight));
    else if (layer)
        m.pen = static_cast<BYTE>(PenFromWeight(layer->LineWeight));
    // The library reads a missing colour as 256, by layer: both take the layer's colour, unless
    // the entity gives a true colour of its own, which peers show instead.
    if (e.Color != -1 && e.Color != 256)
        m.colorNo = VDxfDrawingColour(e.Color, e.TrueColor);
    else if (e.TrueColor >= 0)
        m.colorNo = VDxfNearestColour(e.TrueColor);
    else if (layer)
        m.colorNo = VDxfDrawingColour(layer->Color, layer->TrueColor);
    if (!e.LType.IsEmpty() && e.LType != "ByLayer")
        m.line = static_cast<BYTE>(LineStyleFromLType(e.LType, doc));
    else if (layer)
        m.line = static_cast<BYTE>(LineStyleFromLType(layer->LType, doc));
    if (!m_attr) return m;
    // A layer the page already has is used as it is, with its own colour and pen; the file's
    // values go into a newly added layer alone.
    const int idx = m_attr->GetLayerNameToIdx(e.Layer);
    if (idx != -1) {
        m.layerNo = idx;
        return m;
    }
    VCLayer nl;
    nl.name = e.Layer;
    if (layer) {
        if (layer->LineWeight > 0)
            for (int i = 0; i < m_attr->GetPenNum(); ++i)
                if (VIsZero(m_attr->GetPen(i)->width - layer->LineWeight / 100.0)) {
                    nl.pen = static_cast<BYTE>(i);
                    break;
                }
        nl.color = VDxfDrawingColour(layer->Color, layer->TrueColor);
        nl.line = static_cast<BYTE>(LineStyleFromLType(layer->LType, doc));
    }
    const int added = m_attr->AddLayer(nl);
    // When the page takes no more layers the entity lands on layer 0 and is not lost.
    m.layerNo = added < 0 ? 0 : added;
    return m;
}

// ------------------------------------------------------------------ blocks

int VDxfReadConv::ConvertBlocks(const VDxfObject& doc)
{
    if (m_progress) {
        m_progress->SetMessageText("グループデータ解析中");
        m_progress->SetProcessMax(doc.BlockTbl.Count);
    }
    int i = 0;
    for (VDxfRec* r = doc.BlockTbl.TopData(); r && !IsRefused(); r = doc.BlockTbl.NextData(r), ++i) {
        if (m_progress) m_progress->SetProcessPos(i);
        // UserData is already set when an earlier block inserted this one and FindBlock converted
        // it on the way.
        if (r->GetID() != VDXF_BLOCK || r->UserData) continue;
        // The empty parts are hung on the block before its contents are converted. A block that
        // inserts itself, directly or through others, then finds them and does not start
        // converting itself again without end.
        r->UserData = VCPartsClone();
        ConvertBlock(*static_cast<VDxfBlock*>(r), doc);
    }
    return 1;
}

int VDxfReadConv::ConvertBlock(VDxfBlock& block, const VDxfObject& doc)
{
    auto* parts = static_cast<VCParts*>(block.UserData);
    if (!parts) return 1;
    // m_depth counts blocks being converted inside one another. It also tells ConvertEntityOf that
    // an entity belongs to a block definition, so it must be brought back down after the loop.
    if (m_depth >= kMaxNesting) {
        Refuse("ブロックの入れ子が16段を超えているため読み込めません。");
        return 1;
    }
    ++m_depth;
    // Contents stay in the block's own coordinates, without a sheet matrix or material number;
    // PlaceBlock gives both to each copy.
    for (VDxfRec* e = block.TopData(); e && !IsRefused(); e = block.NextData(e))
        ConvertEntity(parts, *e, 0, nullptr, doc);
    --m_depth;
    return 1;
}

int VDxfReadConv::ConvertEntities(VGdbTbl* target, int matNo, const VGMatrix* sheet, const VDxfObject& doc)
{
    if (m_progress) {
        m_progress->SetMessageText("ＣＡＤデータ作成");
        m_progress->SetProcessMax(doc.Count);
    }
    // Returns 0 when the user stopped the run and 1 otherwise, a refusal included, so a caller has
    // to ask IsRefused as well.
    int i = 0;
    // The bar cannot show a step of less than a thousandth of the entities, so it is moved no
    // oftener; the stop is looked at for each.
    const int step = std::max(1, doc.Count / 1024);
    // Only values near the largest a double holds can go past it on the sheet's scale.
    const double scale = sheet ? std::max({1.0, std::fabs(sheet->GetScaleX()), std::fabs(sheet->GetScaleY())}) : 1.0;
    // Written as a negated "less than" so that a product that is no number also turns the check
    // on. For ordinary files it stays off and saves measuring each new record.
    const bool overflows = !(doc.LargestReal * scale < 1e300);
    m_made.clear();
    for (VDxfRec* r = doc.TopData(); r && !IsRefused(); r = doc.NextData(r), ++i) {
        if (m_progress) {
            if (m_progress->IsStopped()) return 0;
            if (i % step == 0) m_progress->SetProcessPos(i);
        }
        // The kind and the common fields are looked up once an entity, for the tests and the conversion.
        const VDxfID id = r->GetID();
        const VDxfEnti* enti = EntiOf(*r, id);
        // A layout's title block and notes are drawn on the sheet of a layout, which the plan
        // does not have: they would land on top of the plan.
        if (enti && enti->PaperSpace == 1) {
            m_leftOut.Add(kVDxfPaperSpace);
            continue;
        }
        const EntityKind* kind = FindEntityKind(id);
        if (!kind) {
            const char* keyword = VDxfKeywordOf(id);
            m_leftOut.Add(keyword ? keyword : "?");
            continue;
        }
        if (target && !IsRefused()) {
            // The last record before the conversion is remembered, because one entity may add
            // several records or none; whatever follows last afterwards is its work.
            const VGdbRec* last = static_cast<const VGdbRec*>(target->BeforeRec(nullptr));
            ConvertEntityOf(target, *r, *kind, enti, matNo, sheet, doc);
            if (overflows) DropUnplaced(target, last, VDxfKeywordOf(id));
            // What each entity made, for the count of those past the range once they have a place.
            if (VGdbRec* first = last ? target->NextData(last) : target->TopData()) m_made.push_back({first, id});
        }
    }
    return m_progress && m_progress->IsStopped() ? 0 : 1;
}

namespace {

// The extent of the shapes a record holds, in their own coordinates: the records of an import
// are in no drawing yet, so their boxes would miss the sheet's matrix.
void ShapeExtent(const VGdbRec* rec, VRect* out, bool* found)
{
    if (rec->GetID() == VGDBID_ELM || rec->GetID() == VGDBID_IMAGE) {
        VRect r;
        const VShape* s = static_cast<const VCElm*>(rec)->GetVShape();
        if (!s || !VShapeToVRect(s, &r)) return;
        *out = *found ? (*out | r) : r;
        *found = true;
        return;
    }
    // Records that are neither shapes nor tables add nothing, and found stays as it was.
    if (!VGdbIsTblID(rec->GetID())) return;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) ShapeExtent(c, out, found);
}

} // namespace

// Looks at the records after last, or at the whole table when it was empty before. A placed block
// is one record, so a single shape out of bounds drops the whole copy.
void VDxfReadConv::DropUnplaced(VGdbTbl* target, const VGdbRec* last, const char* keyword)
{
    for (VGdbRec* r = last ? target->NextData(last) : target->TopData(); r;) {
        // The neighbour is taken first, since r may be deleted below.
        VGdbRec* next = target->NextData(r);
        VRect box;
        bool found = false;
        ShapeExtent(r, &box, &found);
        if (found &&
            !(std::isfinite(box.x1) && std::isfinite(box.y1) && std::isfinite(box.x2) && std::isfinite(box.y2))) {
            target->DelRec(r);
            delete r;
            m_damaged.Add(CString("扱える大きさを超える値を含む ") + (keyword ? keyword : "?"));
        }
        r = next;
    }
}

void VDxfReadConv::CountPastRange(const VGdbTbl* target, const VGMatrix& up)
{
    // Starting from an empty list lets the count be repeated with another matrix.
    m_pastRange = VDxfLeftOut();
    for (size_t i = 0; i < m_made.size(); ++i) {
        // An entity's records run from its first one up to the first one of the next entry. The
        // pointers come from ConvertEntities, so target must be the same table, with none of those
        // records deleted since. An entity counts once however many of its records lie past the
        // range.
        const VGdbRec* end = i + 1 < m_made.size() ? m_made[i + 1].first : nullptr;
        bool past = false;
        for (const VGdbRec* r = m_made[i].first; r && r != end && !past; r = target->NextData(r)) {
            VRect box;
            past = VCadDocTrueExtent(r, &box) && VCadDocReachOf(box, up).past;
        }
        if (past) {
            const char* keyword = VDxfKeywordOf(static_cast<VDxfID>(m_made[i].second));
            m_pastRange.Add(keyword ? keyword : "?");
        }
    }
}

void VDxfReadConv::FreeBlocks(const VDxfObject& doc)
{
    // The document's block records hold these parts by a bare pointer, so this call is what
    // releases them. Clearing the pointer keeps a second call harmless and makes FindBlock convert
    // afresh if it is asked again.
    for (VDxfRec* r = doc.BlockTbl.TopData(); r; r = doc.BlockTbl.NextData(r)) {
        delete static_cast<VCParts*>(r->UserData);
        r->UserData = nullptr;
    }
}

VDxfBlock* VDxfReadConv::FindBlock(const CString& name, const VDxfObject& doc)
{
    for (VDxfRec* r = doc.BlockTbl.TopData(); r; r = doc.BlockTbl.NextData(r))
        if (r->GetID() == VDXF_BLOCK && static_cast<VDxfBlock*>(r)->Name == name) {
            auto* b = static_cast<VDxfBlock*>(r);
            // Blocks may be used before their turn in ConvertBlocks, for instance by an insert in
            // an earlier block, so a missing conversion is made up here.
            if (!b->UserData) {
                b->UserData = VCPartsClone();
                ConvertBlock(*b, doc);
            }
            return b->UserData ? b : nullptr;
        }
    return nullptr;
}

// What an entity of a block takes from the insert that places it: on layer "0" the insert's
// layer and what "by layer" means there, and "by block" the insert's own colour, line type and
// pen. Only block definitions carry the mark, never the drawing.
namespace {

const char kFromInsert[] = "DXFFROMINSERT";
// The low three bits say what "by layer" left open, the next three what "by block" left open, and
// the top bit that the entity lies on layer "0". A line on layer "0" with everything by layer
// carries 0x87.
constexpr BYTE kByColor = 1, kByLine = 2, kByPen = 4;
constexpr BYTE kBlockColor = 8, kBlockLine = 16, kBlockPen = 32, kOnLayer0 = 0x80;

} // namespace

void VDxfReadConv::TakeInsertLayer(VGdbRec* rec, const VDxfEnti& insert, int keepMarks, const VDxfObject& doc)
{
    if (!rec) return;
    // Tables pass the call down to their records, so one call settles a whole copied block.
    if (VGdbIsTblID(rec->GetID())) {
        auto* t = static_cast<VGdbTbl*>(rec);
        for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) TakeInsertLayer(c, insert, keepMarks, doc);
        return;
    }
    if (rec->GetID() != VGDBID_ELM || !rec->IsUserData(kFromInsert)) return;
    const BYTE* mark = rec->GetUserDataPtr(kFromInsert);
    BYTE by = mark && rec->GetUserDataSize(kFromInsert) == 1 ? *mark : 0;
    auto* elm = static_cast<VCElm*>(rec);
    if (!elm->GetElmAttr()) return;
    // The changes are made on a copy of the attributes, which is handed to the element at the end.
    // This comes after the last early return, so the copy is not left behind.
    VCElmAttr* a = VCElmAttrClone(elm->GetElmAttr());
    const auto setColor = [a](BYTE c) {
        // A face drawn in the entity's colour follows it.
        if (a->faceColor == a->color) a->faceColor = c;
        a->color = a->textColor = c;
    };
    // An insert that is itself on layer "0" or "by block" inside another block passes the
    // question on to the outer insert.
    const bool keepLayer = keepMarks && insert.Layer == "0";
    if ((by & kOnLayer0) && !keepLayer) {
        // With the insert on layer "WALL" the element moves to WALL and takes from it just the
        // values whose bits are set; a colour of its own stays. With the insert on "0" as well
        // there is nothing to change, and the layer bits are simply cleared.
        if (insert.Layer != "0") {
            VDxfEnti onLayer;
            onLayer.Layer = insert.Layer;
            VCElmAttr from;
            int layerNo = 0;
            MapEntityAttr(onLayer, doc, &layerNo, &from);
            elm->SetLayerNo(layerNo);
            if (by & kByColor) setColor(from.color);
            if (by & kByLine) a->line = from.line;
            if (by & kByPen) a->pen = from.pen;
        }
        by = static_cast<BYTE>(by & ~(kOnLayer0 | kByColor | kByLine | kByPen));
    }
    if (by & (kBlockColor | kBlockLine | kBlockPen)) {
        VCElmAttr from;
        int layerNo = 0;
        // Here the insert is mapped as an entity of its own, so an insert that is by layer passes
        // on the colour, line type and pen of its layer.
        MapEntityAttr(insert, doc, &layerNo, &from);
        if ((by & kBlockColor) && !(keepMarks && insert.Color == 0)) {
            setColor(from.color);
            by = static_cast<BYTE>(by & ~kBlockColor);
        }
        if ((by & kBlockLine) && !(keepMarks && insert.LType.CompareNoCase("ByBlock") == 0)) {
            a->line = from.line;
            by = static_cast<BYTE>(by & ~kBlockLine);
        }
        if ((by & kBlockPen) && !(keepMarks && insert.LineWeight == -2)) {
            a->pen = from.pen;
            by = static_cast<BYTE>(by & ~kBlockPen);
        }
    }
    elm->SetElmAttr(a);
    // Bits left over wait for the insert one level further out. With keepMarks 0 every branch
    // clears its bits, so nothing of the mark reaches the drawing.
    if (by)
        rec->SetUserData(kFromInsert, &by, 1);
    else
        rec->DelUserData(kFromInsert);
}

void VDxfReadConv::PlaceBlock(VGdbTbl* target, const CString& name, const VMatrix& place, double colStep,
                              double rowStep, double angle, int cols, int rows, int matNo, const VGMatrix* sheet,
                              const VDxfObject& doc, const VDxfEnti& placing)
{
    VDxfBlock* block = FindBlock(name, doc);
    if (!block || IsRefused()) return;
    auto* parts = static_cast<VCParts*>(block->UserData);
    // A 10 by 10 grid of a block with 50 records costs 5000. m_copies runs over the whole import,
    // copies into other blocks included, so small blocks nested in one another cannot grow past
    // the limit step by step either.
    const long long cost = static_cast<long long>(cols) * rows * CountTree(parts);
    if (static_cast<long long>(cols) * rows > kMaxCopies || cost > kMaxCopies - m_copies) {
        Refuse("ブロックの配置が100万個を超えるため読み込めません。");
        return;
    }
    m_copies += cost;
    // Stretched across, the block's circles and arcs are ellipses; every cell stretches alike.
    std::unique_ptr<VGdbRec> stretched;
    if (!VDxfIsConformal(place)) {
        // The stretching works on a copy, since the block's own parts serve other inserts too. One
        // stretched copy is the source for all cells, and the pointer deletes it at the end.
        stretched.reset(VCExCopy(parts));
        VDxfStretchCircles(stretched.get(), place, kCurveTolerance);
    }
    const VGdbRec* from = stretched ? stretched.get() : parts;
    const double ca = std::cos(angle), sa = std::sin(angle);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            VMatrix m = place;
            // The grid runs along the insert's own axes.
            const double dx = c * colStep, dy = r * rowStep;
            // The shift comes after the whole placement, so the steps are turned but not scaled.
            // With a turn of 90 degrees and a column step of 10 the second column lies at (0, 10)
            // from the first.
            if (c || r) m.Move(dx * ca - dy * sa, dx * sa + dy * ca);
            VGdbRec* copy = VCExCopy(from);
            if (!copy) continue;
            VCExMovePtr(copy, nullptr, &m, sheet);
            VCExSetMatNo(copy, matNo);
            // Inside another block definition the marks must survive for the outer insert; in the
            // drawing itself they are settled for good.
            TakeInsertLayer(copy, placing, target->GetID() == VGDBID_PARTS, doc);
            // In a block definition the copy is emptied into the target and its shell deleted, so
            // nested inserts leave a flat list. In the drawing the copy stays together as one
            // record.
            if (target->GetID() == VGDBID_PARTS) {
                auto* t = static_cast<VGdbTbl*>(copy);
                while (VGdbRec* child = t->TopData())
                    if (!target->AddData(child)) {
                        // A refused record is taken out and deleted, so the loop goes on to the
                        // next one.
                        t->DelRec(child);
                        delete child;
                    }
                delete copy;
            } else if (!target->AddData(copy)) {
                delete copy;
            }
        }
}

// ------------------------------------------------------------------ entities

VCElm* VDxfReadConv::AddElement(VGdbTbl* target, VShape* shape, const VCElmAttr& attr, int matNo, int layerNo,
                                const VGMatrix* sheet, const std::vector<double>* heights, const double* mainHeight,
                                const VCElmFace* face)
{
    // The shape belongs to this method from the call on, also when it returns null; a caller must
    // not delete it or use it afterwards.
    std::unique_ptr<VShape> own(shape);
    if (!shape || IsRefused()) return nullptr;
    // Shapes are turned into sheet coordinates before the element is made; inside a block sheet is
    // null and they stay as the file has them.
    if (sheet) shape->MatrixPU(*sheet);
    VCElm* elm = VCElmClone(own.release(), &attr);
    if (!elm) return nullptr;
    elm->SetMatNo(matNo);
    elm->SetLayerNo(layerNo);
    // m_hatchScale and m_hatchName are not arguments: whoever passes a face has to have set both
    // for this hatch before.
    if (face) {
        elm->SetElmFace(VCElmFaceClone(face));
        VDxfSetHatchScale(elm, m_hatchScale);
        VDxfSetHatchName(elm, face->hatch, m_hatchName);
    }
    // A line's two end heights would otherwise move its first entry to make room for the second.
    const size_t entries = (mainHeight ? 1 : 0) + (heights ? heights->size() : 0) + (m_fromInsert ? 1 : 0);
    if (entries > 1) elm->ReserveUserData(elm->GetUserDataNum() + static_cast<int>(entries));
    if (mainHeight) VCDataSetH(elm, *mainHeight, -1);
    if (heights) VCDataSetHs(elm, heights->data(), static_cast<int>(heights->size()));
    if (m_fromInsert) elm->SetUserData(kFromInsert, &m_fromInsert, 1);
    // Success hands the element to target; the pointer returned is for further settings and is not
    // the caller's to delete.
    if (!target->AddData(elm)) {
        delete elm;
        return nullptr;
    }
    return elm;
}

// Inserts, dimensions and images place what they name; every other kind becomes elements with
// the attributes its entity maps to.
const VDxfReadConv::EntityKind* VDxfReadConv::FindEntityKind(int id)
{
    // Each row fills one of the two method pointers, place or shape, and ConvertEntityOf tells by
    // that which path to take. An id missing here is reported as left out by ConvertEntities and
    // passed over by ConvertEntity.
    static const EntityKind kinds[] = {
        {VDXF_INSERT, &VDxfReadConv::ConvertInsert, nullptr},
        {VDXF_DIMENSION, &VDxfReadConv::ConvertDimension, nullptr},
        {VDXF_IMAGE, &VDxfReadConv::ConvertImage, nullptr},
        {VDXF_ARC, nullptr, &VDxfReadConv::EntityArc},
        {VDXF_CIRCLE, nullptr, &VDxfReadConv::EntityCircle},
        {VDXF_ELLIPSE, nullptr, &VDxfReadConv::EntityEllipse},
        {VDXF_LINE, nullptr, &VDxfReadConv::EntityLine},
        {VDXF_POINT, nullptr, &VDxfReadConv::EntityPoint},
        {VDXF_LWPOLYLINE, nullptr, &VDxfReadConv::EntityLWPoly},
        {VDXF_POLYLINE, nullptr, &VDxfReadConv::EntityPoly},
        {VDXF_SPLINE, nullptr, &VDxfReadConv::EntitySpline},
        {VDXF_LEADER, nullptr, &VDxfReadConv::EntityLeader},
        {VDXF_SOLID, nullptr, &VDxfReadConv::EntitySolid},
        {VDXF_TEXT, nullptr, &VDxfReadConv::ConvertText},
        {VDXF_MTEXT, nullptr, &VDxfReadConv::ConvertMText},
        {VDXF_HATCH, nullptr, &VDxfReadConv::ConvertHatch},
    };
    for (const EntityKind& k : kinds)
        if (k.id == id) return &k;
    return nullptr;
}

int VDxfReadConv::ConvertEntity(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                const VDxfObject& doc)
{
    if (!target || IsRefused()) return 1;
    const VDxfID id = rec.GetID();
    const EntityKind* kind = FindEntityKind(id);
    if (!kind) return 1;
    // The placing kinds read their common fields themselves, so the lookup is saved for them.
    ConvertEntityOf(target, rec, *kind, kind->place ? nullptr : EntiOf(rec, id), matNo, sheet, doc);
    return 1;
}

void VDxfReadConv::ConvertEntityOf(VGdbTbl* target, const VDxfRec& rec, const EntityKind& kind, const VDxfEnti* enti,
                                   int matNo, const VGMatrix* sheet, const VDxfObject& doc)
{
    // A value read as 0 in place of one the file holds as no number would draw the entity
    // somewhere it is not: it is left out and told.
    if (const unsigned char bits = NotFiniteOf(rec)) {
        m_damaged.Add(NotFiniteKind(bits, VDxfKeywordOf(rec.GetID())));
        return;
    }
    if (kind.place) {
        (this->*kind.place)(target, rec, matNo, sheet, doc);
        return;
    }
    if (!enti) return;
    // attr starts with its defaults, and MapEntityAttr overwrites what the file or the layer
    // settles.
    VCElmAttr attr;
    int layerNo = 0;
    MapEntityAttr(*enti, doc, &layerNo, &attr);
    m_fromInsert = 0;
    if (m_depth > 0) {
        // Within a block, notes what is still open until the block is placed. A true colour of the
        // entity's own counts as a colour, so kByColor needs it to be absent. The "by block" bits
        // are set on any layer, not just on "0".
        if (enti->Layer == "0")
            m_fromInsert =
                static_cast<BYTE>(((enti->Color == -1 || enti->Color == 256) && enti->TrueColor < 0 ? kByColor : 0) |
                                  ((enti->LType.IsEmpty() || enti->LType == "ByLayer") ? kByLine : 0) |
                                  (enti->LineWeight == -1 ? kByPen : 0) | kOnLayer0);
        m_fromInsert |= static_cast<BYTE>((enti->Color == 0 ? kBlockColor : 0) |
                                          (enti->LType.CompareNoCase("ByBlock") == 0 ? kBlockLine : 0) |
                                          (enti->LineWeight == -2 ? kBlockPen : 0));
    }
    (this->*kind.shape)(target, rec, matNo, sheet, doc, attr, layerNo);
    // Cleared at once, because the attribute texts of an insert are made without passing through
    // here and would otherwise carry the mark of the entity before them.
    m_fromInsert = 0;
}

void VDxfReadConv::ConvertInsert(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                 const VDxfObject& doc)
{
    const auto& ins = static_cast<const VDxfInsert&>(rec);
    const VDxfBlock* b = nullptr;
    // The block is needed here for its base point alone; PlaceBlock looks it up again and converts
    // it if that has not been done.
    for (VDxfRec* r = doc.BlockTbl.TopData(); r; r = doc.BlockTbl.NextData(r))
        if (r->GetID() == VDXF_BLOCK && static_cast<VDxfBlock*>(r)->Name == ins.BlockName) {
            b = static_cast<VDxfBlock*>(r);
            break;
        }
    const double rot = VDegToRad(ins.Rotation);
    VMatrix m;
    // The block's base point is the point that lands on the insertion point.
    if (b) m.Move(-b->BaseX, -b->BaseY);
    // The order of the steps counts. With base (10, 0), scale 2, a turn of 90 degrees and
    // insertion at (100, 50), the block's point (15, 0) goes to (5, 0), (10, 0), (0, 10) and at
    // last (100, 60). A scale of 0 is read as 1, so the block does not collapse.
    m.Scale(VIsZero(ins.ScaleX) ? 1.0 : ins.ScaleX, VIsZero(ins.ScaleY) ? 1.0 : ins.ScaleY);
    m.Turn(rot);
    m.Move(ins.X, ins.Y);
    // A grid needs both counts; with either one 0 the insert is a single cell, and a negative
    // count is taken as 1.
    const bool grid = ins.ColCount != 0 && ins.RowCount != 0;
    const int cols = grid ? std::max(1, ins.ColCount) : 1;
    const int rows = grid ? std::max(1, ins.RowCount) : 1;
    if (b)
        PlaceBlock(target, ins.BlockName, m, ins.ColSpacing, ins.RowSpacing, rot, cols, rows, matNo, sheet, doc,
                   ins.Enti);
    else
        m_damaged.Add("存在しないブロックの挿入");
    // Visible attributes are texts where the file puts them, on the insert's layer; the file puts
    // them at the first cell of a grid, and every cell shows them.
    const double ca = std::cos(rot), sa = std::sin(rot);
    for (VDxfRec* r = ins.Attribs.TopData(); r && !IsRefused(); r = ins.Attribs.NextData(r)) {
        if (r->GetID() != VDXF_ATTRIB) continue;
        const auto& at = static_cast<const VDxfAttrib&>(*r);
        // Flag 1 marks an invisible attribute.
        if (at.Flags & 1) continue;
        if (at.NotFinite) {
            m_damaged.Add(NotFiniteKind(at.NotFinite, "ATTRIB"));
            continue;
        }
        // Layer comes from the insert, colour, line type and weight from the attribute itself.
        VDxfEnti e = at.Enti;
        e.Layer = ins.Enti.Layer;
        VCElmAttr attr;
        int layerNo = 0;
        MapEntityAttr(e, doc, &layerNo, &attr);
        for (int c = 0; c < cols && !IsRefused(); ++c)
            for (int row = 0; row < rows; ++row) {
                if (c == 0 && row == 0) {
                    ConvertText(target, at, matNo, sheet, doc, attr, layerNo);
                    continue;
                }
                const double dx = c * ins.ColSpacing, dy = row * ins.RowSpacing;
                // The attribute is copied for each further cell, as the file's own record is
                // const. Both its points are moved by the same turned step as the block in
                // PlaceBlock, so an aligned text keeps its place to its cell.
                VDxfAttrib cell(at);
                const double mx = dx * ca - dy * sa, my = dx * sa + dy * ca;
                cell.X += mx, cell.Y += my;
                cell.AlignX += mx, cell.AlignY += my;
                ConvertText(target, cell, matNo, sheet, doc, attr, layerNo);
            }
    }
}

void VDxfReadConv::ConvertDimension(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                    const VDxfObject& doc)
{
    const auto& dim = static_cast<const VDxfDim&>(rec);
    VMatrix m;
    // The block of a dimension is moved to this point without turn or scale and placed as a single
    // cell.
    m.Move(dim.PtX[2], dim.PtY[2]);
    // Without its block a dimension has no picture: the drawing shows what the block holds.
    if (!FindBlock(dim.BlockName, doc)) {
        // A refusal can also be why no block came back; the import then ends with its own message,
        // and the dimension is not counted as well.
        if (!IsRefused()) m_leftOut.Add("DIMENSION");
        return;
    }
    PlaceBlock(target, dim.BlockName, m, 0, 0, 0, 1, 1, matNo, sheet, doc, dim.Enti);
}

CString VDxfReadConv::ImagePath(const CString& name) const
{
    const CString n = WithSlashes(name);
    // Relative names are joined to dxfFolder, so that must be set before images are converted.
    if (IsAbsolute(n)) return n;
    CString path = dxfFolder;
    VFileAddName(path, n);
    return path;
}

void VDxfReadConv::ConvertImage(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                const VDxfObject& doc)
{
    const auto& im = static_cast<const VDxfImage&>(rec);
    const VDxfImageInfo* def = nullptr;
    for (VDxfRec* r = doc.ImageInfoTbl.TopData(); r; r = doc.ImageInfoTbl.NextData(r))
        if (r->GetID() == VDXF_IMAGEDEF && r->Handle == im.DefHandle) {
            def = static_cast<const VDxfImageInfo*>(r);
            break;
        }
    if (!def || def->FileName.IsEmpty()) return;
    const CString path = ImagePath(def->FileName);
    auto missing = [&] {
        // Several images may show the same file; its path is listed once.
        if (std::find(m_missing.begin(), m_missing.end(), path) == m_missing.end()) m_missing.push_back(path);
    };
    if (VFileIsFile(path) != 1) {
        missing();
        return;
    }
    const double ux = im.CoordX[1], uy = im.CoordY[1], vx = im.CoordX[2], vy = im.CoordY[2];
    // The two vectors span one pixel and the sizes count pixels: a vector of length 0.1 and 640
    // pixels make a width of 64. The rectangle is built at the origin, turned to the direction of
    // the first vector and then moved to the insertion point.
    const double w = VGetDist(0, 0, ux, uy) * im.SizeU, hgt = VGetDist(0, 0, vx, vy) * im.SizeV;
    auto* rect = new VRectAng(0, 0, w, hgt, 0);
    VMatrix m;
    m.Turn(VGetAngle(0, 0, ux, uy));
    m.Move(im.CoordX[0], im.CoordY[0]);
    *rect *= m;
    if (sheet) rect->MatrixPU(*sheet);
    VCElmAttr attr;
    if (!(im.Display & 4)) attr.flags |= VCELMATTR_FRAME;
    VCImage* img = VCImageClone(rect, &attr);
    if (!img) return;
    // A file that is there but cannot be read as an image is listed with those not found.
    if (!img->ReadImage(path)) {
        delete img;
        missing();
        return;
    }
    // Bit 8 of the display flags turns transparency on.
    if (im.Display & 8) {
        VCImagePrm* prm = VCImagePrmClone(nullptr);
        prm->flags |= VCIMAGEPRM_ALPHA;
        img->SetImagePrm(prm);
    }
    img->SetMatNo(matNo);
    img->SetLayerNo(0);
    if (!target->AddData(img)) delete img;
}
