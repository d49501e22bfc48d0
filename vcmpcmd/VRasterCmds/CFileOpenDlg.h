#pragma once
// Choosing a coloured point file and how it becomes images: the scale, the image size, the dot
// drawn per point and the heights left out. The file is chosen first; the settings follow in a
// dialog of their own. The settings are the user's, read when the object is made and written when
// it goes, whether the choice was confirmed or not.

#include "CString.h"
#include "VCadDlgBase.h"
#include "VTypes.h"

class VEdit;

constexpr int CFILEOPENDLG_SCALE = 21060;
constexpr int CFILEOPENDLG_SIZE = 21059;
constexpr int CFILEOPENDLG_DOT = 21061;
constexpr int CFILEOPENDLG_ABOVE = 21046;
constexpr int CFILEOPENDLG_MAXH = 21062;
constexpr int CFILEOPENDLG_BELOW = 21047;
constexpr int CFILEOPENDLG_MINH = 21063;

// Bits of the height filter.
constexpr BYTE VPOINTCLOUD_SKIP_ABOVE = 1; // heights at or above the maximum
constexpr BYTE VPOINTCLOUD_SKIP_BELOW = 2; // heights at or below the minimum

struct VPointCloudPrm {
    double scale = 10.0; // one unit of the point coordinates spans this many pixels
    int sizeType = 2;    // 0 小, 1 中, 2 大 (3 reaches the largest tiles)
    int dotSize = 2;     // half side of the square drawn per point, in pixels
    BYTE flag = 0;
    double minH = -1000.0;
    double maxH = 1000.0;

    // The stored values; a value out of its range takes its default.
    void Load();
    void Save() const;
};

class CFileOpenDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit CFileOpenDlg(CWnd* parent);
    ~CFileOpenDlg() override;

    // The file chooser, then the settings; 1 with the chosen path when both were confirmed.
    int Run(CString* path);
    // The settings alone, as after the file was chosen; IDOK or IDCANCEL.
    int RunSettings();

    VPointCloudPrm& Prm() { return m_prm; }

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;

private:
    VEdit* Edit(int id) const;
    void Left(int id);
    void EnableHeights();

    VPointCloudPrm m_prm;
    CWnd* m_parent;
};
