#pragma once
// What a curve's last plain drawing handed the device, kept with the shape. A redraw of an
// unchanged view (after an edit the whole view is drawn again through the same matrix) then hands
// the device the very same run without measuring and walking the curve again, so the pixels are
// those of a fresh drawing. Filled and read only by the element drawing.

#include <cstdlib>
#include <memory>

class VShapeDrawMemo {
public:
    struct Kept;

    VShapeDrawMemo() = default;
    // A copy is another shape's, drawn afresh; an assigned shape has other values.
    VShapeDrawMemo(const VShapeDrawMemo&) noexcept {}
    VShapeDrawMemo& operator=(const VShapeDrawMemo&) noexcept
    {
        m_kept.reset();
        return *this;
    }

    Kept* Get() const { return m_kept.get(); }
    // The block the caller released, or grew from it, is kept again.
    void Take(Kept* k) const { m_kept.reset(k); }
    Kept* Release() const { return m_kept.release(); }
    void Drop() const { m_kept.reset(); }
    // The block's head and the line after it, where an arc's measure lies, fetched ahead of the
    // drawing that reads them.
    void Prefetch() const
    {
        if (const Kept* k = m_kept.get()) {
            __builtin_prefetch(k);
            __builtin_prefetch(reinterpret_cast<const char*>(k) + 64);
        }
    }

private:
    struct Free {
        void operator()(Kept* k) const { std::free(k); }
    };
    // The drawing of a const shape keeps its run here.
    mutable std::unique_ptr<Kept, Free> m_kept;
};
