/*
 * Answers kind questions by walking the linked class records and comparing their addresses, not
 * their names.
 */
#include "CObject.h"

const CRuntimeClass CObject::classCObject = {"CObject", nullptr};

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Starts at this record, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base) return true;
    }
    return false;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    const CRuntimeClass* mine = GetRuntimeClass();
    return mine && mine->IsDerivedFrom(cls);
}
