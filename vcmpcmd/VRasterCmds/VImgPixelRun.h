#pragma once
// A step of a command's pixel work run so that memory running out or the image library refusing
// the work is told in a box instead of ending the program; and the refusal, before any work, of a
// result larger than one image record may hold.

#include "CString.h"

#include <functional>

class CWnd;

// Runs work under the wait cursor; 1 when it ran through. Otherwise the box (under title) says
// that what failed, and that memory ran out when it did, and 0 comes back.
int VImgRunPixels(CWnd* parent, const CString& title, const CString& what, const std::function<void()>& work);

// 1 when a result of width by height pixels at bits per pixel fits what one image record may
// hold (a result of no pixels is not this check's to refuse); else the box (under title) says
// that what cannot be done, naming the limit, and 0.
int VImgResultFits(CWnd* parent, const CString& title, const CString& what, double width, double height, int bits);
