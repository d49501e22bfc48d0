/*
 * Finds the closed outline around a paper point and shows the candidates while the search runs.
 * One context goes to both callbacks; it carries the device context, the progress window and the
 * outline now on the screen. Outlines are removed by drawing them a second time, so draws have to
 * stay paired.
 */
#include "VCadOpsInArea.h"

#include "CDC.h"
#include "CGdiObject.h"
#include "VCCdb.h"
#include "VCExGetInArea.h"
#include "VCadOpsPtCmd.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"

void VCadOpsDrawFace(VCadOpsFaceContext* ctx, const VPoly& outline)
{
    if (!ctx || !ctx->dc || !ctx->view || outline.GetPtNum() == 0) return;
    CDC* dc = ctx->dc;
    const int saved = dc->SaveDC();
    // With this mode a second drawing with the same pen, points and matrix restores the pixels.
    dc->SetROP2(R2_NOTXORPEN);
    CPen pen(PS_SOLID, 2, 0xFF0000);
    dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    VCadOpsPtCmd::DrawShape(&outline, dc, ctx->view->PCMat());
    dc->RestoreDC(saved);
}

// Answers 0 once the user has stopped the search; without a progress window it answers 1.
int VCadOpsIsFaceOk(const VGdbRec*, void* context)
{
    auto* ctx = static_cast<VCadOpsFaceContext*>(context);
    return ctx && ctx->progress && ctx->progress->m_Abort ? 0 : 1;
}

int VCadOpsCreateFace(VPoly* candidate, const VShape*, void* context)
{
    auto* ctx = static_cast<VCadOpsFaceContext*>(context);
    if (!ctx) return 1;
    // Takes the previous outline off the screen before it is replaced.
    VCadOpsDrawFace(ctx, ctx->last);
    if (candidate) {
        ctx->last = *candidate;
        VCadOpsDrawFace(ctx, ctx->last);
    }
    // The progress window answers its stop button and Esc while the search runs.
    if (ctx->progress) {
        // The number of steps is not known beforehand, so the bar wraps: step 99 shows 99 and step
        // 100 shows 0.
        ctx->progress->SetProcessPos(++ctx->steps % 100);
        if (ctx->progress->m_Abort) return 0;
    }
    return 1;
}

int VCadOpsGetInArea(VDocMgr* man, const CString& title, const VPt& paper, const CString& busyPrompt,
                     const CString& donePrompt, VPoly* outline)
{
    VCanvas* view = man ? man->GetView() : nullptr;
    VCCdb* root = man ? man->GetCdb(-1) : nullptr;
    const VCadSrch* pageSrch = man ? man->GetSrch(-1) : nullptr;
    if (!view || !root || !pageSrch || !outline) return 0;
    VPoly found;
    int ok = 0;
    std::unique_ptr<CDC> dc = view->GetDC();
    VCmdProgressDlg progress;
    VCadOpsFaceContext ctx;
    ctx.dc = dc.get();
    ctx.man = man;
    ctx.view = view;
    ctx.progress = &progress;
    // The flags below are set on a copy, which leaves the page's search settings alone.
    VCadSrch srch(*pageSrch);
    srch.SetSrchFlag(VCSRCH_CROSS, 1);
    srch.SetVCadSw(man->GetCadSw(-1));
    srch.SetSrchFlag(VCSRCH_FLAG20 | VCSRCH_FLAG80, 1);
    man->SetMessageText(busyPrompt);
    progress.Begin(title, 1, view);
    progress.SetMessageText("領域を検索しています。");
    progress.SetProcessMax(100);
    ok = VCExGetInArea(root, &srch, paper, &found, 0.01, VCadOpsIsFaceOk, VCadOpsCreateFace, &ctx);
    progress.End();
    man->SetMessageText(donePrompt);
    // The last candidate is still on the screen, and drawing it once more removes it, whether or
    // not the search succeeded.
    VCadOpsDrawFace(&ctx, ctx.last);
    // A search the user stopped may still have closed an outline: it counts as not found.
    if (!ok || progress.m_Abort || found.GetPtNum() < 2) return 0;
    *outline = found;
    return 1;
}
