#pragma once
// What the parts of the calculation element share behind its interface: its binding to the page,
// the report layout table, the sheet of a print under way, and small helpers of more than one part.

#include "CString.h"
#include "VCadZahyo.h"
#include "VCalcSheet.h"
#include "VTypes.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

class VCBlk;
class VCCdb;
class VCGrp;
class VCMat;
class VDocMgr;
struct VStringPrm;

struct VSurvCompElmData {
    VDocMgr* mgr = nullptr;
    VCCdb* cdb = nullptr;
    VCMat* mat = nullptr;
    int matNo = -1;
    VCGrp* grp = nullptr;
    VCBlk* blk = nullptr;
    std::unique_ptr<VCadZahyo> zahyo;
    BYTE listFlag = 0;
    std::vector<std::vector<double>> forms;
    std::unique_ptr<int[]> mainRows;
    int mainRowNum = 0;
    std::unique_ptr<VCalcSheet> sheet;
    int sheetAngForm = -1;
    // The stored versions the last read of a record accepted.
    std::int32_t readOldest = 0;
    std::int32_t readNewest = 0;
};

namespace vsurvcomp_elm {

// Highlight bits of a stored figure's children.
constexpr DWORD kSelColor = 0x100000;
constexpr DWORD kOtherColor = 0x200000;
constexpr DWORD kOtherColorDark = 0x400000;

inline std::int64_t NowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Horizontal and vertical alignment of a text anchor mode.
void AnchorToAlign(int mode, VStringPrm* prm);
// The save dialog of the outputs; 1 with the chosen path.
int AskSavePath(VDocMgr* mgr, const CString& name, const char* entry, const char* value, const char* ext,
                const char* filter, CString* path);
// The document's flag bits of its calculation settings.
BYTE CadFlag(VDocMgr* mgr);

} // namespace vsurvcomp_elm
