// A picture another program put on the clipboard, as a paste takes it: the bytes decoded as the
// platform's clipboard decodes an image it is offered (whatever format they hold), offered to the
// paste, which makes an image record of it; the record is then drawn. A paste that gives a record
// gives one with its picture.

#include "VCBuff.h"
#include "VCExClipBord.h"
#include "VCImage.h"
#include "VCadDraw.h"
#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VGdbAttr.h"
#include "VImageBitmap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    VImageDecodeBudget budget;
    const QImage img = QImage::fromData(data, static_cast<int>(size));
    auto* mime = new QMimeData;
    if (!img.isNull()) mime->setImageData(img);
    QGuiApplication::clipboard()->setMimeData(mime);
    VGdbAttr attr;
    VCBuff recs;
    const int ok = VCExGetClipBord(&attr, 3, &recs);
    if (ok != (recs.GetNum() > 0 ? 1 : 0)) vfuzz::Disagree("the paste's result does not match the records given");
    if (ok && img.isNull()) vfuzz::Disagree("a paste made a record of an empty clipboard");
    VCadDraw draw;
    draw.SetVGdbAttr(&attr);
    for (int i = 0; i < recs.GetNum(); ++i) {
        auto* rec = dynamic_cast<VCImage*>(recs.Get(i));
        if (!rec || !rec->GetBitmap() || (rec->GetWidth() == 0 && !rec->IsOverBudget()))
            vfuzz::Disagree("a pasted picture gave a record without its picture");
        vfuzz::DrawTree(draw, recs.Get(i));
    }
    recs.Clear(1);
    QGuiApplication::clipboard()->clear();
    return 0;
}
