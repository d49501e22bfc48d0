/*
 * Builds a report as two strings, head and body, and writes them to a file between the document
 * type and the closing HTML tag. The head is replaced as a whole, while body calls append in the
 * order they are made. No record of open elements is kept, so the caller must pair each start call
 * with its end call and put cells inside a started row. Texts and attribute values pass through
 * the escaping function on their way in. The column widths at the end are a separate table shared
 * by the whole process, which callers read and pass in as width arguments.
 */
#include "VCmdCalcOutputHtml.h"

#include "VFileIO.h"
#include "VTextCodec.h"

#include <string>

namespace {

constexpr const char* kCrLf = "\r\n";

// " name = "value"", only for a value that is not empty.
void Attr(CString* out, const char* name, const CString& value)
{
    if (value.IsEmpty()) return;
    *out += ' ';
    *out += name;
    *out += " = \"";
    *out += VCmdCalcOutputHtmlEscape(value);
    *out += '"';
}

// The sign chooses the element and the amount its nesting: 2 gives two BIG tags, -1 gives one
// SMALL tag and 0 gives none, since both loops then run zero times.
void SizeOpen(CString* out, int n)
{
    for (int i = 0; i < n; ++i) *out += "<BIG>";
    for (int i = 0; i < -n; ++i) *out += "<SMALL>";
}

// Needs the same n as the matching SizeOpen, or the tags do not balance.
void SizeClose(CString* out, int n)
{
    for (int i = 0; i < n; ++i) *out += "</BIG>";
    for (int i = 0; i < -n; ++i) *out += "</SMALL>";
}

// The cell form shared by header and data cells; valign comes first, whatever the argument order.
CString Cell(const char* tag, const CString& text, const CString& align, const CString& width, const CString& bg,
             const CString& textcolor, const CString& valign, int size)
{
    // The arguments are nearly all strings, so a swapped pair still compiles; callers must keep to
    // the order align, width, background, text colour, valign. The line break after the text
    // leaves some content even in a cell whose text is empty.
    CString s("      <");
    s += tag;
    Attr(&s, "valign", valign);
    Attr(&s, "width", width);
    Attr(&s, "align", align);
    Attr(&s, "bgcolor", bg);
    Attr(&s, "text", textcolor);
    s += '>';
    SizeOpen(&s, size);
    s += VCmdCalcOutputHtmlEscape(text);
    s += "<BR>";
    SizeClose(&s, size);
    s += "</";
    s += tag;
    s += '>';
    s += kCrLf;
    return s;
}

// Indexed by kind - 1. A change made through the setter holds for every later reader in the
// process.
UINT g_widths[8] = {40, 70, 120, 100, 100, 140, 160, 60};

int PutText(CFile* file, const CString& text)
{
    // Nothing to write counts as success, so a document whose head or body was never set can still
    // be written.
    if (text.IsEmpty()) return 1;
    return VFileWrite(file, text.GetString(), static_cast<UINT>(text.GetLength()));
}

// Double-byte characters of the code page's extension rows (NEC specials such as "№" and
// "①", the IBM extensions, user-defined characters) are not Shift_JIS, which the report declares;
// they go out as character references so that every reader decodes the file.
bool IsExtensionLead(BYTE lead) { return lead == 0x87 || lead >= 0xED; }

// Turns one double-byte character into a decimal reference by way of UTF-8. For "①" the bytes E2
// 91 A0 give 2 * 4096 + 17 * 64 + 32 = 9312, written as "&#9312;".
void AppendCharRef(CString* out, char lead, char trail)
{
    char two[3] = {lead, trail, 0};
    const std::string u = VCp932ToUtf8(CString(two));
    unsigned long cp = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(u.data());
    // Length and lead byte must agree before the bits are joined. Any other result, a failed
    // conversion included, leaves cp at 0.
    if (u.size() == 3 && (p[0] & 0xF0) == 0xE0)
        cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    else if (u.size() == 2 && (p[0] & 0xE0) == 0xC0)
        cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    // A question mark holds the place of a character that could not be converted, so the text does
    // not silently lose it.
    if (cp == 0) {
        *out += '?';
        return;
    }
    CString ref;
    ref.Format("&#%lu;", cp);
    *out += ref;
}

} // namespace

