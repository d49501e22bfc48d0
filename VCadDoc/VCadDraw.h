#pragma once
// The renderer of a page's records onto a device context: its settings (modes, colour table,
// point marks, links to the switch table and the attribute tables) with their stored form, the
// device work of one drawing (Begin ... End) with cached pens, brushes and fonts, and the render
// pass that draws a record tree in display order.

#include "CRect.h"
#include "CString.h"
#include "VGdbRect.h"
#include "VMatrix.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>

class CDC;
class CFile;
class VCBuff;
class VCCdb;
class VCElm;
class VCadSw;
class VGdbAttr;
class VGdbRec;
class VRect;
struct VCElmAttr;

enum VCD_DRAW_MODE : std::int32_t {
    VCD_DRAW_NORMAL = 0,
    VCD_DRAW_STROVERLAP = 1, // text overlap check
    VCD_DRAW_ELMOVERLAP = 2, // element overlap check
};

using VCD_ATTR_MODE = std::int32_t; // row 0, 1 or 2 of the source tables

enum VCD_COLOR_MODE : std::int32_t {
    VCD_COLOR_COLOR = 0,
    VCD_COLOR_BLACK = 1,
    VCD_COLOR_GRAY = 2,
};

enum VCD_DORDERMODE : std::int32_t {
    VCD_DORDER_DISP = 0, // the render pass
    VCD_DORDER_LIST = 1, // DrawL, which draws nothing
};

enum VCD_COLID : int {
    VCD_COLID_PAPER = 0,
    VCD_COLID_BLACK = 1,
    VCD_COLID_GRAY = 2,
    VCD_COLID_OVERLAP = 3,
    VCD_COLID_HILITE1 = 4, // record state 0x100000
    VCD_COLID_HILITE2 = 5, // 0x200000
    VCD_COLID_HILITE3 = 6, // 0x400000
    VCD_COLID_HILITE4 = 7, // 0x800000
    VCD_COLID_HILITE5 = 8, // 0x1000000
    VCD_COLID_HILITE6 = 9, // 0x2000000
};
constexpr int VCD_COLID_NUM = 10;

enum VCD_GSTRDPRMID : int {
    VCD_GSTRDPRM_SCREEN = 0,
    VCD_GSTRDPRM_PRINT = 1,
};

enum VCD_POSELMID : int {
    VCD_POSELM_0 = 0,
    VCD_POSELM_1 = 1,
    VCD_POSELM_SURVEY = 2,  // survey point marks
    VCD_POSELM_SURVEY2 = 3, // sized with entry 2
    VCD_POSELM_START = 4,   // vertex marks: start point
    VCD_POSELM_INNER = 5,   // inner vertices
    VCD_POSELM_END = 6,     // end point
    VCD_POSELM_7 = 7,
};
constexpr int VCD_POSELM_NUM = 8;

// The point-mark type handed to the point drawing (1 circle ... 6 upright cross).
using VCD_POSELMMODE = std::int32_t;

// Renderer flag bits.
constexpr WORD VCDRAW_FLAG_PRINT = 0x0001; // print-like output
constexpr WORD VCDRAW_FLAG_0002 = 0x0002;
constexpr WORD VCDRAW_FLAG_0004 = 0x0004;
constexpr WORD VCDRAW_FLAG_IMAGE = 0x0008;    // with 0x0010: widths by the device matrix
constexpr WORD VCDRAW_FLAG_PENWIDTH = 0x0010; // pen widths follow the pen table
constexpr WORD VCDRAW_FLAG_0020 = 0x0020;
constexpr WORD VCDRAW_FLAG_NOHILITE = 0x0040; // no colours by highlight state
constexpr WORD VCDRAW_FLAG_VERTEX = 0x0100;   // vertex marks
constexpr WORD VCDRAW_FLAG_0200 = 0x0200;
constexpr WORD VCDRAW_FLAG_0400 = 0x0400;
constexpr WORD VCDRAW_FLAG_0800 = 0x0800;
constexpr WORD VCDRAW_FLAG_FIXTEXT = 0x2000; // every text 12 x 12 device units

