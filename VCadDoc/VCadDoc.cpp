/*
 * Keeps a document's list of pages, which it owns and which may hold null entries, and ties each
 * page's cdb to the document's modified flag. Pages come in through AddPage, InsPage or SetPage,
 * which register the flag, and go out through Clear, DelPage or SetPage, which take it off again
 * before the page is deleted or handed back.
 */
#include "VCadDoc.h"

#include "VCCdb.h"
#include "VCadPage.h"

#include <new>

VCadDoc::VCadDoc()
    : header("VCADDOC"), undo(nullptr, 0, 20), elmJkn(std::make_unique<VCmdCalcPrintElmJkn>()),
      listJkn(std::make_unique<VCmdCalcPrintListJkn>())
{
    VCmdCalcPrintElmJknInit(elmJkn.get());
    VCmdCalcPrintListJknInit(listJkn.get());
    keiPrm.datum = 1;
    VCalcGetKeiPrm(1, &keiPrm);
    // Set after VCalcGetKeiPrm, so that these three values stand whatever the call filled in.
    keiPrm.m0 = 0.9999;
    keiPrm.reserved1 = 0.0;
    keiPrm.reserved2 = 0.0;
}

VCadDoc::~VCadDoc()
{
    // The history is emptied while the pages still exist.
    undo.Clear();
    Clear(1);
}

void VCadDoc::Register(VCadPage* page)
{
    if (page && page->cdb) page->cdb->AddUpdateFlag(&modified);
}

void VCadDoc::Unregister(VCadPage* page)
{
    if (page && page->cdb) page->cdb->DelUpdateFlag(&modified);
}

void VCadDoc::Clear(int del)
{
    while (!m_pages.empty()) {
        std::unique_ptr<VCadPage> page = std::move(m_pages.back());
        m_pages.pop_back();
        Unregister(page.get());
        if (!del) page.release();
    }
    modified = 0;
}

int VCadDoc::GetPageNum() const { return static_cast<int>(m_pages.size()); }

VCadPage* VCadDoc::GetPage(int index) const
{
    return index >= 0 && index < GetPageNum() ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

int VCadDoc::AddPage(VCadPage* page)
{
    try {
        m_pages.emplace_back(page);
    } catch (const std::bad_alloc&) {
        // Ownership has not passed: the caller still holds the page.
        return -1;
    }
    Register(page);
    return GetPageNum() - 1;
}

int VCadDoc::InsPage(int index, VCadPage* page)
{
    if (index < 0) index = 0;
    try {
        // Inserting at 5 into a list of 2 makes entries 2 to 4 null and puts the page at 5.
        if (index >= GetPageNum()) {
            m_pages.resize(static_cast<size_t>(index));
            m_pages.emplace_back(page);
        } else {
            m_pages.emplace(m_pages.begin() + index, page);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    Register(page);
    return index;
}

void VCadDoc::SetPage(int index, VCadPage* page, int del)
{
    if (index < 0 || index > GetPageNum()) return;
    if (index == GetPageNum()) {
        AddPage(page);
        return;
    }
    std::unique_ptr<VCadPage> old = std::move(m_pages[static_cast<size_t>(index)]);
    m_pages[static_cast<size_t>(index)].reset(page);
    Register(page);
    // The same page set again: old and the list entry both own it now, so old lets go, or the page
    // would be deleted while still listed.
    if (old.get() == page) {
        old.release();
        return;
    }
    Unregister(old.get());
    if (!del) old.release();
}

void VCadDoc::DelPage(int index, int del)
{
    if (index < 0 || index >= GetPageNum()) return;
    std::unique_ptr<VCadPage> page = std::move(m_pages[static_cast<size_t>(index)]);
    m_pages.erase(m_pages.begin() + index);
    Unregister(page.get());
    if (!del) page.release();
}
