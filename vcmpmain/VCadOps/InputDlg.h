#pragma once
// The small window in which points are typed as text; its OK hands the text to the caller.

#include "CString.h"
#include "VCadResizeDlgBase.h"

class VDocMgr;
class VPtBuff;
struct VPt;

class InputDlg : public VCadResizeDlgBase {
public:
    InputDlg(CWnd* parent, CString* text, int placeAtCursor);
    ~InputDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString* m_pText;
    int m_PlaceAtCursor;
};

// Shows the window (pre-filled from *text when text is given); after OK stores the typed text in
// *text and appends the points it yields to out, returning how many; after Cancel 0, out untouched.
int VCadOpsGetTextToPos(CWnd* parent, int placeAtCursor, const VPt* base, VPtBuff* out, VDocMgr* manager,
                        CString* text);
