#pragma once
// TEXT and MTEXT. Reading turns the stored text into plain Shift-JIS text: format codes go and
// special-character codes become the characters they stand for. Writing puts the plain text out.

#include "VDxfEnti.h"
#include "VDxfFormatCodes.h"
#include "VDxfOcs.h"
#include "VDxfRec.h"

#include <vector>

class VDxfText : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_TEXT; }

    VDxfEnti Enti;
    double X = 0.0, Y = 0.0, Z = 0.0;
    double Thickness = 0.0;
    double Height = 0.0;
    CString Text;
    double Rotation = 0.0;
    // A width factor of 0 makes the text vanish in other readers, so a new text starts at 1.
    double WidthFactor = 1.0;
    double Oblique = 0.0;
    CString StyleName;
    int Generation = 0;
    int HAlign = 0;
    double AlignX = 0.0, AlignY = 0.0, AlignZ = 0.0;
    int VAlign = 0;

protected:
    // After the last pair: world coordinates and plain text, the text's changed values noted.
    void FinishRead(const VDxfOcs& ocs, const VDxfTextChanges& changes);
};

// An attribute definition of a block (ATTDEF): a text with its tag, prompt and flags.
class VDxfAttDef : public VDxfText {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_ATTDEF; }

    CString Tag;
    CString Prompt;
    int Flags = 0;
};

// An attribute of an insert (ATTRIB): the text placed with the block, with its tag and flags.
class VDxfAttrib : public VDxfText {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_ATTRIB; }

    CString Tag;
    int Flags = 0;
};

class VDxfMText : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    // The text of the group 3 pieces and group 1 values is joined in file order.
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_MTEXT; }

    VDxfEnti Enti;
    double X = 0.0, Y = 0.0, Z = 0.0;
    double Height = 0.0;
    double Width = 0.0;
    int Attachment = 1;
    int DrawDirection = 1;
    CString Text;
    CString StyleName;
    double AxisX = 0.0, AxisY = 0.0, AxisZ = 0.0;
    double Rotation = 0.0;
    double LineSpacing = 0.0;
    // The texts (by handle) that show this one's further columns; its text holds theirs.
    std::vector<DWORD> ColumnHandles;
    // The colour the text's own codes give all of it, read only.
    VDxfCodeColour CodeColour;
};
