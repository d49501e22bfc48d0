#pragma once
// The font slot of a text: a reference flag and the font record. An owned record belongs to this
// slot alone; a referenced one is shared with its owner (a font table), and the slot keeps it
// alive for as long as it points to it when the owner made it with std::make_shared.

#include "VStringPrm.h"

#include <memory>

class VStrFontSlot {
public:
    VStrFontSlot() = default;
    // Copies share a referenced record and take their own copy of an owned one.
    VStrFontSlot(const VStrFontSlot& o) { *this = o; }
    VStrFontSlot& operator=(const VStrFontSlot& o)
    {
        if (this == &o) return *this;
        m_refer = o.m_refer;
        if (!o.m_font)
            m_font.reset();
        else if (o.m_refer)
            m_font = o.m_font;
        else
            m_font = std::make_shared<VStrFont>(*o.m_font);
        return *this;
    }

    int IsRefer() const { return m_refer; }
    void SetRefer(int refer) { m_refer = refer ? 1 : 0; }
    VStrFont* Get() const { return m_font.get(); }

    // Forgets the record: an owned one is freed, a referenced one is left to its owner.
    void Release() { m_font.reset(); }
    // Points to a record that someone else keeps; shares its ownership when it has one.
    void Refer(VStrFont* font)
    {
        if (!font) {
            m_font.reset();
            return;
        }
        std::shared_ptr<VStrFont> shared = font->weak_from_this().lock();
        m_font = shared ? shared : std::shared_ptr<VStrFont>(std::shared_ptr<VStrFont>(), font);
    }
    void Refer(std::shared_ptr<VStrFont> font) { m_font = std::move(font); }
    // Takes a record over: a record already shared elsewhere is shared, never freed twice.
    void Adopt(VStrFont* font)
    {
        if (!font) {
            m_font.reset();
            return;
        }
        std::shared_ptr<VStrFont> shared = font->weak_from_this().lock();
        m_font = shared ? shared : std::shared_ptr<VStrFont>(font);
    }
    // Copies face and flags into a record of its own.
    void CopyFrom(const VStrFont& font)
    {
        const VStrFont copy(font);
        if (!m_font || m_refer || m_font.use_count() != 1) m_font = std::make_shared<VStrFont>();
        *m_font = copy;
    }

private:
    int m_refer = 0;
    std::shared_ptr<VStrFont> m_font;
};
