#include "VDxfHeader.h"

#include "VDxfPair.h"
#include "VDxfWriteContext.h"

VDxfRec* VDxfHeader::Clone() const { return VDxfCloneOf(*this); }

CString VDxfHeader::VersionText() const
{
    // Every file is written with the tables, handles and objects of AutoCAD 2000 and Shift-JIS
    // texts. Calling it R12 or R13 makes strict readers refuse it, and from AC1021 on readers
    // take the texts for UTF-8, so those versions are written as AC1015.
    if (Version.IsEmpty()) return "AC1015";
    const std::string v = Version.str();
    if (v.size() == 6 && v.compare(0, 2, "AC") == 0 && v.find_first_not_of("0123456789", 2) == std::string::npos &&
        (v.compare(2, 4, "1015") < 0 || v.compare(2, 4, "1018") > 0))
        return "AC1015";
    return Version;
}

unsigned VDxfHeader::Read(const char* buf, unsigned len, unsigned pos)
{
    enum Var { None, AcadVer, LtScaleVar, LimMin, LimMax, ExtMin, ExtMax };
    Var var = None;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        const int c = r.Code();
        const VDxfSpan& v = r.Value();
        if (c == 9) {
            var = v.Equals("$ACADVER")   ? AcadVer
                  : v.Equals("$LTSCALE") ? LtScaleVar
                  : v.Equals("$LIMMIN")  ? LimMin
                  : v.Equals("$LIMMAX")  ? LimMax
                  : v.Equals("$EXTMIN")  ? ExtMin
                  : v.Equals("$EXTMAX")  ? ExtMax
                                         : None;
        } else if (c == 1 && var == AcadVer) {
            Version = r.Text();
        } else if (c == 40 && var == LtScaleVar) {
            LtScale = r.Real();
        } else if (c == 10 || c == 20) {
            double* x = nullptr;
            double* y = nullptr;
            switch (var) {
            case LimMin:
                x = &LimMinX;
                y = &LimMinY;
                break;
            case LimMax:
                x = &LimMaxX;
                y = &LimMaxY;
                break;
            case ExtMin:
                x = &ExtMinX;
                y = &ExtMinY;
                break;
            case ExtMax:
                x = &ExtMaxX;
                y = &ExtMaxY;
                break;
            default: break;
            }
            if (x) *(c == 10 ? x : y) = r.Real();
        }
    }
    return r.Pos();
}

int VDxfHeader::Write(CFile* file) const
{
    const CString version = VersionText();
    if (!Comment.IsEmpty()) VDxfWritePair(file, 999, Comment);
    VDxfWritePair(file, 0, "SECTION");
    VDxfWritePair(file, 2, "HEADER");
    VDxfWritePair(file, 9, "$ACADVER");
    VDxfWritePair(file, 1, version);
    VDxfWritePair(file, 9, "$DWGCODEPAGE");
    VDxfWritePair(file, 3, "ANSI_932");
    if (const VDxfWriteContext* ctx = VDxfWriting()) {
        VDxfWritePair(file, 9, "$HANDSEED");
        VDxfWriteHandle(file, 5, ctx->HandSeed);
    }
    VDxfWritePair(file, 9, "$LTSCALE");
    VDxfWriteReal(file, 40, LtScale);
    const struct {
        const char* name;
        double x, y;
    } corners[] = {
        {"$LIMMIN", LimMinX, LimMinY},
        {"$LIMMAX", LimMaxX, LimMaxY},
        {"$EXTMIN", ExtMinX, ExtMinY},
        {"$EXTMAX", ExtMaxX, ExtMaxY},
    };
    for (const auto& c : corners) {
        VDxfWritePair(file, 9, c.name);
        VDxfWriteReal(file, 10, c.x);
        VDxfWriteReal(file, 20, c.y);
    }
    VDxfWritePair(file, 9, "$PDMODE");
    VDxfWritePair(file, 70, "2");
    VDxfWritePair(file, 9, "$PDSIZE");
    VDxfWritePair(file, 40, "0.0");
    VDxfWritePair(file, 0, "ENDSEC");
    return 1;
}
