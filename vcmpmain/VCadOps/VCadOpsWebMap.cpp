/*
 * Formats a position as a map query and joins it to the configured base address after checking
 * that address.
 */
#include "VCadOpsWebMap.h"

#include "VSysReg.h"
#include "VTextCodec.h"

#include <QUrl>

CString VCadMapQuery(char lonLetter, double lon, char latLetter, double lat)
{
    CString q;
    q.Format("maps?q=%c%f%%2C%c%f", lonLetter, lon, latLetter, lat);
    return q;
}

int VCadMapUrl(const CString& query, QUrl* url)
{
    // An installation may point the map at another service.
    CString base;
    if (!VSysGetUserReg("ALVANECAD", "VFRAME", kVCadMapAddressKey, &base) || base.IsEmpty())
        base = kVCadMapAddressDefault;
    QString address = VToQString(base).trimmed();
    // The base is parsed strictly and by itself, before the query is added, so the scheme and host
    // tested are the setting's own.
    const QUrl baseUrl(address, QUrl::StrictMode);
    const bool web = baseUrl.isValid() && !baseUrl.host().isEmpty() &&
                     (baseUrl.scheme() == QLatin1String("http") || baseUrl.scheme() == QLatin1String("https"));
    if (!web) return 0;
    // Without the slash a host ending in .com would run into the query and become .commaps.
    if (!address.endsWith(QLatin1Char('/'))) address += QLatin1Char('/');
    address += VToQString(query);
    if (url) *url = QUrl(address, QUrl::TolerantMode);
    return 1;
}
