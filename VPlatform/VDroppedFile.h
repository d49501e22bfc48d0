#pragma once
// The file a drop onto a window names, from the URL list another program dropped: the first local
// file, as a path in the program's code page.

#include "CString.h"

class QMimeData;

// The first local file of data's URL list; empty when the list names none. A name with characters
// the code page lacks would name another file once converted: then the path is empty too and
// *unnamed (when given) is set, so the caller can say why nothing opens.
CString VDroppedFile(const QMimeData& data, bool* unnamed = nullptr);