// Record flags the renderer reads.
constexpr DWORD VCDRAW_REC_HIDE1 = 0x0001;
constexpr DWORD VCDRAW_REC_HIDE2 = 0x0010;
constexpr DWORD VCDRAW_REC_REFER = 0x1000;
constexpr DWORD VCDRAW_REC_MASK = 0x2000;
constexpr DWORD VCDRAW_REC_FIXSIZE = 0x4000;
constexpr DWORD VCDRAW_REC_GRAY = 0x8000;
constexpr DWORD VCDRAW_REC_HILITE1 = 0x100000;
constexpr DWORD VCDRAW_REC_HILITE2 = 0x200000;
constexpr DWORD VCDRAW_REC_HILITE3 = 0x400000;
constexpr DWORD VCDRAW_REC_HILITE4 = 0x800000;
constexpr DWORD VCDRAW_REC_HILITE5 = 0x1000000;
constexpr DWORD VCDRAW_REC_HILITE6 = 0x2000000;
constexpr DWORD VCDRAW_REC_HILITES = 0x3F00000;

// The text drawing parameters: scales of full-width x and y and half-width x and y.
struct VGStrDrawPrm {
    double fullX = 1.0;
    double fullY = 1.0;
    double halfX = 1.0;
    double halfY = 1.0;
};
static_assert(sizeof(VGStrDrawPrm) == 32, "stored raw, 32 bytes");

struct VCadDrawData;

class VCadDraw {
public:
    VCadDraw();
    // A new renderer with the settings of other; no switch table, attribute tables or device.
    VCadDraw(const VCadDraw& other);
    VCadDraw& operator=(const VCadDraw& other);
    virtual ~VCadDraw();

    // ---- links (not owned, not copied)
    void SetVCadSw(VCadSw* sw);
    VCadSw* GetVCadSw() const;
    void SetVGdbAttr(const VGdbAttr* attr);
    const VGdbAttr* GetVGdbAttr() const;

    // ---- settings
    void SetDrawMode(VCD_DRAW_MODE mode);
    VCD_DRAW_MODE GetDrawMode() const;
    void SetAttrMode(VCD_ATTR_MODE mode);
    VCD_ATTR_MODE GetAttrMode() const;
    void SetColorMode(VCD_COLOR_MODE mode);
    VCD_COLOR_MODE GetColorMode() const;
    void SetStrBoxSize(int size);
    int GetStrBoxSize() const;
    void SetPenDotSize(int size);
    int GetPenDotSize() const;
    // 1 to 100; other values are ignored.
    void SetColorPercent(BYTE percent);
    BYTE GetColorPercent() const;
    void SetFacePercent(BYTE percent);
    BYTE GetFacePercent() const;
    void SetLayerIsTopMode(int on);
    int GetLayerIsTopMode() const;
    void SetFacePaperReverseMode(int on) const;
    int IsFacePaperReverseMode() const;
    void SetColorPaperReverseMode(int on) const;
    int IsColorPaperReverseMode() const;
    void SetDispOrderMode(VCD_DORDERMODE mode);
    VCD_DORDERMODE GetDispOrderMode() const;
    // how: 0 assigns, 1 sets, 2 keeps (and), 3 clears; other values change nothing.
    void SetFlag(WORD bits, int how);
    WORD GetFlag() const;
    int IsFlag(WORD bits) const;
    void SetColor(VCD_COLID id, COLORREF color);
    COLORREF GetColor(VCD_COLID id) const;
    VGStrDrawPrm* GStrDrawPrm(VCD_GSTRDPRMID id);
    const VGStrDrawPrm* GetGStrDrawPrm(VCD_GSTRDPRMID id) const;
    void SetAttrModeIsColMode(VCD_ATTR_MODE mode, int source);
    int GetAttrModeIsColMode(VCD_ATTR_MODE mode) const;
    void SetAttrModeIsPenMode(VCD_ATTR_MODE mode, int source);
    int GetAttrModeIsPenMode(VCD_ATTR_MODE mode) const;
    void SetAttrModeIsLineMode(VCD_ATTR_MODE mode, int source);
    int GetAttrModeIsLineMode(VCD_ATTR_MODE mode) const;
    void SetPosElmMode(VCD_POSELMID id, VCD_POSELMMODE mode);
    VCD_POSELMMODE GetPosElmMode(VCD_POSELMID id) const;
    void SetPosElmModeCol(VCD_POSELMID id, COLORREF color);
    COLORREF GetPosElmModeCol(VCD_POSELMID id) const;
    void SetPosElmModeBrush(VCD_POSELMID id, COLORREF color);
    COLORREF GetPosElmModeBrush(VCD_POSELMID id) const;
    void SetPosElmModeSize(VCD_POSELMID id, BYTE size);
    BYTE GetPosElmModeSize(VCD_POSELMID id) const;
    // The paper height (mm) of survey point names on screen; 0 keeps them at 10 pixels. They are
    // never drawn smaller than that.
    void SetSurveyNameSize(const double& size);
    double GetSurveyNameSize() const;
    // Round 0, square 0x100, flat 0x200; not stored, not copied.
    void SetEndCapStyle(int cap);
    int GetEndCapStyle() const;
    // Applied to the device at once while one is set.
    void SetRop2Mode(int rop);
    int GetRop2Mode() const;

