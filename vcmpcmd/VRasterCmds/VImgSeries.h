#pragma once
// What the two photograph-series commands share: the photographs chosen by folder or by file, read
// one by one under a progress window, each optionally corrected with a camera calibration file, and
// the closing report of what could not be read or corrected.

#include "CString.h"

#include <functional>
#include <memory>
#include <vector>

class CWnd;
class VCElm;
class VCImage;
class VCadDoc;
class VDocMgr;

// The lens correction of one placed photograph from a calibration file: the record, its file and
// the calibration file; 1 when the record now shows the corrected pixels.
int VImgSeriesUndistort(VCImage* image, const CString& path, const CString& calibFile);

// The photographs by the dialog's answer (1 a folder, 2 files), with the folders remembered under
// the registry entry; empty when nothing was chosen. A folder without images says so when
// sayEmpty is set.
std::vector<CString> VImgChooseSeries(CWnd* parent, const char* entry, int choice, const char* title, int sayEmpty);

struct VImgSeriesLoad {
    std::vector<std::unique_ptr<VCImage>> images;
    CString failed; // each path that could not be read or was refused, with "\r\n"
    int cancelled = 0;
};

// Each path read into a new image record (the page's attributes, its natural size in millimetres
// from (0, 0), display flags from the attributes) under a progress window; accept may refuse a
// record (it then counts as failed) or adjust it.
VImgSeriesLoad VImgLoadSeries(VDocMgr* manager, const char* title, const std::vector<CString>& paths,
                              const std::function<bool(VCImage*)>& accept);

// Each loaded image given its paper placing by place (j counting from 0), then taken to the current
// matrix's coordinates with the current matrix and layer numbers, and corrected with calibFile
// when correct is set (a failure appended to correctionFailed), under a progress window whose
// message is the format text with j + 1 and the count. 0 when the user stopped it.
int VImgPlaceSeries(VDocMgr* manager, const char* title, const char* format, VImgSeriesLoad* load, int correct,
                    const CString& calibFile, const std::function<void(int j, VCImage*)>& place,
                    CString* correctionFailed);

// The images, and the track when there is one, added to the current group in one undo job titled
// "画像配置" and redrawn; 0, with nothing stored, without a group.
int VImgStoreSeries(VDocMgr* manager, VImgSeriesLoad* load, std::unique_ptr<VCElm> track);

// The closing messages: the failures, or "正常に配置されました。" and the document marked modified.
void VImgSeriesReport(CWnd* parent, VCadDoc* doc, const char* title, const CString& readFailed,
                      const CString& correctionFailed);
