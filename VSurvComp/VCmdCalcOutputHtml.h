#pragma once
// The HTML report writer of the calculations: an HTML 4.01 Transitional document in Shift_JIS,
// built piece by piece in memory and written to an open file. Every text and attribute value a
// caller hands in is escaped (names and remarks come from survey files); the writer's own markup
// and whatever goes through AddCString are written as they are.

#include "CString.h"
#include "VTypes.h"

class CFile;

class VCmdCalcOutputHtml {
public:
    VCmdCalcOutputHtml();
    VCmdCalcOutputHtml(const VCmdCalcOutputHtml&) = default;
    VCmdCalcOutputHtml& operator=(const VCmdCalcOutputHtml&) = default;
    virtual ~VCmdCalcOutputHtml();

    int SetHEAD(const CString& title);
    int StartBODY(const CString& bgcolor, const CString& text, const CString& link, const CString& vlink,
                  const CString& alink);
    int AddText(const CString& text, const CString& href, const CString& align, const CString& color, int size);
    int AddImg(const CString& src, const CString& align, const CString& width, const CString& height,
               const CString& border);
    // Markup of the caller's own, appended unchanged.
    int AddCString(const CString& text);
    int AddSpace(int size);
    int StartTable(const CString& width, const CString& border, const CString& cellspacing, const CString& cellpadding,
                   const CString& bgcolor, const CString& align);
    int StartTBODY();
    int StartTableRow();
    int StartTableHeader() { return StartTableRow(); }
    int AddTableHeader(const CString& text, const CString& align, const CString& width, const CString& bgcolor,
                       const CString& textcolor, const CString& valign, int size);
    int AddTableRow(const CString& text, const CString& align, const CString& width, const CString& bgcolor,
                    const CString& textcolor, const CString& valign, int size);
    int AddTableLinkRow(const CString& text, const CString& href, const CString& align, const CString& width,
                        const CString& bgcolor, const CString& textcolor, const CString& valign, int size);
    int AddTableSpaceRow();
    int AddTableNotRow();
    int EndTableRow();
    int EndTableHeader() { return EndTableRow(); }
    int EndTBODY();
    int EndTable();
    int EndBODY();
    // The whole document; 1 when every write succeeded. The writer is unchanged, so it may be
    // written again.
    int Write(CFile* file) const;

    const CString& GetHead() const { return m_head; }
    const CString& GetBody() const { return m_body; }

private:
    CString m_head;
    CString m_body;
};

// A text with <, >, &, " and ' written as character references; double-byte characters are
// passed whole.
CString VCmdCalcOutputHtmlEscape(const CString& text);

// The process-wide column widths of the reports, kinds 1 to 8 (any other kind reads as 100).
CString VCOutputHtmlWidth(UINT kind);
UINT VCOutputHtmlGetWidth(UINT kind);
// Returns the previous width; 0 and nothing changed for kinds outside 1 to 8.
UINT VCOutputHtmlSetWidth(UINT kind, UINT width);
