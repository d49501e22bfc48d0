#pragma once
// The base of every calculation's data object (a calc element): it binds the element to the
// calculation storage of the current page, owns a point table, turns the element into a stored
// calc work and back, highlights items of the stored figure, writes CSV, HTML and image files,
// proposes point names and lays the report out in pages. A calculation type gives its id, its
// name, its data, its figure and its rows; the helpers below are what all of them share.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class CFile;
class CWnd;
class V3DFileSave;
class VCBlk;
class VCBuff;
class VCCdb;
class VCGrp;
class VCMat;
class VCParts;
class VCadZahyo;
class VCalcReport;
class VCalcSheet;
class VDocMgr;
class VGdbRec;
class VRect;
struct VCElmAttr;
struct VCmdCalcPrintElmJkn;
struct VCmdCalcPrintListJkn;
enum class VCmdCalcNum;

// Questions of GetVGdbRecPrintListFormMode.
enum : int {
    VSURVCOMP_LISTMODE_NOSPLIT = 1,    // keep rows from..to together on the next page
    VSURVCOMP_LISTMODE_NOBLANK = 2,    // no blank row after the block
    VSURVCOMP_LISTMODE_BLOCK = 3,      // a form without main rows, drawn by its header operation
    VSURVCOMP_LISTMODE_PRINTNOTE = 99, // notice from the report print entry
};

// Type number of a report page.
constexpr int VSURVCOMP_LISTPAGE_TYPE = 24;

// Text anchor modes of the report texts.
enum : int {
    VSURVCOMP_ANCHOR_LB = 0,
    VSURVCOMP_ANCHOR_CB = 1,
    VSURVCOMP_ANCHOR_RB = 2,
    VSURVCOMP_ANCHOR_RM = 3,
    VSURVCOMP_ANCHOR_LM = 7,
    VSURVCOMP_ANCHOR_CM = 8,
};

struct VSurvCompElmData;

class VSurvCompElm {
public:
    VSurvCompElm();
    VSurvCompElm(const VSurvCompElm&) = delete;
    VSurvCompElm& operator=(const VSurvCompElm&) = delete;
    virtual ~VSurvCompElm();

    // Binds the element to the manager's current page; 0 with a message on parent (when given)
    // naming the first missing piece.
    virtual int Init(VDocMgr* manager, CWnd* parent);
    virtual void Clear();
    virtual VDocMgr* GetDocMgr();
    virtual VCMat* GetMat();
    virtual int GetMatNo();
    virtual VCGrp* GetGrp();
    virtual VCBlk* GetBlk();
    virtual VCadZahyo* GetZahyo();

    // ---- stored calc work
    // A new calc work record (type number GetID, flags 0x1A0) with the data and the figure.
    virtual VGdbRec* CreateVGdbRec();
    virtual int SetVGdbRecCalcData(VGdbRec* rec);
    virtual int SetVGdbRecCalcVShape(VGdbRec* rec);
    // item -2 clears every highlight; otherwise the item's children get 0x100000 (mode non-zero)
    // and the other children the other-item colour.
    virtual void SetVGdbRecSelFlag(VGdbRec* rec, int item, int mode);
    // The flag SetVGdbRecSelFlag gives the children of the other items now (it follows the
    // paper's colour).
    DWORD GetVGdbRecOtherFlag();
    virtual int GetVGdbRecCalcData(const VGdbRec* rec);

