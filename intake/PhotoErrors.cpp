// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/PhotoErrors.h"

#include "intake/Message.h"

#include <cerrno>

namespace zelanor::photos {

// The wording is a lower-case fragment with no full stop, because messages such as CannotReadError
// set it after a colon and add the stop themselves. Codes that come to the same thing for the
// teacher share one text.
QString SystemCause(int error, const QString& fallback)
{
    switch (error) {
    case ENOENT: return QStringLiteral("soubor nebo složka neexistuje");
    case EACCES:
    case EPERM: return QStringLiteral("chybí oprávnění");
    case ENOSPC:
    case EFBIG: return QStringLiteral("na disku není dost místa");
    case EROFS: return QStringLiteral("disk je jen pro čtení");
    case EISDIR: return QStringLiteral("je to složka");
    case ENOTDIR: return QStringLiteral("v cestě je soubor místo složky");
    // PrepareFile and PrepareJpeg pass EIO with an empty fallback, so without this case their
    // message would end in a bare colon and full stop.
    case EIO: return QStringLiteral("chyba čtení nebo zápisu na disku");
    default: return fallback;
    }
}

QString CannotReadError(const QString& file, const QString& cause)
{
    return Message(u"Soubor „%1“ nelze přečíst: %2.", file, cause);
}

// PrepareFile picks this on EISDIR before it turns to SystemCause.
QString DirectoryError(const QString& file)
{
    return Message(u"„%1“ je složka, ne soubor s fotografií.", file);
}

QString NotAPictureError(const QString& file)
{
    return Message(u"Soubor „%1“ není obrázek, který by Zelanor uměl přečíst "
                     "(JPEG, PNG, WebP, TIFF a podobně).", file);
}

// UnreadError picks this when the signature is known but QtReads is false; when a plug-in does
// read the format, the file is called damaged instead.
QString UnreadableFormatError(const QString& file, const QString& format)
{
    return Message(u"Soubor „%1“ je obrázek ve formátu %2, který Zelanor neumí přečíst. "
                     "Uložte ho jako JPEG nebo PNG a vložte znovu.", file, format);
}

QString TruncatedError(const QString& file)
{
    return Message(u"Soubor „%1“ je neúplný: fotografie v něm končí předčasně. Zkopírujte ji znovu.", file);
}

QString DamagedError(const QString& file)
{
    return Message(u"Soubor „%1“ je poškozený: část fotografie nejde přečíst.", file);
}

QString NoHeifPictureError(const QString& file, const QString& format)
{
    return Message(u"Soubor „%1“ je ve formátu %2, ale nenese žádný obrázek, který by Zelanor uměl přečíst.",
                   file, format);
}

QString TooLargeError(const QString& file, QSize size)
{
    // A default QSize is -1 by -1 and so not valid, which is what PrepareFile passes for an
    // oversized HEIF file; 12000 by 9000 gives "(12000 × 9000 pixelů)".
    if (!size.isValid())
        return Message(u"Obrázek „%1“ je příliš velký.", file);
    return Message(u"Obrázek „%1“ je příliš velký (%2 × %3 pixelů).", file, size.width(), size.height());
}

QString CannotWriteError(const QString& file, const QString& cause)
{
    return Message(u"Soubor „%1“ nelze zapsat: %2.", file, cause);
}

QString CannotKeepError(const QString& file, const QString& why)
{
    // Unlike a cause, `why` follows a full stop and gets none after it, so it has to be a whole
    // sentence.
    return Message(u"Dosavadní fotografii „%1“ nelze uschovat, proto se nic nezměnilo. %2", file, why);
}

QString CannotCreateFolderError(const QString& folder, const QString& cause)
{
    return Message(u"Složku „%1“ nelze vytvořit: %2.", folder, cause);
}

QString EmptyImageError(const QString& description)
{
    // `description` stands unquoted in mid-sentence as the object of the verb, so it needs a
    // lower-case start and the accusative.
    return Message(u"Nelze vložit %1: neobsahuje žádný obrázek.", description);
}

QString NothingToPutBackError(const QString& file)
{
    return Message(u"Pro „%1“ není uschovaná žádná dřívější fotografie.", file);
}

} // namespace zelanor::photos
