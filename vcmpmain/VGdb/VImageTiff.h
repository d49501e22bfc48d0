#pragma once
// TIFF files through libtiff: opened quietly with the GeoTIFF fields known, and decoded through
// libtiff's own colour conversion where Qt's reader gives up on a file that libtiff reads.

#include <QImage>
#include <QString>
#include <QtGlobal>

typedef struct tiff TIFF;

// Null when the file does not open as TIFF. libtiff's messages go nowhere: a damaged file is the
// caller's failure to report, not text on the terminal.
TIFF* VImageOpenTiff(const QString& path, const char* mode);

// The first image of a TIFF file in one of the formats kept in memory (1-bit or 8-bit grey for
// grey files, RGB, or ARGB with alpha), with the file's resolution; null when libtiff cannot
// decode it or when its decoding would take more than limit bytes.
QImage VImageTiffDecode(const QString& path, qint64 limit);
