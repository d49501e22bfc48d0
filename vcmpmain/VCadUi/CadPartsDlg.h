#pragma once
// The parts chooser "パーツ選択": the parts files (.vcp) of one folder as a grid of thumbnails with
// their names, and the recently used folders. The naming mode asks for a new parts file name in the
// folder used last.

#include "CGdiObject.h"
#include "CString.h"
#include "CWnd.h"
#include "VCadResizeDlgBase.h"
#include "VCadTextRec.h"
#include "VSelList.h"

#include <memory>
#include <vector>

// mode not 0: choose a part (1 on OK; *path names the chosen part, unchanged when none was chosen);
// mode 0: name a new parts file (1 with the name in *path, 0 cancelled).
int VCadPartsSelWindow(CString* path, int mode, CWnd* parent);

class CadPartsDlg;

class CadPartsList : public VSelList {
    Q_OBJECT
public:
    explicit CadPartsList(CadPartsDlg* dlg);

    CadPartsDlg* m_pDlg;
    CFont m_Font;

    int IsCaption() override { return 1; }
    int GetCaptionH() override { return 15; }
    int IsVertList() override { return 0; }
    void DrawCaption(CDC& dc, const CRect& rect, int record) override;
    void DrawData(CDC& dc, const CRect& rect, int record) override;
    void DrawSelData(CDC& dc, const CRect& rect, int record) override;
    void LDblClick(int record) override;

protected:
    // The grid stands on white.
    void PaintCells(CDC& dc) override;
};

class CadPartsDlg : public VCadResizeDlgBase {
    Q_OBJECT
public:
    CadPartsDlg(CString* path, CWnd* parent);
    ~CadPartsDlg() override;

    struct Entry {
        CString path;
        std::unique_ptr<CBitmap> bitmap; // null when the file has no thumbnail
    };

    CString* m_pPath;
    VCadTextRec m_FolderRec{20};
    CString m_Folder;
    std::vector<Entry> m_List;
    CadPartsList* m_pGrid = nullptr;

    // Lists the parts files of the current folder.
    void Scan();
    void OnSelChangeFolder();
    void OnBrowse();
    void Choose(int record);
    // The grid's columns and rows for a frame of that size.
    static void GridSize(int width, int height, int* columns, int* rows);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillCombo();
    void Rescan();
    CRect FrameRect() const;
};
