#include "VDxfText.h"

#include "VDxfCodePage.h"
#include "VDxfPair.h"

#include <algorithm>
#include <cmath>

#include <cstring>
#include <string>

namespace {

// The stacked text of "\S up ^ down ;" as "up/down"; the separator may be ^, / or #.
std::string StackedText(const std::string& inner)
{
    std::string out;
    bool separated = false;
    for (size_t i = 0; i < inner.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(inner[i]);
        if (VIsLeadByte(c) && i + 1 < inner.size()) {
            out.append(inner, i, 2);
            ++i;
        } else if (c == '\\' && i + 1 < inner.size()) {
            out += inner[++i];
        } else if (!separated && (c == '^' || c == '/' || c == '#')) {
            out += '/';
            separated = true;
            // "^ " marks the separator with a blank that belongs to it.
            if (c == '^' && i + 1 < inner.size() && inner[i + 1] == ' ') ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

void VDxfStripFormatCodes(CString& text)
{
    if (text.FindOneOf("\\{}%") < 0) return;
    std::string s = text.str();
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (VIsLeadByte(c)) {
            i += 2;
        } else if (c == '\\') {
            if (i + 1 >= s.size()) {
                ++i;
            } else if (s[i + 1] == 'S') {
                // A stacked fraction reads as "1/2"; its closing semicolon goes with the code.
                size_t semi = i + 2;
                while (semi < s.size() && s[semi] != ';')
                    semi += VIsLeadByte(static_cast<unsigned char>(s[semi])) ? 2 : 1;
                const std::string plain = StackedText(s.substr(i + 2, std::min(semi, s.size()) - i - 2));
                s.replace(i, (semi < s.size() ? semi + 1 : s.size()) - i, plain);
                i += plain.size();
            } else if (std::strchr("fCHTQWA", s[i + 1]) && s[i + 1] != '\0') {
                const size_t semi = s.find(';', i);
                s.erase(i, semi == std::string::npos ? std::string::npos : semi - i + 1);
            } else {
                ++i;
            }
        } else if (c == '{' || c == '}') {
            if (i > 0 && s[i - 1] == '\\')
                ++i;
            else
                s.erase(i, 1);
        } else {
            ++i;
        }
    }
    std::string decoded;
    if (VDxfDecodeEscapes(s, decoded)) s.swap(decoded);
    CString out(std::move(s));
    static const char* const kReplace[][2] = {
        {"\\o", ""},         {"\\O", ""},         {"\\L", ""},         {"\\l", ""},         {"%%o", ""},
        {"%%O", ""},         {"%%u", ""},         {"%%U", ""},         {"\\~", " "},        {"\\\\", "\\"},
        {"\\{", "{"},        {"\\}", "}"},        {"%%c", "\x83\xD3"}, {"%%C", "\x83\xD3"}, {"%%d", "\x81\x8B"},
        {"%%D", "\x81\x8B"}, {"%%p", "\x81\x7D"}, {"%%P", "\x81\x7D"}, {"\\P", "\n"},       {"%%%", "%"},
    };
    for (const auto& r : kReplace) out.Replace(r[0], r[1]);
    text = out;
}

VDxfText::VDxfText(const VDxfText& src) : VDxfRec() { *this = src; }

VDxfText& VDxfText::operator=(const VDxfText& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    X = src.X;
    Y = src.Y;
    Z = src.Z;
    Thickness = src.Thickness;
    Height = src.Height;
    Text = src.Text;
    Rotation = src.Rotation;
    WidthFactor = src.WidthFactor;
    Oblique = src.Oblique;
    StyleName = src.StyleName;
    Generation = src.Generation;
    HAlign = src.HAlign;
    AlignX = src.AlignX;
    AlignY = src.AlignY;
    AlignZ = src.AlignZ;
    VAlign = src.VAlign;
    return *this;
}

VDxfRec* VDxfText::Clone() const { return VDxfCloneOf(*this); }

bool VDxfText::TakeTextPair(const VDxfPairReader& r, VDxfOcs& ocs)
{
    if (ocs.Take(r)) return true;
    switch (r.Code()) {
    case 5: r.Handle(Handle); return true;
    case 10: X = r.Real(); return true;
    case 20: Y = r.Real(); return true;
    case 30: Z = r.Real(); return true;
    case 11: AlignX = r.Real(); return true;
    case 21: AlignY = r.Real(); return true;
    case 31: AlignZ = r.Real(); return true;
    case 1: Text = r.Text(); return true;
    case 7: StyleName = r.Name(); return true;
    case 39: Thickness = r.Real(); return true;
    case 40: Height = r.Real(); return true;
    case 41: WidthFactor = r.Real(); return true;
    case 50: Rotation = r.Real(); return true;
    case 51: Oblique = r.Real(); return true;
    case 71: Generation = r.Int(); return true;
    case 72: HAlign = r.Int(); return true;
    default: return VDxfEntiRead(r.Code(), Enti, r.Value()) == 1;
    }
}

void VDxfText::FinishRead(const VDxfOcs& ocs)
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
    VDxfStripFormatCodes(Text);
}

unsigned VDxfText::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        if (r.Code() == 73)
            VAlign = r.Int();
        else
            TakeTextPair(r, ocs);
    }
    FinishRead(ocs);
    return r.Pos();
}

