#pragma once

#include <cstddef>
#include <vector>

// The up-and-down order of what a sweep line meets, as a tree of wide nodes. A leaf holds copies
// of up to B elements side by side and an inner node copies of its children's first elements, so
// placing an element compares it with a few runs of contiguous memory rather than walking a path
// of scattered one-element nodes, and an element's neighbours mostly lie in its own leaf.
//
// Elements carry an int `id` below the count given at construction and are found by it. There is
// no stored comparator: an order under a sweep holds only among the elements under it at the
// time, so each insertion brings its own test `below(e)`, whether the new element goes below an
// element e already held; it must be false for a run of elements from the bottom and true above.
template <class T, int B = 16> class VGSweepTree {
    static_assert(B >= 8, "a node must hold enough elements to be split and merged");

public:
    explicit VGSweepTree(size_t ids) : m_leafOf(ids, -1) {}

    // Empty, for ids below the count given, keeping the memory the tree had.
    void Reset(size_t ids)
    {
        m_leaves.clear();
        m_inners.clear();
        m_freeLeaves.clear();
        m_freeInners.clear();
        m_leafOf.assign(ids, -1);
        m_root = -1;
        m_height = 0;
        m_size = 0;
    }

    size_t Size() const { return m_size; }
    bool Has(int id) const { return m_leafOf[static_cast<size_t>(id)] >= 0; }

    // The element with this id; it must be held.
    const T& Get(int id) const
    {
        const Leaf& leaf = m_leaves[static_cast<size_t>(m_leafOf[static_cast<size_t>(id)])];
        return leaf.items[Slot(leaf, id)];
    }

    // The neighbours of a held element, or null at the bottom or top. The pointers hold until the
    // tree next changes.
    const T* Below(int id) const
    {
        const int at = m_leafOf[static_cast<size_t>(id)];
        const Leaf& leaf = m_leaves[static_cast<size_t>(at)];
        const int j = Slot(leaf, id);
        if (j > 0) return &leaf.items[j - 1];
        if (leaf.prev < 0) return nullptr;
        const Leaf& before = m_leaves[static_cast<size_t>(leaf.prev)];
        return &before.items[before.n - 1];
    }

    const T* Above(int id) const
    {
        const int at = m_leafOf[static_cast<size_t>(id)];
        const Leaf& leaf = m_leaves[static_cast<size_t>(at)];
        const int j = Slot(leaf, id);
        if (j + 1 < leaf.n) return &leaf.items[j + 1];
        if (leaf.next < 0) return nullptr;
        return &m_leaves[static_cast<size_t>(leaf.next)].items[0];
    }

    void PrefetchId(int id) const { __builtin_prefetch(&m_leafOf[static_cast<size_t>(id)]); }
    void PrefetchLeaf(int id) const
    {
        const int at = m_leafOf[static_cast<size_t>(id)];
        if (at < 0) return;
        const char* p = reinterpret_cast<const char*>(&m_leaves[static_cast<size_t>(at)]);
        for (size_t k = 0; k < sizeof(Leaf); k += 64) __builtin_prefetch(p + k);
    }

    // Puts v above every element below(e) is false for and below every one it is true for.
    template <class BelowTest> void Insert(const T& v, const BelowTest& below)
    {
        if (m_root < 0) {
            m_root = NewLeaf();
            m_height = 0;
            Put(m_root, 0, v);
            return;
        }
        int node = m_root;
        for (int h = m_height; h > 0; --h) {
            const Inner& in = m_inners[static_cast<size_t>(node)];
            const int k = FirstBelow(in.firsts, in.n, below);
            node = in.kids[k > 0 ? k - 1 : 0];
        }
        const Leaf& leaf = m_leaves[static_cast<size_t>(node)];
        Put(node, FirstBelow(leaf.items, leaf.n, below), v);
    }

    // As Insert, trying first the places just below and just above the held element anchor (any
    // id not held: none), where a sweep expects v; the test of v against anchor and its neighbour
    // there decides, and only where they disagree is the tree searched.
    template <class BelowTest> void InsertBeside(int anchor, const T& v, const BelowTest& below)
    {
        if (anchor >= 0 && static_cast<size_t>(anchor) < m_leafOf.size() && Has(anchor)) {
            const int at = m_leafOf[static_cast<size_t>(anchor)];
            const int j = Slot(m_leaves[static_cast<size_t>(at)], anchor);
            if (below(m_leaves[static_cast<size_t>(at)].items[j])) {
                const T* under = Below(anchor);
                if (!under || !below(*under)) {
                    Put(at, j, v);
                    return;
                }
            } else {
                const T* over = Above(anchor);
                if (!over || below(*over)) {
                    Put(at, j + 1, v);
                    return;
                }
            }
        }
        Insert(v, below);
    }

    void Erase(int id)
    {
        const int at = m_leafOf[static_cast<size_t>(id)];
        if (at < 0) return;
        Leaf& leaf = m_leaves[static_cast<size_t>(at)];
        const int j = Slot(leaf, id);
        for (int k = j + 1; k < leaf.n; ++k) {
            leaf.items[k - 1] = leaf.items[k];
            leaf.ids[k - 1] = leaf.ids[k];
        }
        --leaf.n;
        m_leafOf[static_cast<size_t>(id)] = -1;
        --m_size;
        if (leaf.n == 0) {
            RemoveLeaf(at);
            return;
        }
        if (j == 0) NewFirst(at, 0);
        if (leaf.n < B / 4) MergeLeaf(at);
    }

private:
    struct Leaf {
        int n = 0;
        int parent = -1;
        int prev = -1, next = -1; // the leaves below and above, across parents
        int ids[B];
        T items[B];
    };
    struct Inner {
        int n = 0;
        int parent = -1;
        int level = 1; // 1: the children are leaves
        int kids[B];
        T firsts[B]; // a copy of each child's first element
    };

    template <class BelowTest> static int FirstBelow(const T* items, int n, const BelowTest& below)
    {
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (below(items[mid]))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }

    static int Slot(const Leaf& leaf, int id)
    {
        int j = 0;
        while (leaf.ids[j] != id) ++j;
        return j;
    }

    int KidSlot(int parent, int kid) const
    {
        const Inner& in = m_inners[static_cast<size_t>(parent)];
        int k = 0;
        while (in.kids[k] != kid) ++k;
        return k;
    }

    int& ParentOf(int node, int level) { return level == 0 ? LeafAt(node).parent : InnerAt(node).parent; }
    const T& FirstOf(int node, int level) { return level == 0 ? LeafAt(node).items[0] : InnerAt(node).firsts[0]; }
    Leaf& LeafAt(int k) { return m_leaves[static_cast<size_t>(k)]; }
    Inner& InnerAt(int k) { return m_inners[static_cast<size_t>(k)]; }

    int NewLeaf()
    {
        if (!m_freeLeaves.empty()) {
            const int k = m_freeLeaves.back();
            m_freeLeaves.pop_back();
            LeafAt(k) = Leaf{};
            return k;
        }
        m_leaves.emplace_back();
        return static_cast<int>(m_leaves.size() - 1);
    }

    int NewInner(int level)
    {
        int k;
        if (!m_freeInners.empty()) {
            k = m_freeInners.back();
            m_freeInners.pop_back();
            InnerAt(k) = Inner{};
        } else {
            m_inners.emplace_back();
            k = static_cast<int>(m_inners.size() - 1);
        }
        InnerAt(k).level = level;
        return k;
    }

    // v into leaf at slot j, splitting a full leaf first.
    void Put(int at, int j, const T& v)
    {
        if (LeafAt(at).n == B) {
            const int right = SplitLeaf(at);
            const int half = LeafAt(at).n;
            if (j > half) {
                at = right;
                j -= half;
            }
        }
        Leaf& leaf = LeafAt(at);
        for (int k = leaf.n; k > j; --k) {
            leaf.items[k] = leaf.items[k - 1];
            leaf.ids[k] = leaf.ids[k - 1];
        }
        leaf.items[j] = v;
        leaf.ids[j] = v.id;
        ++leaf.n;
        m_leafOf[static_cast<size_t>(v.id)] = at;
        ++m_size;
        if (j == 0) NewFirst(at, 0);
    }

    // The first element of node (at level) changed: the copies above it follow.
    void NewFirst(int node, int level)
    {
        for (;;) {
            const int parent = ParentOf(node, level);
            if (parent < 0) return;
            const int k = KidSlot(parent, node);
            InnerAt(parent).firsts[k] = FirstOf(node, level);
            if (k != 0) return;
            node = parent;
            ++level;
        }
    }

    // Hangs right into the tree just above node, a new root above both where node was the root.
    void AddAbove(int node, int level, int right)
    {
        const int parent = ParentOf(node, level);
        if (parent < 0) {
            const int root = NewInner(level + 1);
            Inner& in = InnerAt(root);
            in.n = 2;
            in.kids[0] = node;
            in.kids[1] = right;
            in.firsts[0] = FirstOf(node, level);
            in.firsts[1] = FirstOf(right, level);
            ParentOf(node, level) = ParentOf(right, level) = root;
            m_root = root;
            m_height = level + 1;
            return;
        }
        AddKid(parent, KidSlot(parent, node) + 1, right);
    }

    int SplitLeaf(int at)
    {
        const int right = NewLeaf();
        Leaf& leaf = LeafAt(at);
        Leaf& r = LeafAt(right);
        const int half = leaf.n / 2;
        for (int k = half; k < leaf.n; ++k) {
            r.items[k - half] = leaf.items[k];
            r.ids[k - half] = leaf.ids[k];
            m_leafOf[static_cast<size_t>(leaf.ids[k])] = right;
        }
        r.n = leaf.n - half;
        leaf.n = half;
        r.prev = at;
        r.next = leaf.next;
        if (leaf.next >= 0) LeafAt(leaf.next).prev = right;
        leaf.next = right;
        r.parent = leaf.parent;
        AddAbove(at, 0, right);
        return right;
    }

    // A child into an inner node at slot k (never 0: a new child is always a right half).
    void AddKid(int node, int k, int kid)
    {
        if (InnerAt(node).n == B) {
            const int right = SplitInner(node);
            const int half = InnerAt(node).n;
            if (k > half) {
                node = right;
                k -= half;
            }
        }
        Inner& in = InnerAt(node);
        for (int j = in.n; j > k; --j) {
            in.kids[j] = in.kids[j - 1];
            in.firsts[j] = in.firsts[j - 1];
        }
        in.kids[k] = kid;
        in.firsts[k] = FirstOf(kid, in.level - 1);
        ++InnerAt(node).n;
        ParentOf(kid, InnerAt(node).level - 1) = node;
    }

    int SplitInner(int node)
    {
        const int right = NewInner(InnerAt(node).level);
        Inner& in = InnerAt(node);
        Inner& r = InnerAt(right);
        const int half = in.n / 2;
        for (int k = half; k < in.n; ++k) {
            r.kids[k - half] = in.kids[k];
            r.firsts[k - half] = in.firsts[k];
        }
        r.n = in.n - half;
        in.n = half;
        r.parent = in.parent;
        for (int k = 0; k < r.n; ++k) ParentOf(r.kids[k], r.level - 1) = right;
        AddAbove(node, r.level, right);
        return right;
    }

    void RemoveLeaf(int at)
    {
        Leaf& leaf = LeafAt(at);
        if (leaf.prev >= 0) LeafAt(leaf.prev).next = leaf.next;
        if (leaf.next >= 0) LeafAt(leaf.next).prev = leaf.prev;
        const int parent = leaf.parent;
        m_freeLeaves.push_back(at);
        if (parent < 0) {
            m_root = -1;
            m_height = 0;
            return;
        }
        RemoveKid(parent, KidSlot(parent, at));
    }

    void RemoveKid(int node, int k)
    {
        Inner& in = InnerAt(node);
        for (int j = k + 1; j < in.n; ++j) {
            in.kids[j - 1] = in.kids[j];
            in.firsts[j - 1] = in.firsts[j];
        }
        --in.n;
        if (in.n == 0) {
            // A node left without children goes too; at the root the tree is empty.
            const int parent = in.parent;
            m_freeInners.push_back(node);
            if (parent < 0) {
                m_root = -1;
                m_height = 0;
                return;
            }
            RemoveKid(parent, KidSlot(parent, node));
            return;
        }
        if (k == 0) NewFirst(node, in.level);
        if (node == m_root) {
            ShortenRoot();
            return;
        }
        if (InnerAt(node).n < B / 4) MergeInner(node);
    }

    // A root with one child gives way to that child.
    void ShortenRoot()
    {
        while (m_height > 0 && InnerAt(m_root).n == 1) {
            const int old = m_root;
            m_root = InnerAt(old).kids[0];
            --m_height;
            ParentOf(m_root, m_height) = -1;
            m_freeInners.push_back(old);
        }
    }

    // A leaf grown thin joins a neighbour under the same parent when both fit in three quarters
    // of a leaf, so that leaves stay full enough to be worth their cache lines.
    void MergeLeaf(int at)
    {
        const int parent = LeafAt(at).parent;
        if (parent < 0) return;
        const int k = KidSlot(parent, at);
        const Inner& up = InnerAt(parent);
        int left = -1, right = -1;
        if (k > 0 && LeafAt(up.kids[k - 1]).n + LeafAt(at).n <= 3 * B / 4) {
            left = up.kids[k - 1];
            right = at;
        } else if (k + 1 < up.n && LeafAt(up.kids[k + 1]).n + LeafAt(at).n <= 3 * B / 4) {
            left = at;
            right = up.kids[k + 1];
        } else {
            return;
        }
        Leaf& a = LeafAt(left);
        Leaf& b = LeafAt(right);
        for (int j = 0; j < b.n; ++j) {
            a.items[a.n + j] = b.items[j];
            a.ids[a.n + j] = b.ids[j];
            m_leafOf[static_cast<size_t>(b.ids[j])] = left;
        }
        a.n += b.n;
        b.n = 0;
        RemoveLeaf(right);
    }

    void MergeInner(int node)
    {
        const int parent = InnerAt(node).parent;
        if (parent < 0) return;
        const int k = KidSlot(parent, node);
        const Inner& up = InnerAt(parent);
        int left = -1, right = -1;
        if (k > 0 && InnerAt(up.kids[k - 1]).n + InnerAt(node).n <= 3 * B / 4) {
            left = up.kids[k - 1];
            right = node;
        } else if (k + 1 < up.n && InnerAt(up.kids[k + 1]).n + InnerAt(node).n <= 3 * B / 4) {
            left = node;
            right = up.kids[k + 1];
        } else {
            return;
        }
        Inner& a = InnerAt(left);
        Inner& b = InnerAt(right);
        for (int j = 0; j < b.n; ++j) {
            a.kids[a.n + j] = b.kids[j];
            a.firsts[a.n + j] = b.firsts[j];
            ParentOf(b.kids[j], a.level - 1) = left;
        }
        a.n += b.n;
        b.n = 0;
        m_freeInners.push_back(right);
        RemoveKid(parent, KidSlot(parent, right));
    }

    std::vector<Leaf> m_leaves;
    std::vector<Inner> m_inners;
    std::vector<int> m_freeLeaves, m_freeInners;
    std::vector<int> m_leafOf; // by id: the leaf holding it, -1 when not held
    int m_root = -1;
    int m_height = 0; // 0: the root is a leaf
    size_t m_size = 0;
};