CString VCmdCalcOutputHtmlEscape(const CString& text)
{
    const char* s = text.GetString();
    const int n = text.GetLength();
    CString out;
    for (int i = 0; i < n; ++i) {
        const char c = s[i];
        // A lead byte that ends the text has no partner to read; it fails this test and is copied
        // alone by the switch below.
        if (VIsLeadByte(static_cast<BYTE>(c)) && i + 1 < n) {
            if (IsExtensionLead(static_cast<BYTE>(c))) {
                AppendCharRef(&out, c, s[i + 1]);
            } else {
                out += c;
                out += s[i + 1];
            }
            // Steps over the trail byte, which belongs to the character just handled and must not
            // be examined as one of its own.
            ++i;
            continue;
        }
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

VCmdCalcOutputHtml::VCmdCalcOutputHtml() = default;
VCmdCalcOutputHtml::~VCmdCalcOutputHtml() = default;

// Replaces any earlier head, so a second call changes the title instead of adding another. It may
// come before or after the body calls, because the two parts are joined only on writing.
int VCmdCalcOutputHtml::SetHEAD(const CString& title)
{
    CString h("<HEAD>");
    h += kCrLf;
    h += "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">";
    h += kCrLf;
    h += "<META http-equiv=\"Content-Style-Type\" content=\"text/css\">";
    h += kCrLf;
    h += "<TITLE>";
    h += VCmdCalcOutputHtmlEscape(title);
    h += "</TITLE>";
    h += kCrLf;
    h += "</HEAD>";
    h += kCrLf;
    m_head = h;
    return 1;
}

// An empty argument leaves its attribute out, so the reader's default colour applies.
int VCmdCalcOutputHtml::StartBODY(const CString& bgcolor, const CString& text, const CString& link,
                                  const CString& vlink, const CString& alink)
{
    m_body += "<BODY";
    Attr(&m_body, "bgcolor", bgcolor);
    Attr(&m_body, "text", text);
    Attr(&m_body, "link", link);
    Attr(&m_body, "vlink", vlink);
    Attr(&m_body, "alink", alink);
    m_body += '>';
    m_body += kCrLf;
    return 1;
}

// A link target puts a line break and an anchor around the text; an empty one leaves plain text.
// The size tags sit inside the anchor, so they close before it does.
int VCmdCalcOutputHtml::AddText(const CString& text, const CString& href, const CString& align, const CString& color,
                                int size)
{
    CString s("<P");
    Attr(&s, "align", align);
    s += "><FONT";
    Attr(&s, "color", color);
    s += '>';
    if (!href.IsEmpty()) {
        s += "<BR><A";
        Attr(&s, "href", href);
        s += '>';
    }
    SizeOpen(&s, size);
    s += VCmdCalcOutputHtmlEscape(text);
    SizeClose(&s, size);
    if (!href.IsEmpty()) s += "</A>";
    s += "</FONT></P>";
    s += kCrLf;
    m_body += s;
    return 1;
}

int VCmdCalcOutputHtml::AddImg(const CString& src, const CString& align, const CString& width, const CString& height,
                               const CString& border)
{
    CString s("<P");
    Attr(&s, "align", align);
    s += "><IMG";
    Attr(&s, "src", src);
    Attr(&s, "width", width);
    Attr(&s, "height", height);
    Attr(&s, "border", border);
    s += " ismap></P>";
    s += kCrLf;
    m_body += s;
    return 1;
}

// The one way into the body without escaping: text taken from data must be escaped by the caller
// first, and the markup must fit the elements open at this point.
int VCmdCalcOutputHtml::AddCString(const CString& text)
{
    m_body += text;
    return 1;
}

int VCmdCalcOutputHtml::AddSpace(int size)
{
    CString s("<P>");
    SizeOpen(&s, size);
    SizeClose(&s, size);
    s += "</P>";
    s += kCrLf;
    m_body += s;
    return 1;
}

int VCmdCalcOutputHtml::StartTable(const CString& width, const CString& border, const CString& cellspacing,
                                   const CString& cellpadding, const CString& bgcolor, const CString& align)
{
    m_body += "<TABLE";
    Attr(&m_body, "width", width);
    Attr(&m_body, "border", border);
    Attr(&m_body, "cellspacing", cellspacing);
    Attr(&m_body, "cellpadding", cellpadding);
    Attr(&m_body, "bgcolor", bgcolor);
    Attr(&m_body, "align", align);
    m_body += '>';
    m_body += kCrLf;
    return 1;
}

int VCmdCalcOutputHtml::StartTBODY()
{
    m_body += "  <TBODY>\r\n";
    return 1;
}

int VCmdCalcOutputHtml::StartTableRow()
{
    m_body += "    <TR>\r\n";
    return 1;
}

int VCmdCalcOutputHtml::AddTableHeader(const CString& text, const CString& align, const CString& width,
                                       const CString& bgcolor, const CString& textcolor, const CString& valign,
                                       int size)
{
    m_body += Cell("TH", text, align, width, bgcolor, textcolor, valign, size);
    return 1;
}

int VCmdCalcOutputHtml::AddTableRow(const CString& text, const CString& align, const CString& width,
                                    const CString& bgcolor, const CString& textcolor, const CString& valign, int size)
{
    m_body += Cell("TD", text, align, width, bgcolor, textcolor, valign, size);
    return 1;
}

// Written out here instead of through Cell, because Cell escapes its text and would turn the
// anchor's tags into visible characters. The attributes follow the same order as there.
int VCmdCalcOutputHtml::AddTableLinkRow(const CString& text, const CString& href, const CString& align,
                                        const CString& width, const CString& bgcolor, const CString& textcolor,
                                        const CString& valign, int size)
{
    CString s("      <TD");
    Attr(&s, "valign", valign);
    Attr(&s, "width", width);
    Attr(&s, "align", align);
    Attr(&s, "bgcolor", bgcolor);
    Attr(&s, "text", textcolor);
    s += "><A";
    Attr(&s, "href", href);
    s += '>';
    SizeOpen(&s, size);
    s += VCmdCalcOutputHtmlEscape(text);
    s += "<BR>";
    SizeClose(&s, size);
    s += "</A></TD>";
    s += kCrLf;
    m_body += s;
    return 1;
}

// Adds one blank white cell, not a whole row, so it belongs between the start and end of a row.
int VCmdCalcOutputHtml::AddTableSpaceRow()
{
    return AddTableRow(CString(), "center", CString(), "#ffffff", "#000000", "middle", 0);
}

// As the blank cell above, but with a grey background.
int VCmdCalcOutputHtml::AddTableNotRow()
{
    return AddTableRow(CString(), "center", CString(), "#e6e6e6", "#000000", "middle", 0);
}

int VCmdCalcOutputHtml::EndTableRow()
{
    m_body += "    </TR>\r\n";
    return 1;
}

int VCmdCalcOutputHtml::EndTBODY()
{
    m_body += "  </TBODY>\r\n";
    return 1;
}

int VCmdCalcOutputHtml::EndTable()
{
    m_body += "</TABLE>\r\n";
    return 1;
}

int VCmdCalcOutputHtml::EndBODY()
{
    m_body += "</BODY>\r\n";
    return 1;
}

// Stops at the first write that fails; what went out before it stays in the file. The closing HTML
// tag comes from here, while the body's own end tag must have been added by EndBODY.
int VCmdCalcOutputHtml::Write(CFile* file) const
{
    if (!file) return 0;
    return PutText(file, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML>\r\n") &&
                   PutText(file, m_head) && PutText(file, m_body) && PutText(file, "</HTML>")
               ? 1
               : 0;
}

// The width as decimal text, ready for a width argument: with the initial table kind 3 gives
// "120", and kind 9 gives "100".
CString VCOutputHtmlWidth(UINT kind)
{
    CString s;
    s.Format("%d", static_cast<int>(VCOutputHtmlGetWidth(kind)));
    return s;
}

UINT VCOutputHtmlGetWidth(UINT kind) { return kind >= 1 && kind <= 8 ? g_widths[kind - 1] : 100; }

UINT VCOutputHtmlSetWidth(UINT kind, UINT width)
{
    if (kind < 1 || kind > 8) return 0;
    // Kept so that a caller can restore it: setting kind 2 to 90 first returns 70. A returned 0
    // can also mean that the stored width was 0.
    const UINT old = g_widths[kind - 1];
    g_widths[kind - 1] = width;
    return old;
}
