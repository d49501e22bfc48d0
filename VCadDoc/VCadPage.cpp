/*
 * Links a page's objects and tears them down; the constructor and destructor are defined here
 * because unique_ptr needs the owned types complete to delete them.
 */
#include "VCadPage.h"

#include "VCCdb.h"
#include "VCadDraw.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VGdbAttr.h"
#include "VPaper.h"

VCadPage::VCadPage() = default;

VCadPage::~VCadPage()
{
    if (cdb) {
        cdb->UpdateStop(1);
        cdb.reset();
    }
    sw.reset();
    attr.reset();
    draw.reset();
    srch.reset();
    paper.reset();
}

void VCadPage::Link()
{
    if (draw && sw) draw->SetVCadSw(sw.get());
    if (draw && attr) draw->SetVGdbAttr(attr.get());
    if (srch && sw) srch->SetVCadSw(sw.get());
}
