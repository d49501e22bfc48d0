#pragma once
// The settings of a mesh sheet: frames, register marks or grid lines, coordinate ticks and texts
// and their layers. They live per user in the settings store, field by field, and in parameter
// files (.msp) a user keeps and loads again.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

class CFile;

struct VCadMeshPrm {
    BYTE Waku_Flag = 1;    // bit 0 inner frame, bit 1 outer frame
    double Waku_D = 20.0;  // mm between the frames; the paper margin of the paper area
    BYTE TBHG_Type = 1;    // 0 nothing, 1 register marks, 2 grid lines
    double TBHG_Dx = 50.0; // spacings in user units
    double TBHG_Dy = 50.0;
    std::int32_t TBHG_DxBNum = 5; // divisions of a spacing; 0 none
    std::int32_t TBHG_DyBNum = 5;
    double TBHG_TonboS = 2.0;    // mm arm length of a mark; 0 a point
    BYTE Zahyo_Flag = 0xF3;      // bit 0 ticks, 1 texts, 2 from the frame's corner, 4-7 left, top, right, bottom
    BYTE Zahyo_LType = 0;        // 0 inner to outer frame, 1 whisker outward, 2 whisker inward
    double Zahyo_HigeS = 2.0;    // mm whisker length
    double Zahyo_StrS = 2.0;     // mm text height and width
    std::int32_t Zahyo_Keta = 1; // decimals 0 to 4
    CString Zahyo_DxTStr = "X:";
    CString Zahyo_DyTStr = "Y:";
    CString Zahyo_BStr;
    double Zahyo_Scale = 1.0;     // the shown value is the coordinate divided by it
    std::int32_t Zahyo_HType = 0; // text placement type A (0) or B (1)
    BYTE Layer_InWaku = 10;
    BYTE Layer_OutWaku = 11;
    BYTE Layer_Other = 12;
    BYTE Layer_Tonbo1 = 13;
    BYTE Layer_Tonbo2 = 14;
};

// The version written; 1 and 2 are read.
constexpr std::int32_t VCADMESHPRM_VERSION = 2;

// Field by field from "VCADDOC" / "VCadMeshPrm" / prefix + field name; a value that is missing,
// of another kind, of another size or unusable (a number that is not finite) leaves the field.
int ReadMeshPrmReg(const CString& prefix, VCadMeshPrm* prm);
int WriteMeshPrmReg(const CString& prefix, const VCadMeshPrm* prm);

// The fields after the version word. A read that fails leaves *prm as it was.
int ReadMeshPrmFile(CFile* f, VCadMeshPrm* prm, std::int32_t version);
int WriteMeshPrmFile(CFile* f, const VCadMeshPrm* prm);

// A whole parameter file; the write goes beside the target and takes its place when complete.
int VCadMeshPrmReadPath(const CString& path, VCadMeshPrm* prm);
int VCadMeshPrmWritePath(const CString& path, const VCadMeshPrm* prm);
// The name a parameter file is saved under: the extension (from the last "." of the file name)
// replaced by ".msp".
CString VCadMeshPrmFileName(const CString& path);
