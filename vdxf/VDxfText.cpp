#include "VDxfText.h"

#include "VDxfCodePage.h"
#include "VDxfField.h"
#include "VDxfPair.h"
#include "VDxfSubstitute.h"

#include <algorithm>
#include <cmath>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The pairs every single-line text shares, from the handle to the second alignment point, for
// TEXT and for the attributes, each of which adds its own.
template <class T> std::vector<VDxfField<T>> TextRows(std::initializer_list<VDxfField<T>> own)
{
    using F = VDxfField<T>;
    std::vector<F> rows{
        F::Handle(5, &T::Handle).Never(),
        F::Enti(&T::Enti),
        F::Fixed(100, "AcDbText"),
        F::Real(10, &T::X),
        F::Real(20, &T::Y),
        F::Real(30, &T::Z),
        F::Real(40, &T::Height),
        F::Text(1, &T::Text),
        F::Real(50, &T::Rotation),
        F::Real(41, &T::WidthFactor),
        F::Real(51, &T::Oblique),
        // An empty name is no style at all; other programs take their standard style for it.
        F::Name(7, &T::StyleName).NotEmpty(),
        // Backward and upside-down texts keep their flags; plain ones write none, as before.
        F::Int(71, &T::Generation).Unless(0),
        F::Int(72, &T::HAlign),
        F::Real(11, &T::AlignX),
        F::Real(21, &T::AlignY),
        F::Real(31, &T::AlignZ),
        F::Real(39, &T::Thickness).Never(),
    };
    rows.insert(rows.end(), own);
    return rows;
}

const VDxfFields<VDxfText>& TextFields()
{
    using F = VDxfField<VDxfText>;
    static const VDxfFields<VDxfText> fields(TextRows<VDxfText>({
        F::Fixed(100, "AcDbText"),
        // Without it a centred or top-aligned text would drop to the baseline in other programs.
        F::Int(73, &VDxfText::VAlign).Unless(0),
    }));
    return fields;
}

// Attributes keep their vertical alignment under 74; their 73 (the field length) is dropped.
const VDxfFields<VDxfAttDef>& AttDefFields()
{
    using F = VDxfField<VDxfAttDef>;
    static const VDxfFields<VDxfAttDef> fields(TextRows<VDxfAttDef>({
        F::Fixed(100, "AcDbAttributeDefinition"),
        F::Text(3, &VDxfAttDef::Prompt),
        F::Text(2, &VDxfAttDef::Tag),
        F::Int(70, &VDxfAttDef::Flags),
        F::Int(74, &VDxfAttDef::VAlign).Unless(0),
    }));
    return fields;
}

const VDxfFields<VDxfAttrib>& AttribFields()
{
    using F = VDxfField<VDxfAttrib>;
    static const VDxfFields<VDxfAttrib> fields(TextRows<VDxfAttrib>({
        F::Fixed(100, "AcDbAttribute"),
        F::Text(2, &VDxfAttrib::Tag),
        F::Int(70, &VDxfAttrib::Flags),
        F::Int(74, &VDxfAttrib::VAlign).Unless(0),
    }));
    return fields;
}

const VDxfFields<VDxfMText>& MTextFields()
{
    using F = VDxfField<VDxfMText>;
    // The insertion point and the axis are world coordinates; the extrusion adds nothing and
    // is not read.
    static const VDxfFields<VDxfMText> fields{
        F::Handle(5, &VDxfMText::Handle).Never(),
        F::Fixed(100, "AcDbMText"),
        F::Enti(&VDxfMText::Enti),
        F::Real(10, &VDxfMText::X),
        F::Real(20, &VDxfMText::Y),
        F::Real(30, &VDxfMText::Z),
        F::Real(40, &VDxfMText::Height),
        F::Real(41, &VDxfMText::Width),
        F::Int(71, &VDxfMText::Attachment),
        // The text of the group 3 pieces and group 1 values is joined in file order.
        F::AppendText(1, &VDxfMText::Text),
        F::AppendText(3, &VDxfMText::Text).Never(),
        // An empty name is no style at all; other programs take their standard style for it.
        F::Name(7, &VDxfMText::StyleName).NotEmpty(),
        F::Real(11, &VDxfMText::AxisX),
        F::Real(21, &VDxfMText::AxisY),
        F::Real(31, &VDxfMText::AxisZ),
        F::Real(50, &VDxfMText::Rotation),
        F::Real(44, &VDxfMText::LineSpacing),
        F::Int(72, &VDxfMText::DrawDirection).Never(),
    };
    return fields;
}

