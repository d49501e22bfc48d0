#pragma once
// One open drawing: its header word, path, page on show, rounding table, the undo history that
// all its pages share, the modified flag, the calculation condition blocks, the coordinate zone
// and its pages. The members are public: commands open undo jobs, set the modified flag and read
// the rounding table and the zone directly.

#include "CString.h"
#include "VCadRnd.h"
#include "VCalcKeiPrm.h"
#include "VCmdCalcPrintJkn.h"
#include "VGdbUndo.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFile;
struct VCadPage;

// Codes of VCadDocReadError.
constexpr unsigned long VCADDOC_ERR_VERSION = 10000;
constexpr unsigned long VCADDOC_ERR_HEADER = 10001;

class VCadDoc {
public:
    static constexpr std::int32_t kVersion = 2022;
    static constexpr std::int32_t kVersionMin = 2001;

    VCadDoc();
    VCadDoc(const VCadDoc&) = delete;
    VCadDoc& operator=(const VCadDoc&) = delete;
    virtual ~VCadDoc();

    // Removes every page, last first (deleting them with delete non-zero); the modified flag to 0.
    void Clear(int del);
    int GetPageNum() const;
    VCadPage* GetPage(int index) const;
    // The document takes the page over (null entries allowed); -1 when the list cannot grow.
    int AddPage(VCadPage* page);
    // Negative: at the front; at or past the end: gaps filled with empty entries, the page last.
    int InsPage(int index, VCadPage* page);
    // index 0 .. count (count appends); with del the page that was there is deleted.
    void SetPage(int index, VCadPage* page, int del);
    // Without del the page is handed back to the caller, who then owns it.
    void DelPage(int index, int del);

    // The drawing file. The path forms save beside the target and put the file in place only
    // once everything was written, so a failed save leaves the old drawing untouched.
    int Write(CFile* f);
    int Write(const CString& path);
    int Read(CFile* f);
    int Read(const CString& path);

    CString header;
    CString path;
    std::int32_t curPage = -1;
    VCadRnd rnd;
    VGdbUndo undo;
    std::int32_t modified = 0;
    std::unique_ptr<VCmdCalcPrintElmJkn> elmJkn;
    std::unique_ptr<VCmdCalcPrintListJkn> listJkn;
    BYTE keiNo = 1;
    VCalcKeiPrm keiPrm;

private:
    void Unregister(VCadPage* page);
    void Register(VCadPage* page);
    int WriteStream(CFile* f);
    int ReadStream(CFile* f);
    int ReadPage(CFile* f, std::int32_t version, std::unique_ptr<VCadPage>* out);
    int WritePage(CFile* f, const VCadPage& page) const;

    std::vector<std::unique_ptr<VCadPage>> m_pages;
};

// The code of the last Read: 0, 10000 (version outside 2001..2022) or 10001 (header word differs).
unsigned long VCadDocReadError();
// Images the last Read left undecoded because the drawing's decode budget ran out.
int VCadDocImagesOverBudget();
