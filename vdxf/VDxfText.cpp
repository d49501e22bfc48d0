#include "VDxfText.h"

#include "VDxfPair.h"

#include <cstring>
#include <string>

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
            } else if (std::strchr("fCHTQWA", s[i + 1]) && s[i + 1] != '\0') {
                const size_t semi = s.find(';', i);
                s.erase(i, semi == std::string::npos ? std::string::npos : semi - i + 1);
            } else {
                ++i;
            }
        } else if (c == '{' || c == '}') {
            if (i > 0 && s[i - 1] == '\\') ++i;
            else s.erase(i, 1);
        } else {
            ++i;
        }
    }
    CString out(std::move(s));
    static const char* const kReplace[][2] = {
        {"\\o", ""}, {"\\O", ""}, {"\\L", ""}, {"\\l", ""}, {"\\S", ""},
        {"%%o", ""}, {"%%O", ""}, {"%%u", ""}, {"%%U", ""},
        {"\\~", " "}, {"\\\\", "\\"}, {"\\{", "{"}, {"\\}", "}"},
        {"%%c", "\x83\xD3"}, {"\\U+2205", "\x83\xD3"},
        {"%%d", "\x81\x8B"}, {"\\U+00B0", "\x81\x8B"},
        {"%%p", "\x81\x7D"},
        {"\\P", "\n"},
        {"%%%", "%"},
        {"\\U+203B", "\x81\xA6"},
    };
    for (const auto& r : kReplace) out.Replace(r[0], r[1]);
    text = out;
}

VDxfText::VDxfText(const VDxfText& src) : VDxfRec()
{
    *this = src;
}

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

VDxfRec* VDxfText::Clone() const
{
    return VDxfCloneOf(*this);
}

unsigned VDxfText::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 10: X = r.Real(); break;
        case 20: Y = r.Real(); break;
        case 30: Z = r.Real(); break;
        case 11: AlignX = r.Real(); break;
        case 21: AlignY = r.Real(); break;
        case 31: AlignZ = r.Real(); break;
        case 1: Text = r.Text(); break;
        case 7: StyleName = r.Text(); break;
        case 39: Thickness = r.Real(); break;
        case 40: Height = r.Real(); break;
        case 41: WidthFactor = r.Real(); break;
        case 50: Rotation = r.Real(); break;
        case 51: Oblique = r.Real(); break;
        case 71: Generation = r.Int(); break;
        case 72: HAlign = r.Int(); break;
        case 73: VAlign = r.Int(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    VDxfStripFormatCodes(Text);
    return r.Pos();
}

int VDxfText::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, "TEXT", Handle);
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
    VDxfWritePair(file, 7, StyleName);
    VDxfWriteInt(file, 72, HAlign);
    VDxfWriteReal(file, 11, AlignX);
    VDxfWriteReal(file, 21, AlignY);
    VDxfWriteReal(file, 31, AlignZ);
    VDxfWritePair(file, 100, "AcDbText");
    return 1;
}

VDxfMText::VDxfMText(const VDxfMText& src) : VDxfRec()
{
    *this = src;
}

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

VDxfRec* VDxfMText::Clone() const
{
    return VDxfCloneOf(*this);
}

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
        case 7: StyleName = r.Text(); break;
        case 40: Height = r.Real(); break;
        case 41: Width = r.Real(); break;
        case 44: LineSpacing = r.Real(); break;
        case 50: Rotation = r.Real(); break;
        case 71: Attachment = r.Int(); break;
        case 72: DrawDirection = r.Int(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    VDxfStripFormatCodes(Text);
    return r.Pos();
}

int VDxfMText::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, "MTEXT", Handle);
    VDxfWritePair(file, 100, "AcDbMText");
    VDxfEntiWrite(file, Enti);
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    VDxfWriteReal(file, 40, Height);
    VDxfWriteReal(file, 41, Width);
    VDxfWriteInt(file, 71, Attachment);
    VDxfWritePair(file, 1, Text);
    VDxfWritePair(file, 7, StyleName);
    VDxfWriteReal(file, 11, AxisX);
    VDxfWriteReal(file, 21, AxisY);
    VDxfWriteReal(file, 31, AxisZ);
    VDxfWriteReal(file, 50, Rotation);
    VDxfWriteReal(file, 44, LineSpacing);
    return 1;
}