template <class T> unsigned ReadText(T& text, const VDxfFields<T>& fields, VDxfOcs& ocs, VDxfTextChanges& changes,
                                     const char* buf, unsigned len, unsigned pos)
{
    return fields.Read(text, buf, len, pos, [&](const VDxfPairReader& r) {
        changes.Expect(r.Code() == 1);
        return ocs.Take(r);
    });
}

} // namespace

VDxfRec* VDxfText::Clone() const { return VDxfCloneOf(*this); }

void VDxfText::FinishRead(const VDxfOcs& ocs, const VDxfTextChanges& changes)
{
    if (!ocs.IsWorld()) {
        ocs.ToWorld(X, Y, Z);
        ocs.ToWorld(AlignX, AlignY, AlignZ);
        double rotation = ocs.AngleToWorld(Rotation);
        // Seen from above a mirrored text reads backwards: the same glyphs, turned half round
        // and marked backward, as the generation flag 2 says.
        if (ocs.Mirrors()) {
            Generation ^= 2;
            rotation = std::fmod(rotation + 180.0, 360.0);
        }
        Rotation = rotation;
    }
    VDxfStripFormatCodes(Text, false, &changes);
}

unsigned VDxfText::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    VDxfTextChanges changes(Text, false);
    const unsigned end = ReadText(*this, TextFields(), ocs, changes, buf, len, pos);
    FinishRead(ocs, changes);
    return end;
}

int VDxfText::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "TEXT", Enti.PaperSpace);
    TextFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfAttDef::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfAttDef::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    VDxfTextChanges changes(Text, false);
    const unsigned end = ReadText(*this, AttDefFields(), ocs, changes, buf, len, pos);
    FinishRead(ocs, changes);
    return end;
}

int VDxfAttDef::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "ATTDEF", Enti.PaperSpace);
    AttDefFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfAttrib::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfAttrib::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    VDxfTextChanges changes(Text, false);
    const unsigned end = ReadText(*this, AttribFields(), ocs, changes, buf, len, pos);
    FinishRead(ocs, changes);
    return end;
}

int VDxfAttrib::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "ATTRIB", Enti.PaperSpace);
    AttribFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfMText::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfMText::Read(const char* buf, unsigned len, unsigned pos)
{
    // The embedded object (from group 101) repeats the text's point, direction and sizes in its
    // own terms, and the column groups (from 75) reuse the codes of the line type scale and the
    // rotation: neither is the text's own. The extended data names the texts that show the
    // further columns of this one.
    bool embedded = false, columns = false, linked = false;
    VDxfTextChanges changes(Text, true);
    const unsigned end = MTextFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) {
        const int code = r.Code();
        changes.Expect(code == 1 || code == 3);
        if (code >= 1000) {
            if (code == 1000) {
                if (r.Value().Equals("ACAD_MTEXT_COLUMNS_BEGIN")) linked = true;
                if (r.Value().Equals("ACAD_MTEXT_COLUMNS_END")) linked = false;
            } else if (code == 1005 && linked) {
                DWORD h = 0;
                if (VDxfParseHandle(r.Value(), h) && h) ColumnHandles.push_back(h);
            }
            return true;
        }
        if (code == 101) embedded = true;
        if (code == 75) columns = true;
        return embedded || (columns && (code == 48 || code == 49 || code == 50));
    });
    VDxfStripFormatCodes(Text, true, &changes, &CodeColour);
    return end;
}

int VDxfMText::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "MTEXT", Enti.PaperSpace);
    MTextFields().Write(file, *this);
    return 1;
}
