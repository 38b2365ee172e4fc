// Clipboard formats: the standard ones and the table of registered names
// (ids from 0xC000, one per name whatever its case, as Windows' atoms), and
// the MIME types under which each travels on the desktop's clipboard.
#pragma once

#include "platform/win16.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace platform::clipboard {

inline constexpr UINT kFirstRegistered = 0xC000;

UINT Register(const std::string& name);
// The registered name of an id (nullopt for a standard or unknown id).
std::optional<std::string> RegisteredName(UINT format);

// A registered format's own MIME type: application/x-orvane-<name>, with
// characters outside [A-Za-z0-9_.-] written as %XX.
QString RegisteredMime(const std::string& name);
// The registered name carried by such a MIME type.
std::optional<std::string> NameOfMime(const QString& mime);

// The metafile picture: the placeable metafile (read by image/x-wmf readers
// and LibreOffice), our exact record (mapping mode and extent kept), and
// renderings for programs that read neither.
inline const QString kMimeWmf = QStringLiteral("image/x-wmf");
inline const QString kMimeOfficeWmf = QStringLiteral("application/x-openoffice-wmf;windows_formatname=\"Image WMF\"");
// ("+" never stands unencoded in a registered format's type.)
inline const QString kMimeMetaPict = QStringLiteral("application/x-orvane+metafilepict");
// A bitmap of ours, apart from the PNG rendering of a picture beside it.
inline const QString kMimeBitmap = QStringLiteral("application/x-orvane+bitmap");
inline const QString kMimeSvg = QStringLiteral("image/svg+xml");
inline const QString kMimePng = QStringLiteral("image/png");
inline const QString kMimeText = QStringLiteral("text/plain");

}  // namespace platform::clipboard
