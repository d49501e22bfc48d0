// SIMA files as the import reads them: coordinates only, and with parcels made into area
// elements; what was read is written out again as SIMA.

#include "CMemFile.h"
#include "VBuffer.h"
#include "VCZWorkData.h"
#include "VCadSIMA.h"
#include "VFuzzTarget.h"
#include "VGBuff.h"
#include "VRound.h"
#include "VShape.h"
#include "VSimaArea.h"
#include "VSurvCompElm.h"

#include <vector>

namespace {

// The area element as SIMA sees it; the survey-data library makes the real ones.
class FuzzArea : public VSurvCompElm, public VSimaArea {
public:
    explicit FuzzArea(unsigned int id) : m_id(id) {}
    unsigned int GetID() override { return m_id; }
    CString GetSimaTitle() const override { return m_title; }
    void SetSimaTitle(const CString& t) override { m_title = t; }
    int GetSimaRowNum() const override { return static_cast<int>(m_rows.size()); }
    VSimaAreaRow GetSimaRow(int i) const override { return m_rows[static_cast<size_t>(i)]; }
    void AddSimaRow(const VSimaAreaRow& r) override { m_rows.push_back(r); }

private:
    unsigned int m_id;
    CString m_title;
    std::vector<VSimaAreaRow> m_rows;
};

VSurvCompElm* MakeArea(unsigned int id) { return new FuzzArea(id); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    VCadSetSIMAAreaMaker(MakeArea);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    VCadSetSIMAAreaMaker(MakeArea);
    // Both readers on every input, names taken as read and as numbers.
    for (const BYTE numbering : {BYTE(0), BYTE(1)}) {
        CMemFile in(data, static_cast<UINT>(size));
        VCZWorkData list;
        VGBuff shapes;
        VBuffer elements;
        const int ok = numbering ? VCadReadSIMA2(&in, &list, &shapes, &elements, numbering)
                                 : VCadReadSIMA(&in, &list, &shapes, numbering);
        if (ok) {
            VRound xy, h;
            CMemFile out;
            VCadWriteSIMA(&out, &list, &xy, &h);
        }
        shapes.Clear(1);
        for (int i = 0; i < elements.GetNum(); ++i) delete reinterpret_cast<VSurvCompElm*>(elements.Get(i));
    }
    return 0;
}
