#pragma once
// How an image is placed and shown: its size in millimetres (optionally keeping the natural
// aspect), its rotation, its frame, its transparent colour range and its colour conversion. The
// placement shows every control (template 21000); the parameter change hides size and rotation
// (template 21001).

#include "VCImagePrm.h"
#include "VCadDlgBase.h"

class VEdit;

constexpr UINT IMGPRMDLG_FULL = 21000;
constexpr UINT IMGPRMDLG_DISPLAY = 21001;

constexpr int IMGPRMDLG_WIDTH = 21000;
constexpr int IMGPRMDLG_HEIGHT = 21001;
constexpr int IMGPRMDLG_ANGLE = 21002;
constexpr int IMGPRMDLG_ALPHA = 21003;
constexpr int IMGPRMDLG_ALPHA_LOW = 21004;
constexpr int IMGPRMDLG_ALPHA_HIGH = 21005;
constexpr int IMGPRMDLG_FRAME = 21006;
constexpr int IMGPRMDLG_NORMAL = 21012;
constexpr int IMGPRMDLG_INVERT = 21014;
constexpr int IMGPRMDLG_CHG = 21015;
constexpr int IMGPRMDLG_CHGA_FROM = 21016;
constexpr int IMGPRMDLG_CHGA_TO = 21017;
constexpr int IMGPRMDLG_CHGB_FROM = 21018;
constexpr int IMGPRMDLG_CHGB_TO = 21019;
constexpr int IMGPRMDLG_FIXASPECT = 21020;

// The block the dialog edits; the caller owns it.
struct VImgPrmBlock {
    double naturalWidth = 100;
    double naturalHeight = 100;
    double width = 100;
    double height = 100;
    int fixAspect = 1;
    double angle = 0;
    VCImagePrm prm;
};

class ImgPrmDlg : public VCadDlgBase {
    Q_OBJECT
public:
    ImgPrmDlg(VImgPrmBlock* block, int atCursor, UINT templateNo, CWnd* parent);
    // 1 on OK (the block updated), 0 when cancelled (the block unchanged).
    static int Run(VImgPrmBlock* block, int atCursor, UINT templateNo, CWnd* parent);

    const VImgPrmBlock& Work() const { return m_work; }

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;

private:
    VEdit* Edit(int id) const;
    void Enable(int id, bool on);
    void ShowSize();
    void EnableColours();
    void PaintColour(int id);
    COLORREF* ColourOf(int id);
    void WidthLeft();
    void HeightLeft();

    VImgPrmBlock* m_block;
    VImgPrmBlock m_work;
    int m_atCursor;
    UINT m_templateNo;
};
