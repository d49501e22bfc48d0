#pragma once
// The rule of the text conversion: a text put in front, a text searched for and its replacement,
// and a text put at the end.

#include "CString.h"

struct VCadStrChgPrm {
    CString front;
    CString search;
    CString replace;
    CString end;

    // Rewrites text in place; false, with text as it was, when the rule changes nothing. The
    // search matches only at character boundaries and goes on after each inserted replacement.
    bool Apply(CString* text) const;
};