void VDxfText::WriteTextBody(CFile* file, const char* keyword) const
{
    VDxfWriteEntityHead(file, *this, keyword, Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, "AcDbText");
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    VDxfWriteReal(file, 40, Height);
    VDxfWritePair(file, 1, Text);
    VDxfWriteReal(file, 50, Rotation);
    VDxfWriteReal(file, 41, WidthFactor);
    VDxfWriteReal(file, 51, Oblique);
    // An empty name is no style at all; other programs take their standard style for it.
    if (!StyleName.IsEmpty()) VDxfWritePair(file, 7, StyleName);
    // Backward and upside-down texts keep their flags; plain ones write none, as before.
    if (Generation != 0) VDxfWriteInt(file, 71, Generation);
    VDxfWriteInt(file, 72, HAlign);
    VDxfWriteReal(file, 11, AlignX);
    VDxfWriteReal(file, 21, AlignY);
    VDxfWriteReal(file, 31, AlignZ);
}

int VDxfText::Write(CFile* file) const
{
    WriteTextBody(file, "TEXT");
    VDxfWritePair(file, 100, "AcDbText");
    // Without it a centred or top-aligned text would drop to the baseline in other programs.
    if (VAlign != 0) VDxfWriteInt(file, 73, VAlign);
    return 1;
}

VDxfRec* VDxfAttDef::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfAttDef::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 2: Tag = r.Text(); break;
        case 3: Prompt = r.Text(); break;
        case 70: Flags = r.Int(); break;
        case 74: VAlign = r.Int(); break;
        case 73: break;
        default: TakeTextPair(r, ocs); break;
        }
    }
    FinishRead(ocs);
    return r.Pos();
}

int VDxfAttDef::Write(CFile* file) const
{
    WriteTextBody(file, "ATTDEF");
    VDxfWritePair(file, 100, "AcDbAttributeDefinition");
    VDxfWritePair(file, 3, Prompt);
    VDxfWritePair(file, 2, Tag);
    VDxfWriteInt(file, 70, Flags);
    if (VAlign != 0) VDxfWriteInt(file, 74, VAlign);
    return 1;
}

VDxfRec* VDxfAttrib::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfAttrib::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 2: Tag = r.Text(); break;
        case 70: Flags = r.Int(); break;
        case 74: VAlign = r.Int(); break;
        case 73: break;
        default: TakeTextPair(r, ocs); break;
        }
    }
    FinishRead(ocs);
    return r.Pos();
}

int VDxfAttrib::Write(CFile* file) const
{
    WriteTextBody(file, "ATTRIB");
    VDxfWritePair(file, 100, "AcDbAttribute");
    VDxfWritePair(file, 2, Tag);
    VDxfWriteInt(file, 70, Flags);
    if (VAlign != 0) VDxfWriteInt(file, 74, VAlign);
    return 1;
}

VDxfMText::VDxfMText(const VDxfMText& src) : VDxfRec() { *this = src; }

VDxfMText& VDxfMText::operator=(const VDxfMText& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    X = src.X;
    Y = src.Y;
    Z = src.Z;
    Height = src.Height;
    Width = src.Width;
    Attachment = src.Attachment;
    DrawDirection = src.DrawDirection;
    Text = src.Text;
    StyleName = src.StyleName;
    AxisX = src.AxisX;
    AxisY = src.AxisY;
    AxisZ = src.AxisZ;
    Rotation = src.Rotation;
    LineSpacing = src.LineSpacing;
    return *this;
}

VDxfRec* VDxfMText::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfMText::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 10: X = r.Real(); break;
        case 20: Y = r.Real(); break;
        case 30: Z = r.Real(); break;
        case 11: AxisX = r.Real(); break;
        case 21: AxisY = r.Real(); break;
        case 31: AxisZ = r.Real(); break;
        case 1:
        case 3: Text += r.Text(); break;
        case 7: StyleName = r.Name(); break;
        case 40: Height = r.Real(); break;
        case 41: Width = r.Real(); break;
        case 44: LineSpacing = r.Real(); break;
        case 50: Rotation = r.Real(); break;
        case 71: Attachment = r.Int(); break;
        case 72: DrawDirection = r.Int(); break;
        // The insertion point and the axis are world coordinates; the extrusion adds nothing.
        case 210:
        case 220:
        case 230: break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    VDxfStripFormatCodes(Text);
    return r.Pos();
}

int VDxfMText::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "MTEXT", Enti.PaperSpace);
    VDxfWritePair(file, 100, "AcDbMText");
    VDxfEntiWrite(file, Enti);
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    VDxfWriteReal(file, 40, Height);
    VDxfWriteReal(file, 41, Width);
    VDxfWriteInt(file, 71, Attachment);
    VDxfWritePair(file, 1, Text);
    // An empty name is no style at all; other programs take their standard style for it.
    if (!StyleName.IsEmpty()) VDxfWritePair(file, 7, StyleName);
    VDxfWriteReal(file, 11, AxisX);
    VDxfWriteReal(file, 21, AxisY);
    VDxfWriteReal(file, 31, AxisZ);
    VDxfWriteReal(file, 50, Rotation);
    VDxfWriteReal(file, 44, LineSpacing);
    return 1;
}
