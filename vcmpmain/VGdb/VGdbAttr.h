#pragma once
// The attribute tables of a drawing page: pens, colours, line styles, display numbers, arrow
// heads, fonts and layers. Element records hold small indexes into them; an index outside a table
// selects its entry 0. The tables have a binary form inside the drawing file and a text form of
// their own, the attribute file.

#include "CString.h"
#include "VStringPrm.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>

class CFile;

struct VCPen {
    CString name;
    double width = 0.1;
    DWORD color = 0;
};

struct VCColor {
    CString name;
    DWORD color = 0;
};

struct VCLine {
    CString name;
    BYTE num = 0;
    double size[10] = {};
    BYTE flags = 0;
};

struct VCDispNo {
    CString name;
};

struct VCArrow {
    CString name;
    BYTE type = 0;
    std::uint16_t size1 = 0;
    std::uint16_t size2 = 0;
};

struct VCFont {
    CString name;
    VStrFont font;
};

struct VCLayer {
    CString name;
    BYTE pen = 0;
    BYTE color = 0;
    BYTE line = 0;
};

// Mask bits of VGdbAttr::Copy.
constexpr unsigned short VGDBATTR_PEN = 0x01;
constexpr unsigned short VGDBATTR_COLOR = 0x02;
constexpr unsigned short VGDBATTR_LINE = 0x04;
constexpr unsigned short VGDBATTR_DISPNO = 0x08;
constexpr unsigned short VGDBATTR_ARROW = 0x10;
constexpr unsigned short VGDBATTR_FONT = 0x20;
constexpr unsigned short VGDBATTR_LAYER = 0x40;

class VGdbAttr {
public:
    static constexpr std::int32_t kTag = 35002;
    static constexpr std::int32_t kTagOld = 35001;

    VGdbAttr();
    // Copies take the tables, never the name.
    VGdbAttr(const VGdbAttr& other);
    VGdbAttr& operator=(const VGdbAttr& other);
    virtual ~VGdbAttr();

    CString& name();
    const CString& Name() const;
    void Clear();
    int Copy(const VGdbAttr& other, unsigned short mask);

    // pens
    int GetPenNum() const;
    void ClearPen();
    int AddPen(const VCPen& e);
    int AddPen();
    int InsPen(int i, const VCPen& e);
    int SetPen(int i, const VCPen& e);
    int DelPen(int i);
    VCPen* Pen(int i);
    const VCPen* GetPen(int i) const;

    // colours
    int GetColorNum() const;
    void ClearColor();
    int AddColor(const VCColor& e);
    int AddColor();
    int InsColor(int i, const VCColor& e);
    int SetColor(int i, const VCColor& e);
    int DelColor(int i);
    VCColor* Color(int i);
    const VCColor* GetColor(int i) const;

    // line styles
    int GetLineNum() const;
    void ClearLine();
    int AddLine(const VCLine& e);
    int AddLine();
    int InsLine(int i, const VCLine& e);
    int SetLine(int i, const VCLine& e);
    int DelLine(int i);
    VCLine* Line(int i);
    const VCLine* GetLine(int i) const;

    // display numbers
    int GetDispNoNum() const;
    void ClearDispNo();
    int AddDispNo(const VCDispNo& e);
    int AddDispNo();
    int InsDispNo(int i, const VCDispNo& e);
    int SetDispNo(int i, const VCDispNo& e);
    int DelDispNo(int i);
    VCDispNo* DispNo(int i);
    const VCDispNo* GetDispNo(int i) const;

    // arrow heads
    int GetArrowNum() const;
    void ClearArrow();
    int AddArrow(const VCArrow& e);
    int AddArrow();
    int InsArrow(int i, const VCArrow& e);
    int SetArrow(int i, const VCArrow& e);
    int DelArrow(int i);
    VCArrow* Arrow(int i);
    const VCArrow* GetArrow(int i) const;

    // fonts
    int GetFontNum() const;
    void ClearFont();
    int AddFont(const VCFont& e);
    int AddFont();
    int InsFont(int i, const VCFont& e);
    int SetFont(int i, const VCFont& e);
    int DelFont(int i);
    VCFont* Font(int i);
    const VCFont* GetFont(int i) const;

    // layers
    int GetLayerNum() const;
    void ClearLayer();
    int AddLayer(const VCLayer& e);
    int AddLayer();
    int InsLayer(int i, const VCLayer& e);
    int SetLayer(int i, const VCLayer& e);
    int DelLayer(int i);
    VCLayer* Layer(int i);
    const VCLayer* GetLayer(int i) const;

    int GetLayerNameToIdx(const CString& name) const;

    // Binary form. Reading is all or nothing: a damaged stream leaves the tables as they were.
    int Read(CFile* f);
    int Write(CFile* f) const;
    int Read(const CString& path);
    int Write(const CString& path) const;
    // Text form (the attribute file); reading overlays what the file mentions.
    int ReadT(CFile* f);
    int WriteT(CFile* f) const;
    int ReadT(const CString& path);
    int WriteT(const CString& path) const;

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};
