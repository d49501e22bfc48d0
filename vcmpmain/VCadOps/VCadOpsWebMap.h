#pragma once
// The web map that shows a position: the search address is a user setting, opened only when it
// is an http or https address, followed by the query of the position.

#include "CString.h"

class QUrl;

// The path and query of the map search of a position: "maps?q=E139.700000%2CN35.600000".
CString VCadMapQuery(char lonLetter, double lon, char latLetter, double lat);
// The user setting that holds the web map search address (section VFRAME of ALVANECAD).
constexpr const char* kVCadMapAddressKey = "MapAddress";
constexpr const char* kVCadMapAddressDefault = "https://www.google.com/";
// The search address joined with the query; 0 when the setting is no http(s) address with a host.
int VCadMapUrl(const CString& query, QUrl* url);
// The message shown when the setting is not a web address.
constexpr const char* kVCadMapAddressBad =
    "地図の検索アドレスが設定されていないか、http または https のアドレスではありません。";
