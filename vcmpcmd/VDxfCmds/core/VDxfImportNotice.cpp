/*
 * Puts together the closing message of an import from up to three paragraphs, each added just when
 * its list has something in it.
 */
#include "VDxfImportNotice.h"

#include "VDxfLeftOut.h"

CString VDxfImportNotice(const VDxfLeftOut& leftOut, const VDxfLeftOut& damaged,
                         const std::vector<CString>& missingImages, bool nothingImported)
{
    CString text;
    // The blank line goes in front of a paragraph that follows another, so the text neither starts
    // nor ends with one whichever paragraphs are absent.
    const auto paragraph = [&text](const CString& p) {
        if (!text.IsEmpty()) text += "\n\n";
        text += p;
    };
    if (!leftOut.IsEmpty()) {
        paragraph(nothingImported
                      ? CString("このファイルには図面に読み込める図形がありません。次のデータは読み込みませんでした:\n")
                      : CString("次のデータは読み込みませんでした:\n"));
        text += leftOut.Text();
    }
    if (!damaged.IsEmpty()) {
        paragraph("次のデータは壊れているため読み込みませんでした:\n");
        text += damaged.Text();
    }
    if (!missingImages.empty()) {
        paragraph("次の画像ファイルが見つからないため読み込みませんでした。");
        for (const CString& p : missingImages) text += CString("\n") + p;
    }
    return text;
}
