#pragma once
// Figure conditions a calculation command draws with instead of the document's: per command id
// (20000 + the calculation's type id) the condition file (.epj) that holds them. The assignments
// are kept in a small text file, one "id,path" line each.

#include "CString.h"
#include "VCmdCalcPrintJkn.h"
#include "VTypes.h"

#include <memory>

class CWnd;
class VCadOpsList;
class VGdbAttr;

struct VCmdCalcPrintElmJknWorkData {
    unsigned int id = 0; // 0 only while the entry is not filled in
    CString path;        // empty when no file is set
};

class VCmdCalcPrintElmJknWork {
public:
    VCmdCalcPrintElmJknWork();
    // A copy holds its own entries, so a dialog can edit it and the caller keep the original.
    VCmdCalcPrintElmJknWork(const VCmdCalcPrintElmJknWork& other);
    VCmdCalcPrintElmJknWork& operator=(const VCmdCalcPrintElmJknWork& other);
    virtual ~VCmdCalcPrintElmJknWork();

    void Clear();
    // Replaces the entries by those of a list file; 0 (entries unchanged) only when it cannot be
    // opened. Lines without an id, with id 0 or an id read before are dropped.
    int Read(const CString& path);
    // Writes the entries beside the file and puts it in place when complete; 0 when it cannot be
    // written, or when a path holds a comma or a line end, which a line cannot keep (the old file
    // then stays as it was).
    int Write(const CString& path) const;

    int GetNum() const;
    unsigned int Id(int i) const;
    const CString* Path(int i) const;
    int IdToIdx(unsigned int id) const;
    VCmdCalcPrintElmJknWorkData* GetCmdData(int i);
    int AddCmd();
    int IntCmd(int i);
    int DelCmd(int i);

    // The conditions of the file assigned to command id, loaded into the list's own block; null
    // when the command has no file, the file cannot be opened or does not hold sound conditions
    // (the caller then draws with the document's). The answer stays valid until the next call.
    VCmdCalcPrintElmJkn* GetVCmdCalcPrintElmJkn(unsigned int id);

private:
    struct Data;
    std::unique_ptr<Data> m_p;
};

// 1 when text can be the path of an entry (no comma, no line end).
int VCmdCalcPrintElmJknWorkIsPath(const CString& text);

// The modal editor of the assignments, one row per entry of the calculation command list; the
// cursor starts on cmdId's row when the list has it. It edits list in place, also when cancelled.
// 1 when closed with OK.
int VCmdCalcPrintElmJknWorkDlg(VCmdCalcPrintElmJknWork* list, const VCadOpsList* calcCommands, const VGdbAttr* attrs,
                               int cmdId, CWnd* parent);
