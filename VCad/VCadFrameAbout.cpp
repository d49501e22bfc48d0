/*
 * Builds the About box from a fixed template and fills in what the template can't hold. The
 * picture and the icon are Custom items, made as labels in CreateCustomControl; the title and the
 * licence text are set in OnInitDialog. The three notices are constants that VCadAboutLicenseText
 * joins with CR LF line ends, which the dialog converts just before showing them.
 */
#include "VCadFrameAbout.h"

#include "VCadApp.h"
#include "VCadCommandIcon.h"
#include "VCadFrameMenu.h"
#include "VCadFrameSplash.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

// These two ids tie the Custom rows of the template to CreateCustomControl, which tells the
// picture from the icon by them.
constexpr int kPictureId = 1039;
constexpr int kIconId = 1040;

// Positions and sizes are in dialog units, not pixels. The rows fit the 236 by 205 of the template
// below: the picture takes the full width, and the licence box ends at 7 + 222 = 229 across and
// 102 + 96 = 198 down, which leaves a margin of 7 on both sides. A change of one size has to be
// carried through to the other rows and to the template.
const VDlgItem kItems[] = {
    {kPictureId, VDlgKind::Custom, 0, 0, 236, 60, nullptr, 0},
    {kIconId, VDlgKind::Custom, 7, 66, 20, 20, nullptr, 0},
    {VDLG_NOID, VDlgKind::Static, 34, 70, 130, 8, "バージョン番号 ： 8.0.1-", 0},
    {IDOK, VDlgKind::Button, 174, 66, 55, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {VDLG_NOID, VDlgKind::Static, 7, 92, 60, 8, "ライセンス", 0},
    {VCADABOUT_IDC_LICENSE, VDlgKind::Edit, 7, 102, 222, 96, nullptr,
     VDS_MULTILINE | VDS_READONLY | VDS_VSCROLL | VDS_BORDER | VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(236, 205, nullptr, "MS Shell Dlg", 9, 0, kItems);

// Only the written CR LF breaks a line; the neighbouring literals are joined without one, so each
// needs its own space at the joint. The notice asks that binary distributions reproduce its
// conditions and disclaimer, so treat the wording as legal text and not as a caption to shorten.
const char* const kOpenCV =
    "本アプリケーションは OpenCV を使用しております。OpenCV Release 2.1\r\n"
    "License Agreement For Open Source Computer Vision Library\r\n"
    "Copyright (C) 2000-2008, Intel Corporation, all rights reserved.\r\n"
    "Copyright (C) 2008-2010, Willow Garage Inc., all rights reserved.\r\n"
    "Redistribution and use in source and binary forms, with or without modification, are permitted provided "
    "that the following conditions are met:\r\n"
    "  * Redistribution's of source code must retain the above copyright notice, this list of conditions and "
    "the following disclaimer.\r\n"
    "  * Redistribution's in binary form must reproduce the above copyright notice, this list of conditions "
    "and the following disclaimer in the documentation and/or other materials provided with the distribution.\r\n"
    "  * The name of the copyright holders may not be used to endorse or promote products derived from this "
    "software without specific prior written permission.\r\n"
    "This software is provided by the copyright holders and contributors \"as is\" and any express or implied "
    "warranties, including, but not limited to, the implied warranties of merchantability and fitness for a "
    "particular purpose are disclaimed. In no event shall the Intel Corporation or contributors be liable for "
    "any direct, indirect, incidental, special, exemplary, or consequential damages (including, but not "
    "limited to, procurement of substitute goods or services; loss of use, data, or profits; or business "
    "interruption) however caused and on any theory of liability, whether in contract, strict liability, or "
    "tort (including negligence or otherwise) arising in any way out of the use of this software, even if "
    "advised of the possibility of such damage.";

const char* const kLibTiff =
    "本アプリケーションは LibTiff を使用しております。LibTiff Release 3.9.7\r\n"
    "Copyright (c) 1988-1997 Sam Leffler\r\n"
    "Copyright (c) 1991-1997 Silicon Graphics, Inc.\r\n"
    "Permission to use, copy, modify, distribute, and sell this software and its documentation for any "
    "purpose is hereby granted without fee, provided that (i) the above copyright notices and this permission "
    "notice appear in all copies of the software and related documentation, and (ii) the names of Sam Leffler "
    "and Silicon Graphics may not be used in any advertising or publicity relating to the software without the "
    "specific, prior written permission of Sam Leffler and Silicon Graphics.\r\n"
    "THE SOFTWARE IS PROVIDED \"AS-IS\" AND WITHOUT WARRANTY OF ANY KIND, EXPRESS, IMPLIED OR OTHERWISE, "
    "INCLUDING WITHOUT LIMITATION, ANY WARRANTY OF MERCHANTABILITY OR FITNESS FOR A PARTICULAR PURPOSE.\r\n"
    "IN NO EVENT SHALL SAM LEFFLER OR SILICON GRAPHICS BE LIABLE FOR ANY SPECIAL, INCIDENTAL, INDIRECT OR "
    "CONSEQUENTIAL DAMAGES OF ANY KIND, OR ANY DAMAGES WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR PROFITS, "
    "WHETHER OR NOT ADVISED OF THE POSSIBILITY OF DAMAGE, AND ON ANY THEORY OF LIABILITY, ARISING OUT OF OR IN "
    "CONNECTION WITH THE USE OR PERFORMANCE OF THIS SOFTWARE.";

// Shown last, after the OpenCV and LibTiff notices. Like those it has no line end of its own,
// because the joining code adds the separators.
const char* const kLibGeoTiff =
    "本アプリケーションは LibGeoTiff を使用しております。LibGeoTiff Release 3.9.7\r\n"
    "Copyright (c) 1995 Niles D. Ritter\r\n"
    "Copyright (c) 1999 Frank Warmerdam\r\n"
    "Permission granted to use this software, so long as this copyright notice accompanies any products "
    "derived therefrom.\r\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and "
    "associated documentation files (the \"Software\"), to deal in the Software without restriction, including "
    "without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, and/or sell "
    "copies of the Software, and to permit persons to whom the Software is furnished to do so, subject to the "
    "following conditions: The above copyright notice and this permission notice shall be included in all "
    "copies or substantial portions of the Software.\r\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED.";

} // namespace

// The "(x64)" is fixed text and is not worked out from the running build.
CString VCadAboutTitle() { return CString("バージョン情報　") + GetAppRegName() + "(x64)"; }

// The first notice is wrapped in a CString because two plain character pointers can't be added. Of
// each double CR LF, the first ends the notice's last line and the second makes the empty line.
CString VCadAboutLicenseText() { return CString(kOpenCV) + "\r\n\r\n" + kLibTiff + "\r\n\r\n" + kLibGeoTiff; }

CAboutDlg::CAboutDlg(CWnd* parent) : VCadDlgBase(kTemplate, parent) {}

QWidget* CAboutDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    // The label belongs to the parent, which deletes it as Qt does with child widgets, so the
    // caller needs no cleanup.
    auto* label = new QLabel(parent);
    if (item.id == kPictureId) {
        // The item's size is mapped from dialog units to pixels first; taken directly, 236 by 60
        // would be read as pixels and not fit the room the template gives. The aspect ratio is
        // ignored so that the picture fills that room completely.
        label->setPixmap(VCadSplashPicture().scaled(VMapDialogRect(this, 0, 0, item.cx, item.cy).size(),
                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        // Every Custom item other than the picture gets this icon, so a further Custom row needs a
        // branch of its own. Command id 0 with the caption "A" selects the drawing, and 32 is the
        // largest size VCadCommandIcon prepares.
        label->setPixmap(VCadCommandIcon(0, "A").pixmap(32, 32));
    }
    return label;
}

BOOL CAboutDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    setWindowTitle(VToQString(VCadAboutTitle()));
    if (auto* box = VGetDlgItemAs<QPlainTextEdit>(this, VCADABOUT_IDC_LICENSE)) {
        // Lines of the notices end in CR LF; the box shows each as one line break.
        QString text = VToQString(VCadAboutLicenseText());
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        box->setPlainText(text);
    } else {
        // Reached when the control is missing or is not a QPlainTextEdit; the text then goes out
        // with its CR LF line ends unchanged.
        VSetDlgItemText(this, VCADABOUT_IDC_LICENSE, VCadAboutLicenseText());
    }
    return TRUE;
}
