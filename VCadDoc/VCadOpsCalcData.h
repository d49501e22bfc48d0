#pragma once
// Lookups of the calculation data of a page that the command base needs: the calculation group,
// its point block and the point element of a stored point. The calculation library builds later
// and keeps the full set; these follow the same stored layout.

class VCBlk;
class VCCdb;
class VCElm;
class VCGrp;
class VCMat;
class VGdbRec;

// The first live child of the root whose own type number is 20.
VGdbRec* VCadOpsGetCalcGrp(const VCCdb* cdb);
// The first live block child of the group with own type number 21.
VGdbRec* VCadOpsGetZahyoBlk(const VGdbRec* calcGrp);
// The first live element child with flag 0x1000 holding a point shape.
VCElm* VCadOpsGetZahyoPt(const VGdbRec* point);
// A stored point: a parts element of type number 100.
int VCadOpsIsZahyo(const VGdbRec* rec);
// The calculation matrix: the first live matrix slot whose record has type number 2.
VCMat* VCadOpsGetCalcMat(const VCCdb* cdb);
