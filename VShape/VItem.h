#pragma once
// The framed text item (kind 16): a text with the text parameters and font of a text element,
// laid out in the rectangle between two corners.

#include "CString.h"
#include "VPt.h"
#include "VShape.h"
#include "VStrFontSlot.h"
#include "VStringPrm.h"

#include <cstdint>
#include <memory>

class VItem : public VShape {
public:
    std::int32_t valA = 0; // carried for the item's users
    std::int32_t valB = 0;
    CString text;
    VPt p1; // corner 1
    VPt p2; // corner 2
    VStringPrm prm;

    VItem() = default;
    VItem(const VItem& s);
    ~VItem() override = default;
    VItem& operator=(const VItem& s);

    // Equal values and equal rectangles; text, parameters and font are not compared.
    int operator==(const VItem& s) const;
    int operator!=(const VItem& s) const { return !(*this == s); }
    VItem operator*(const VMatrix& m) const;
    VItem& operator*=(const VMatrix& m);

    int IsFontRefer() const { return m_font.IsRefer(); }
    void SetFontRefer(int refer) const { m_font.SetRefer(refer); }
    // refer 0: the item owns f from now on; otherwise it points to f.
    int SetFont(VStrFont* f, int refer);
    // Refers to a record of a font table, sharing its ownership.
    int SetFont(std::shared_ptr<VStrFont> f);
    void DelFont() { m_font.Release(); }
    VStrFont* GetFont() const { return m_font.Get(); }

    void InflateRect(const double& a, const double& b, const double& c, const double& d);
    void Sort();

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override;
    VShape* Clone() const override;
    VShapeID GetID() const override { return VShapeIDItem; }

private:
    mutable VStrFontSlot m_font;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};
