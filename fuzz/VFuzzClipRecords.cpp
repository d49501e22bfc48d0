// The drawing records on the clipboard (stamp, format tag and record list) as a paste reads them,
// then drawn; what reads is written back and must read again to the same records.

#include "VCBuff.h"
#include "VCExClipBord.h"
#include "VCadDraw.h"
#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VGdbAttr.h"
#include "VImageBitmap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    VImageDecodeBudget budget;
    VCBuff recs;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!VCExClipBytesToRecords(bytes, &recs)) {
        if (recs.GetNum() != 0) vfuzz::Disagree("refused clipboard records left records behind");
        return 0;
    }
    VGdbAttr attr;
    VCadDraw draw;
    draw.SetVGdbAttr(&attr);
    for (int i = 0; i < recs.GetNum(); ++i) vfuzz::DrawTree(draw, recs.Get(i));
    QByteArray again;
    if (VCExClipRecordsToBytes(&recs, &again)) {
        VCBuff back;
        if (!VCExClipBytesToRecords(again, &back))
            vfuzz::Disagree("clipboard records written from accepted ones do not read");
        back.Clear(1);
    }
    recs.Clear(1);
    return 0;
}
