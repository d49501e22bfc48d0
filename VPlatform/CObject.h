/*
 * Gives each participating class one static record that points to its base's record, forming a
 * chain that ends at CObject. A virtual call finds the record of the actual object, and IsKindOf
 * follows the chain from there.
 */
#pragma once
// Run-time class names for the objects whose kind code asks for by name (file kinds, records).

struct CRuntimeClass {
    const char* m_lpszClassName;
    // Null only at the root, which ends the walk in IsDerivedFrom.
    const CRuntimeClass* m_pBaseClass;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* cls) const;
    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

// Leaves the access at public, so members that follow it need their own access label.
#define V_DECLARE_DYNAMIC(cls)                                                                                         \
public:                                                                                                                \
    static const CRuntimeClass class##cls;                                                                             \
    const CRuntimeClass* GetRuntimeClass() const override;

#define V_IMPLEMENT_DYNAMIC(cls, base)                                                                                 \
    const CRuntimeClass cls::class##cls = {#cls, &base::class##base};                                                  \
    const CRuntimeClass* cls::GetRuntimeClass() const { return &cls::class##cls; }