    // ---- what the calculation reports, stated once
    // The CSV and HTML report as tables; 0 for a calculation that writes its own.
    virtual int CreateCalcReport(VCalcReport* report);
    // The printed sheet's forms for the report's angle form (0 to 3); with shapeOnly only the
    // forms and their base widths, which need no computation. 0 for a calculation that lays its
    // report out itself.
    virtual int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly);
    // A report of several sheets, each laid out on its own pages under its own title: how many
    // there are (1 for one sheet), and which one CreateCalcSheet and GetPrintListTitle state
    // from now on, from 1 (0: none, as between prints), so that each can be looked at alone.
    virtual int GetCalcSheetNum();
    virtual void SetCalcSheetKind(int kind);

    // ---- files
    virtual int OutputCSVDialog(const CString& name, int report);
    virtual int OutputCSV(CFile* file);
    virtual int OutputCSV(const CString& path, int report);
    virtual int OutputHtmlDialog(const CString& name, int report);
    virtual int OutputHtml(CFile* file, const CString& image);
    virtual int OutputHtml(const CString& path, const CString& image, int report);
    virtual int OutputImage(const CString& path, int unused, int height, int width);
    // The figure OutputImage draws, before it is fitted to the image (null when there is none).
    VGdbRec* CreateImageFigure();
    // That figure as OutputImage draws it: fitted to an image of width x height pixels, in pixel
    // units with y up, its labels clear of the station marks and the lines (null when there is none).
    VGdbRec* CreateImageLayout(int width, int height);
    virtual VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode);

    // ---- report layout table
    virtual int GetListFormNum() const;
    virtual void ListFormClear();
    virtual int AddListForm(int columns);
    virtual int SetListForm(int form, int columns);
    virtual int DelListForm(int form);
    virtual BYTE GetListFormFlag() const;
    virtual BYTE* ListFormFlag();
    virtual int GetListFormColNum(int form) const;
    virtual double GetListFormColSize(int form, int column) const;
    virtual double* ListFormColSize(int form, int column);
    virtual double GetListFormWidth(int form, int from, int to) const;
    virtual double GetListFormMaxWidth() const;
    virtual int ListFormWrite(CFile* file) const;
    virtual int ListFormRead(CFile* file);
    virtual int InitListForm(const CString* option);
    virtual void HeightToListFormColSize(VCmdCalcPrintListJkn* jkn, const double& height);
    virtual void SetListFormMainRecCache(int form);
    virtual int SetListFormMainRecCacheData(int form, int** rows);
    virtual void ClearListFormMainRecCache();
    virtual int GetListFormHeaderRecNum(int form, int from);
    virtual int GetListFormMainRecNum() const;
    virtual int GetListFormMainRecToDataIdx(int row) const;
    virtual int GetListFormFooterRecNum(int form, int to);
    virtual CString GetPrintListTitle();
    virtual CString GetPrintListName();
    virtual int CreateVGdbRecPrintListTitle(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn);
    virtual int CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                 int form, int from, int to);
    virtual int CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                               int from, int to);
    virtual int CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                 int form, int from, int to);
    virtual int GetVGdbRecPrintListFormMode(int mode, VCmdCalcPrintListJkn* jkn, int form, int from, int to,
                                            std::uint64_t u, std::int64_t s);
    // Lays the report out on pages of the paper rectangle; finished pages go to pages (the caller
    // owns them). Without conditions the document's are used.
    virtual int CreateVGdbRecPrintList(const VRect& paper, VCBuff* pages, VCmdCalcPrintListJkn* jkn);
    virtual int CreateV3DFileSave(V3DFileSave* out);

    // ---- names and identity
    virtual CString NextPtName(const CString& name, int check);
    virtual int IsPtName(const CString& name);
    virtual unsigned int GetID();
    virtual CString GetCalcName();
    // The calculation's own title (its record's name), which the panel's name edit shows and
    // takes; null for a calculation without one.
    virtual CString* CalcTitle();
    // What the calculation's reports are titled: its own title, or its name while it has none.
    CString ReportTitle();

    // The oldest and the newest version of "計算DATA" the last read of a record accepted ({0, 0}
    // before any), so that a check can ask for a record of each.
    std::pair<std::int32_t, std::int32_t> StoredVersions() const;

    // ---- shared by the calculation types (not part of the stored contract)

    // Stores the element as a calc work in one undo job titled with the calculation's name:
    // stored null makes a new work, adds it to the calc block, stamps its creation time and
    // appends it to the manager's calc-work list; otherwise the stored work's data and figure
    // are rewritten in place. The update time is stamped on both. Returns the work, or null
    // (nothing stored) when the data could not be written.
    VGdbRec* StoreCalcWork(VGdbRec* stored);

    // A message box on the view captioned with the calculation's name; gives the button.
    int CalcMessageBox(const CString& text, UINT type);

    // Numbers by the document's display rules (distance, coordinate, height, angle, the angle's
    // second form, area), mode as the manager takes it. An element not bound to a manager (a
    // record read outside a document) still shows its values, as plain decimals.
    CString DText(const double& v, int mode = 0);
    CString ZText(const double& v, int mode = 0);
    CString HText(const double& v, int mode = 0);
    CString AText(const double& radians, int mode = 0);
    CString ATextPrint(const double& radians, int mode = 0);
    CString MText(const double& v, int mode = 0);
    // The text of a value of quantity kind by that quantity's rule.
    CString NumText(VCmdCalcNum kind, const double& v, int mode = 0);

