#pragma once
// The rows of a route by elements: element rows (the chain of lines, arcs and clothoids from the
// beginning point), computed points and width stakes, points asked for by station, and the IP
// rows and settings handed over by the route by IP points. Plain records; the route owns them.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

constexpr unsigned int ROSEN_ID = 227;
constexpr std::int32_t ROSEN_VERSION = 5;

// Kinds of an element row: the element that starts at the row, or an end row.
enum : BYTE {
    ROSEN_KIND_LINE = 0,
    ROSEN_KIND_ARC = 1,
    ROSEN_KIND_CLOIN = 2,
    ROSEN_KIND_CLOOUT = 3,
    ROSEN_KIND_END = 4,   // end row the calculation appends or marks
    ROSEN_KIND_IPEND = 5, // end row of the IP hand-over
};

// Which clothoid values are typed: length and A, length and R, A and R.
enum : BYTE { ROSEN_INMODE_LA = 0, ROSEN_INMODE_LR = 1, ROSEN_INMODE_AR = 2 };

// Element row flags.
constexpr BYTE ROSENELM_CALC = 0x01;  // computed values present
constexpr BYTE ROSENELM_LEFT = 0x02;  // turns left (clear: right)
constexpr BYTE ROSENELM_GIVEN = 0x10; // given by the user (row 0: direction point in use)

// Route state bits (RosenData::m_Flag).
constexpr BYTE ROSEN_FLAG_CALC = 0x01;
constexpr BYTE ROSEN_FLAG_PTS = 0x02;
constexpr BYTE ROSEN_FLAG_FROMIP = 0x40;
constexpr BYTE ROSEN_FLAG_FIXED = 0x80;

// Option bits (RosenData::m_OutFlag): a set bit switches the item off.
constexpr BYTE ROSEN_OUT_MAINSHEET = 0x01;
constexpr BYTE ROSEN_OUT_SPECSHEET = 0x02;
constexpr BYTE ROSEN_OUT_MIDSHEET = 0x04;
constexpr BYTE ROSEN_OUT_MIDELMSHEET = 0x08;
constexpr BYTE ROSEN_OUT_CALCLIST = 0x10;
constexpr BYTE ROSEN_OUT_NOIPNAME = 0x20;  // intermediate points named without the row's name
constexpr BYTE ROSEN_OUT_NOSTADIST = 0x40; // distances are the running sum, not from the stations
constexpr BYTE ROSEN_OUT_NOSPPT = 0x80;    // no middle points on simple curves

// Point row kinds.
enum : BYTE { ROSENPT_CENTRE = 0, ROSENPT_RIGHT = 1, ROSENPT_LEFT = 2 };
constexpr BYTE ROSENPT_VALID = 0x01;

// Station row flags.
constexpr BYTE ROSENSTA_GIVEN = 0x10;
constexpr BYTE ROSENSTA_PLACED = 0x80;

constexpr BYTE ROSENIP_VALID = 0x10;

struct RosenElmRec {
    std::int32_t m_PtNo = 0;
    CString m_Name;
    std::int32_t m_Rsv = 0;
    CString m_Sta;
    BYTE m_Kind = ROSEN_KIND_LINE;
    BYTE m_InMode = ROSEN_INMODE_LA;
    double m_Len = 0.0;
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_Dir = 0.0;
    double m_R = 100.0;
    double m_A = 100.0;
    BYTE m_Flag = 0;
};

struct RosenPtRec {
    BYTE m_Kind = ROSENPT_CENTRE;
    std::int32_t m_PtNo = 0;
    CString m_Name;
    std::int32_t m_Rsv2 = 0;
    CString m_Sta;
    double m_Width = 0.0;
    double m_Dist = 0.0;
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_Dir = 0.0;
    BYTE m_Flag = 0;
};

struct RosenStaRec {
    CString m_Name;
    CString m_Sta;
    double m_Dist = 0.0;
    BYTE m_Flag = 0;
};

struct RosenIPRec {
    std::int32_t m_PtNo = 0;
    CString m_Name;
    double m_X = 0.0;
    double m_Y = 0.0;
    BYTE m_Type = 0; // 0 直線, 1 単曲線, 2 複合円, 3 クロソイド, 4 クロソイド凸
    double m_R1 = 0.0;
    double m_R2 = 0.0;
    double m_A1 = 0.0;
    double m_A2 = 0.0;
    double m_TL = 0.0;
    BYTE m_Flag = 0;
};

// The intervals, widths and output flags of a route: both routes keep them, and the IP route hands
// them over as item 0 of its buffer.
struct RosenPrmRec {
    double m_StaPitch = 20.0;
    double m_CalcPitch = 20.0;
    double m_LeftWidth = 0.0;
    double m_RightWidth = 0.0;
    BYTE m_OutFlag = ROSEN_OUT_NOSTADIST;
};

// A point row of the intermediate-point sheets.
struct RosenListPtRec {
    CString m_Name;
    CString m_Sta;
    double m_Dist = 0.0;
    // From the point before it in its table (the first point's: the interval before the table).
    double m_Single = 0.0;
    double m_TotalDist = 0.0;
    double m_Dir = 0.0;
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_ChordLen = 0.0;
    double m_ChordDir = 0.0;
    double m_CrossAng = 0.0;
    BYTE m_Flag = 0; // 0x02 main point, 0x04 a point of its table follows
};
constexpr BYTE ROSENLIST_MAIN = 0x02;
// The chord to the next point is shown: the table's last point has none.
constexpr BYTE ROSENLIST_CHORD = 0x04;
