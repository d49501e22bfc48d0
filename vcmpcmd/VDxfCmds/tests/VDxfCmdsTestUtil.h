#pragma once
// What the conversion tests share: a page's attribute tables, a target group, the records a
// conversion made, and ezdxf run on a script.

#include "VDxfTools.h"

#include "VCElm.h"
#include "VDxfObject.h"
#include "VDxfReadConv.h"
#include "VDxfTables.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VTextCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dxftest {

// The element records of a tree in walk order, parts records opened.
inline void Elements(const VGdbRec* rec, std::vector<const VCElm*>* out)
{
    if (!rec) return;
    if (rec->GetID() == VGDBID_ELM || rec->GetID() == VGDBID_IMAGE) {
        out->push_back(static_cast<const VCElm*>(rec));
        return;
    }
    if (VGdbIsTblID(rec->GetID())) {
        const auto* t = static_cast<const VGdbTbl*>(rec);
        for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) Elements(c, out);
    }
}

inline std::vector<const VCElm*> Elements(const VGdbRec* rec)
{
    std::vector<const VCElm*> out;
    Elements(rec, &out);
    return out;
}

template <class T> T* Add(VDxfTbl& to, T* rec)
{
    EXPECT_EQ(to.AddData(rec), 1);
    return rec;
}

// A layer "境界" of colour 3, 0.50 mm and the line type DASHED (one dash length), and the vertical
// text style "MS Gothic".
inline void BoundaryTables(VDxfObject& doc)
{
    auto* layer = Add(doc.LayerTbl, new VDxfLayer);
    layer->Name = "境界";
    layer->Color = 3;
    layer->LineWeight = 50;
    layer->LType = "DASHED";
    auto* lt = Add(doc.LTypeTbl, new VDxfLType);
    lt->Name = "DASHED";
    lt->DashCount = 2;
    auto* style = Add(doc.StyleTbl, new VDxfStyle);
    style->Name = "MS Gothic";
    style->Flags = 4;
}

// A document converted into one group, as the import does it, without a sheet matrix.
struct Imported {
    VGdbAttr attr;
    std::unique_ptr<VCGrp> grp{VCGrpClone()};
    VDxfReadConv conv{&attr, nullptr};

    void Run(VDxfObject& doc, const CString& folder = CString())
    {
        conv.dxfFolder = folder;
        conv.ConvertBlocks(doc);
        conv.ConvertEntities(grp.get(), 0, nullptr, doc);
        conv.FreeBlocks(doc);
    }
    std::vector<const VCElm*> Elms() const { return Elements(grp.get()); }
};

// Runs a Python script with ezdxf; the arguments follow the script.
inline VDxfToolRun Ezdxf(const char* script, const QStringList& args)
{
    QStringList all{"-c", QString::fromUtf8(script)};
    all += args;
    return VDxfRunTool(VDxfPython(), all);
}

inline CString Cp(const QString& s) { return VFromQString(s); }

} // namespace dxftest
