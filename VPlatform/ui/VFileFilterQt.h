#pragma once
// The system's file-type text "title|pattern|title|pattern||" as Qt's name filters
// "title (patterns)", for every Qt file dialog of the system.

#include "CString.h"

#include <QStringList>

QStringList VFileFilterToQt(const CString& filter);