    int Write(CFile* f) const;
    int Read(CFile* f);

    // ---- one drawing
    void Begin(CDC* dc, const VMatrix& paperToDevice);
    // Drawing into a memory bitmap that is copied to window at bitmap while the pass runs.
    void Begin(CDC* memory, CDC* window, const CRect& bitmap, const VMatrix& paperToDevice);
    void End();
    CDC* GetDC() const;
    CDC* GetWDC() const;
    const CRect& GetBmpRect() const;
    const VMatrix& GetPCMat() const;
    void SetArea(const VGdbRect& area);
    void SetArea(const VRect& area);
    int IsOKArea(const VGdbRect* box) const;
    int IsOKArea(const VRect* box) const;
    int IsOKArea(const VGdbRec* rec) const;
    void SetDataNo(int no);
    int GetDataNo() const;
    int IsDataAll() const;
    void NoCanDraw();
    int IsNoCanDraw() const;
    void CanDraw();
    int IsCanDraw() const;

    void Draw(const VGdbRec* rec);
    void Draw(const VCBuff* list);

    void ClearStockPen();
    void ClearStockBrush();
    void ClearStockFont();

    int SetElmAttr(const VCElmAttr* attr, DWORD recordFlags, const VCElm* rec, const VCCdb* root);
    int SetStrAttr(const VCElmAttr* attr, int height, int width, DWORD recordFlags, const VCElm* rec,
                   const VCCdb* root);

    // The flag byte of the font entry of the last text (its face and flags as drawn).
    BYTE GetCurFontFlags() const;
    const CString& GetCurFontFace() const;

protected:
    void DrawD(const VGdbRec* rec);
    void DrawD(const VCBuff* list);
    void DrawL(const VGdbRec* rec);

    void SetPen(COLORREF color, int width, int endCap);
    void SetBrush(BYTE hatchKind, COLORREF color);
    void SetFont(const CString& face, BYTE italic, BYTE bold, int height, int width);

private:
    friend VCadDrawData& VCadDrawPriv(const VCadDraw& draw);
    friend void VCadDrawPass(VCadDraw& draw, const VGdbRec* rec);
    friend int VCadDrawLinePen(VCadDraw& draw, const VCElmAttr* a, DWORD flags, const VCElm* rec);
    std::unique_ptr<VCadDrawData> m_d;
};

// Turns the pass's own drawing of plain line, outline and point records on or off for the whole
// process (on at start), so that tests can compare it with the general way; returns the previous
// state.
int VCadDrawFastLinesEnable(int on);
// Whether the render pass leaves out survey point names wholly under later ones, and marks that a
// later point's mark sets again (on by default); gives the setting before.
int VCadDrawNameCoverEnable(int on);
// Whether the render pass draws the names of survey points whose marks it leaves out together, a
// few hundred at a time, rather than each alone (on by default); gives the setting before.
int VCadDrawNameGatherEnable(int on);
