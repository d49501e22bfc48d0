#pragma once
// The font slot of a text: a reference flag and the font record. An owned record belongs to this
// slot alone; a referenced one is shared with its owner (a font table), and the slot keeps it
// alive for as long as it points to it when the owner made it with std::make_shared.

#include "VStringPrm.h"

#include <cstdint>
#include <memory>

class VStrFontSlot {
public:
    VStrFontSlot() = default;
    // Copies share a referenced record and take their own copy of an owned one.
    VStrFontSlot(const VStrFontSlot& o) { *this = o; }
    VStrFontSlot& operator=(const VStrFontSlot& o)
    {
        if (this == &o) return *this;
        VStrFont* font = o.Get();
        if (!font || o.IsRefer())
            m_font = o.m_font;
        else
            Hold(std::make_shared<VStrFont>(*font), 0);
        return *this;
    }

    int IsRefer() const { return static_cast<int>(Bits() & kRefer); }
    void SetRefer(int refer) { m_font = std::shared_ptr<VStrFont>(m_font, Tagged(Get(), refer)); }
    VStrFont* Get() const { return reinterpret_cast<VStrFont*>(Bits() & ~kRefer); }

    // Forgets the record: an owned one is freed, a referenced one is left to its owner.
    void Release() { Hold(nullptr, IsRefer()); }
    // Points to a record that someone else keeps; shares its ownership when it has one.
    void Refer(VStrFont* font)
    {
        if (!font) {
            Release();
            return;
        }
        std::shared_ptr<VStrFont> shared = font->weak_from_this().lock();
        Hold(shared ? std::move(shared) : std::shared_ptr<VStrFont>(std::shared_ptr<VStrFont>(), font), IsRefer());
    }
    void Refer(std::shared_ptr<VStrFont> font) { Hold(std::move(font), IsRefer()); }
    // Takes a record over: a record already shared elsewhere is shared, never freed twice.
    void Adopt(VStrFont* font)
    {
        if (!font) {
            Release();
            return;
        }
        std::shared_ptr<VStrFont> shared = font->weak_from_this().lock();
        Hold(shared ? std::move(shared) : std::shared_ptr<VStrFont>(font), IsRefer());
    }
    // Copies face and flags into a record of its own.
    void CopyFrom(const VStrFont& font)
    {
        if (VStrFont* own = Get(); own && !IsRefer() && m_font.use_count() == 1) {
            *own = font;
            return;
        }
        // The new record is made before the one held now is let go: font may be that one.
        Hold(std::make_shared<VStrFont>(font), IsRefer());
    }

private:
    // The reference flag is the low bit of the pointer the shared pointer holds (a record is
    // never at an odd address), so that the slot takes no word of its own in every text. The
    // shared pointer only frees through its own control block, never through that pointer.
    static constexpr std::uintptr_t kRefer = 1;
    std::uintptr_t Bits() const { return reinterpret_cast<std::uintptr_t>(m_font.get()); }
    static VStrFont* Tagged(VStrFont* font, int refer)
    {
        return reinterpret_cast<VStrFont*>(reinterpret_cast<std::uintptr_t>(font) | (refer ? kRefer : 0));
    }
    void Hold(std::shared_ptr<VStrFont> owner, int refer)
    {
        VStrFont* font = owner.get();
        m_font = std::shared_ptr<VStrFont>(std::move(owner), Tagged(font, refer));
    }

    std::shared_ptr<VStrFont> m_font;
};
