// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/PhotoErrors.h"

#include <cerrno>

namespace zelanor::photos {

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
    case EIO: return QStringLiteral("chyba čtení nebo zápisu na disku");
    default: return fallback;
    }
}

QString CannotReadError(const QString& file, const QString& cause)
{
    return QStringLiteral("Soubor „%1“ nelze přečíst: %2.").arg(file, cause);
}

QString DirectoryError(const QString& file)
{
    return QStringLiteral("„%1“ je složka, ne soubor s fotografií.").arg(file);
}

QString NotAPictureError(const QString& file)
{
    return QStringLiteral("Soubor „%1“ není obrázek, který by Zelanor uměl přečíst "
                          "(JPEG, PNG, WebP, TIFF a podobně).")
        .arg(file);
}

QString UnreadableFormatError(const QString& file, const QString& format)
{
    return QStringLiteral("Soubor „%1“ je obrázek ve formátu %2, který Zelanor neumí přečíst. "
                          "Uložte ho jako JPEG nebo PNG a vložte znovu.")
        .arg(file, format);
}

QString TruncatedError(const QString& file)
{
    return QStringLiteral("Soubor „%1“ je neúplný: fotografie v něm končí předčasně. Zkopírujte ji znovu.")
        .arg(file);
}

QString DamagedError(const QString& file)
{
    return QStringLiteral("Soubor „%1“ je poškozený: část fotografie nejde přečíst.").arg(file);
}

QString NoHeifPictureError(const QString& file, const QString& format)
{
    return QStringLiteral("Soubor „%1“ je ve formátu %2, ale nenese žádný obrázek, který by Zelanor uměl přečíst.")
        .arg(file, format);
}

QString TooLargeError(const QString& file, QSize size)
{
    if (!size.isValid())
        return QStringLiteral("Obrázek „%1“ je příliš velký.").arg(file);
    return QStringLiteral("Obrázek „%1“ je příliš velký (%2 × %3 pixelů).")
        .arg(file)
        .arg(size.width())
        .arg(size.height());
}

QString CannotWriteError(const QString& file, const QString& cause)
{
    return QStringLiteral("Soubor „%1“ nelze zapsat: %2.").arg(file, cause);
}

QString CannotKeepError(const QString& file, const QString& why)
{
    return QStringLiteral("Dosavadní fotografii „%1“ nelze uschovat, proto se nic nezměnilo. %2").arg(file, why);
}

QString CannotCreateFolderError(const QString& folder, const QString& cause)
{
    return QStringLiteral("Složku „%1“ nelze vytvořit: %2.").arg(folder, cause);
}

QString EmptyImageError(const QString& description)
{
    return QStringLiteral("Nelze vložit %1: neobsahuje žádný obrázek.").arg(description);
}

QString NothingToPutBackError(const QString& file)
{
    return QStringLiteral("Pro „%1“ není uschovaná žádná dřívější fotografie.").arg(file);
}

} // namespace zelanor::photos
