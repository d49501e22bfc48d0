#pragma once
// The ordered list of the calc works of the current page. Its order is the order of the works
// among the children of the calc block, so moving or sorting an entry moves the stored record and
// is saved with the drawing. It holds plain pointers into the page and does not watch it: after
// undo, redo or a change of page its owner calls Init again.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>

class VCBlk;
class VCCdb;
class VCMat;
class VGdbRec;

// Sort modes: ascending 1 name, 2 type number, 3 creation time, 4 update time; 51 to 54 the same
// descending; any other mode keeps the order.
constexpr BYTE VSURVCOMPWORK_SORT_NAME = 1;
constexpr BYTE VSURVCOMPWORK_SORT_TYPE = 2;
constexpr BYTE VSURVCOMPWORK_SORT_TIMEC = 3;
constexpr BYTE VSURVCOMPWORK_SORT_TIMEU = 4;
constexpr BYTE VSURVCOMPWORK_SORT_DESC = 50;

class VSurvCompWork {
public:
    VSurvCompWork();
    VSurvCompWork(const VSurvCompWork&) = delete;
    VSurvCompWork& operator=(const VSurvCompWork&) = delete;
    virtual ~VSurvCompWork();

    void Init(VCCdb* cdb);
    VCBlk* GetCalcBlk() const;
    VCMat* GetCalcMat() const;
    int GetCalcMatNo() const;

    int GetNum() const;
    const VGdbRec* GetRec(int i) const;
    // Empty for an empty slot.
    CString GetName(int i) const;
    const std::int64_t* GetTimeC(int i) const;
    const std::int64_t* GetTimeU(int i) const;

    // Appends a record not yet listed; 1 either way.
    int SetData(VGdbRec* rec);
    // Takes a record off the list (the database is untouched); 0 when it was not listed.
    int DelData(VGdbRec* rec);
    int RecToIdx(const VGdbRec* rec) const;

    // Moves entry from so that it stands right before the entry at to (appended when to is past
    // the end), in the list and among the calc block's children; 1 when moved.
    int MoveRec(int to, int from);
    int UpRec(int i);
    int DownRec(int i);
    // MoveRec(a, b) and then MoveRec(a + 1, b + 1 when b < a, else b); 1 when both moved.
    int ChgRec(int a, int b);

    void Sort(BYTE mode);
    BYTE GetSortMode() const;

private:
    struct Data;
    std::unique_ptr<Data> m_p;
};
