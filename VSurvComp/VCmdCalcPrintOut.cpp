/*
 * Fills the parameter blocks of the two prints and hands them to the installed plotter, or tells
 * the user that there is none; it also rebuilds stored figures. For a figure print the order
 * matters: constructor defaults, then the caller's data and the renderer, then the user's stored
 * settings, then the dialog, and last the settings are stored as the dialog left them.
 */
#include "VCmdCalcPrintOut.h"

#include "VCadSw.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VSurvCompElm.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"

#include <ctime>
#include <memory>

namespace {

VCmdCalcPlotter* g_plotter = nullptr;

constexpr const char* kSection = "VSURVCOMP";
constexpr const char* kEntry = "VCmdCalcPrintOut";

VCElmAttr PenAttr(BYTE pen)
{
    VCElmAttr a;
    a.pen = pen;
    return a;
}

// The per-user settings of the figure print, each the raw bytes of its field.
struct Setting {
    const char* name;
    void* data;
    DWORD size;
};

// The entries point into p, so a registry read lands directly in the block and the later write
// picks up what the dialog changed; they are valid only while p lives. Since raw bytes are stored,
// changing a field's type or length changes the stored form as well. HouiSize, for example, is
// stored as 4 doubles, 32 bytes.
void Settings(VCadPlotCalcPrm& p, Setting (&out)[9])
{
    Setting s[9] = {
        {"IsHouiSw", &p.IsHouiSw, sizeof p.IsHouiSw},
        {"HouiType", &p.HouiType, sizeof p.HouiType},
        {"HouiSize", p.HouiSize, sizeof p.HouiSize},
        {"IsZwkSw", &p.IsZwkSw, sizeof p.IsZwkSw},
        {"ZwkSize", p.ZwkSize, sizeof p.ZwkSize},
        {"LEAattr", &p.LEAattr, sizeof p.LEAattr},
        {"Pen", p.Pen, sizeof p.Pen},
        {"HEAattr", &p.HEAattr, sizeof p.HEAattr},
        {"SEAattr", &p.SEAattr, sizeof p.SEAattr},
    };
    for (int i = 0; i < 9; ++i) out[i] = s[i];
}

CString DateText(std::int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return CString();
    char text[128];
    // strftime gives 0 when the text does not fit, and the buffer must not be used then. The date
    // is in local time: in Japan, time 0 becomes 70年01月01日.
    const size_t n = std::strftime(text, sizeof text, "%y年%m月%d日", &local);
    return n ? CString(text) : CString();
}

int NoPlotter(const CString& name, CWnd* parent)
{
    VMessageBox(parent, "印刷機能が組み込まれていないため印刷できません。", name, MB_OK | MB_ICONWARNING);
    return 0;
}

} // namespace

VCadPlotCalcPrm::VCadPlotCalcPrm() : HEAattr(PenAttr(3)), LEAattr(PenAttr(3)) {}

VCmdCalcPlotter* VCmdCalcSetPlotter(VCmdCalcPlotter* plotter)
{
    VCmdCalcPlotter* old = g_plotter;
    g_plotter = plotter;
    return old;
}

VCmdCalcPlotter* VCmdCalcGetPlotter() { return g_plotter; }

void VCmdCalcPrintOut(VDocMgr* manager, const CString& name, VCmdCalcPrintOutPrm* prm, CWnd* parent)
{
    if (!prm) return;
    // The print shows what the view's switches hide, so the copy gets a table of its own.
    VCadSw allOn;
    // The renderer in this block is given the address of allOn, so allOn is declared first and is
    // destroyed after the block.
    VCadPlotCalcPrm block;
    block.scaleText = "1/1000";
    block.title = prm->title;
    block.dateText = DateText(prm->time);
    // The view's renderer is copied first, because the copy would overwrite the switch and
    // attribute tables set next. Without a manager the default renderer stays and the attributes
    // are null.
    if (VCadDraw* draw = manager ? manager->GetDraw(-1) : nullptr) block.draw = *draw;
    block.draw.SetVCadSw(&allOn);
    block.draw.SetVGdbAttr(manager ? manager->GetAttr(-1) : nullptr);
    for (int i = 0; i < prm->recs.GetNum(); ++i) block.recs.Add(prm->recs.Get(i), 0);

    Setting settings[9];
    Settings(block, settings);
    for (const Setting& s : settings) VSysGetUserReg(kSection, kEntry, s.name, s.data, s.size);
    if (g_plotter)
        g_plotter->CalcOut(name, &block, parent);
    else
        NoPlotter(name, parent);
    // The result of CalcOut is not looked at, so changes are kept however the dialog was closed.
    // Without a plotter the values just loaded are written back.
    for (const Setting& s : settings) VSysSetUserReg(kSection, kEntry, s.name, s.data, s.size);
}

void VCmdCalcPrintListOut(const CString& name, VSurvCompElm* elm, CWnd* parent)
{
    VCadPlotCalcListPrm block;
    // Unlike the figure print, this block carries only the caller's element, and no settings are
    // loaded or stored.
    block.elm = elm;
    if (g_plotter)
        g_plotter->CalcListOut(name, &block, parent);
    else
        NoPlotter(name, parent);
}

void VCmdChgCalcPrintJknVGdbRec(VDocMgr* manager, VCadOpsList* calcCommands)
{
    VSurvCompWork* works = manager ? manager->GetCalcWork() : nullptr;
    if (!works) return;
    for (int i = 0; i < works->GetNum(); ++i) {
        // The list holds the page's own records; rebuilding changes their children only.
        auto* rec = const_cast<VGdbRec*>(works->GetRec(i));
        if (!rec) continue;
        // The element is only a tool for one record: it is created from the record, rebuilds the
        // record's figure and is deleted before the next one. When none can be made, the loop goes
        // on with the next work.
        std::unique_ptr<VSurvCompElm> elm(VSurvCompElmGet(manager, rec, calcCommands));
        if (elm) elm->SetVGdbRecCalcVShape(rec);
    }
}
