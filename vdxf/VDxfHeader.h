#pragma once
// The HEADER section: of the file's variables only the version, the linetype scale, the limits
// and the extents are kept. Writing gives the whole section, frame included.

#include "VDxfRec.h"

#include "CString.h"

class VDxfHeader : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_HEADER; }

    // The version text written: Version, or "AC1015" when it is empty, older than AC1015 or
    // AC1021 and later, whose files hold UTF-8.
    CString VersionText() const;

    // Written as a 999 pair ahead of the section; never read.
    CString Comment;
    CString Version;
    double LtScale = 1.0;
    double LimMinX = 0.0, LimMinY = 0.0;
    double LimMaxX = 0.0, LimMaxY = 0.0;
    double ExtMinX = 0.0, ExtMinY = 0.0;
    double ExtMaxX = 0.0, ExtMaxY = 0.0;
};