protected:
    // Writes "計算DATA": the version as an int32 and then what write puts into the memory file.
    // Nothing is stored when write gives 0.
    int PutCalcData(VGdbRec* rec, std::int32_t version, const std::function<int(CFile*)>& write);
    // The same with the room for the expected bytes of write's made at once: a list of a million
    // rows otherwise grows its memory file twenty times over, touching three times its size.
    int PutCalcData(VGdbRec* rec, std::int32_t version, size_t expected, const std::function<int(CFile*)>& write);
    // Reads "計算DATA" back: read gets the file placed after the version. 0 when the block is
    // missing, the version is outside minVersion..maxVersion or read gives 0.
    int GetCalcData(const VGdbRec* rec, std::int32_t minVersion, std::int32_t maxVersion,
                    const std::function<int(CFile*, std::int32_t version)>& read);

    // A report text on page: base line (x1, y) to (x2, y), character height and width h, anchored
    // by mode; empty texts add nothing.
    static void AddListText(VCParts* page, const CString& text, const double& x1, const double& x2, const double& y,
                            const double& h, int mode, int layer, const VCElmAttr& attr);
    // A figure text record (type number given) at (x, y) with the offset above its base line.
    VGdbRec* CreatePrintText(const CString& text, const double& x, const double& y, const double& size,
                             const double& offset, const VCElmAttr& attr, int layer, int typeNo);

    // The page's root, set by Init.
    VCCdb* GetCdb();

private:
    // The title block and repeated title of the page builder.
    void DrawRepeatTitle(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn);
    // The printed sheet of the print under way, built once for its angle form; null without one.
    const VCalcSheet* Sheet(VCmdCalcPrintListJkn* jkn);

    std::unique_ptr<VSurvCompElmData> m_pData;
};

// A report text on page: base line (x1, y) to (x2, y), character height and width h, anchored
// by mode; empty texts add nothing.
void VSurvCompElmAddText(VCParts* page, const CString& text, const double& x1, const double& x2, const double& y,
                         const double& h, int mode, int layer, const VCElmAttr& attr);
// The same placed by a placing mode of the text parameters and moved along its line by shift.
void VSurvCompElmAddPlacedText(VCParts* page, const CString& text, const double& x1, const double& x2, const double& y,
                               const double& size, int mode, const double& shift, int layer, const VCElmAttr& attr);

// One line element on a report page.
void VSurvCompElmAddLine(VCParts* page, const double& x1, const double& y1, const double& x2, const double& y2,
                         int layer, const VCElmAttr& attr);

// Rule lines of the report forms: frame lines take the frame-line group of the conditions,
// inner lines the inner-line group.
void CreateVGdbRecPrintListFormWLine(VCParts* page, const VSurvCompElm* elm, const double& x, const double& y,
                                     VCmdCalcPrintListJkn* jkn, const double& height, const double& width, int topOnly);
void CreateVGdbRecPrintListFormHLine(VCParts* page, const VSurvCompElm* elm, const double& x, const double& y,
                                     VCmdCalcPrintListJkn* jkn, int unused, int rows, const double& rowHeight,
                                     const double& width, int top, int bottom, int count, int* list);
void CreateVGdbRecPrintListFormVLine(VCParts* page, const VSurvCompElm* elm, const double& x, const double& y,
                                     VCmdCalcPrintListJkn* jkn, int form, const double& height, int left, int right,
                                     int count, int* list);
