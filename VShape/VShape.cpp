/*
 * Defaults for a kind that overrides nothing: transforms change nothing, record calls and the size
 * give 0, and Clone gives a null pointer.
 */
#include "VShape.h"

void VShape::Matrix(const VMatrix&) {}
void VShape::MatrixUP(const VGMatrix&) {}
void VShape::MatrixPU(const VGMatrix&) {}
int VShape::Write(CFile*) const { return 0; }
int VShape::WriteSpan(VMemSpanOut*) const { return 0; }
int VShape::Read(CFile*) { return 0; }
int VShape::ReadSpan(VMemSpan*) { return 0; }
UINT VShape::DataSize() const { return 0; }
VShape* VShape::Clone() const { return nullptr; }
VShapeID VShape::GetID() const { return VShapeIDNone; }
