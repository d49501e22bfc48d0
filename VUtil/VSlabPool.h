#pragma once
// Fixed-size blocks carved from large slabs, for the small objects a drawing makes in millions
// (records, their rare parts, points): a general allocator's header and size rounding cost each
// of them a third again. New blocks are cut in turn from one slab (one for sizes of a multiple of
// 16 bytes, which are 16-aligned, one for the others), so that a record and its parts lie together
// in the order they were made, and a freed block serves the next one of its size. A slab whose
// last block is freed is kept empty while the kept ones are few, else goes back to the system, so
// a closed drawing's memory is not kept beyond that. Any thread may allocate and free.

#include <cstddef>

// A block of n bytes: from the pool of its size when n is small, else from operator new.
void* VSlabNew(std::size_t n);
// The same, for a block a drawing's walk never reads, as a polyline's vertices and their array:
// cut from slabs of their own, so that the records and shapes the walk does read lie densely in
// the order they were made rather than spread over more cache lines and pages by them.
void* VSlabNewAside(std::size_t n);
// Frees p, which VSlabNew(n) or VSlabNewAside(n) gave, with the same n.
void VSlabDelete(void* p, std::size_t n) noexcept;

// Blocks up to this size come from the pools: a text's shape (168 bytes) among them, which the
// general allocator served from pages of its own, each faulted in on its own.
constexpr std::size_t VSLAB_MAX_BLOCK = 192;

// The size of one slab, which is also its alignment.
constexpr std::size_t VSLAB_SLAB_BYTES = std::size_t(256) * 1024;
// Empty slabs kept beside the two that new blocks are cut from, before slabs go back to the
// system: 32 MB, less than the general allocator may keep of its own heap. The records of an
// import of 100,000 entities take about 19 MB of slabs; made again (read anew, undone and
// redone) they take the kept slabs with their pages in memory, where fresh ones fault in each
// page again.
constexpr std::size_t VSLAB_KEPT_SLABS = 128;

// Bytes held in slabs of the pools, in use or free, for tests and benchmarks.
std::size_t VSlabHeldBytes();

// How many free blocks of a slab region's size the system's list of free pages by block size
// (the text of /proc/buddyinfo, pages of pageBytes) holds over all its zones; 0 where a region is
// no block of whole pages.
std::size_t VSlabFreeRegions(const char* buddyinfo, std::size_t pageBytes);

// The pools' blocks for a standard container whose storage is small and made in millions, as the
// point cells of a traced line's polyline; storage beyond the pools' sizes comes from operator new.
template <class T> struct VSlabAllocator {
    using value_type = T;
    VSlabAllocator() noexcept = default;
    template <class U> VSlabAllocator(const VSlabAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(VSlabNew(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { VSlabDelete(p, n * sizeof(T)); }
    template <class U> bool operator==(const VSlabAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const VSlabAllocator<U>&) const noexcept { return false; }
};

// A base that gives a class's objects the pools' blocks. The sized delete gets the size the
// matching new was asked for, also for a derived class destroyed through a virtual destructor.
struct VSlabObject {
    static void* operator new(std::size_t n) { return VSlabNew(n); }
    static void operator delete(void* p, std::size_t n) noexcept { VSlabDelete(p, n); }
};

// The same, from the blocks set aside from the walk's (VSlabNewAside).
struct VSlabAsideObject {
    static void* operator new(std::size_t n) { return VSlabNewAside(n); }
    static void operator delete(void* p, std::size_t n) noexcept { VSlabDelete(p, n); }
};
