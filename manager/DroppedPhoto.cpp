// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager/DroppedPhoto.h"

#include <QMimeData>
#include <QUrl>

namespace zelanor::manager {

// Picks one photograph out of dropped or pasted data: the first local file among the URLs wins,
// then a decoded picture, and a web address alone gives an error text.
DroppedPhoto PhotoIn(const QMimeData& data)
{
    DroppedPhoto photo;
    QString address;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            photo.file = url.toLocalFile();
            return photo;
        }
        if (address.isEmpty())
            address = url.toDisplayString();
    }
    if (data.hasImage())
        photo.image = qvariant_cast<QImage>(data.imageData());
    // An address beside a usable picture is no error; data offering nothing at all leaves every
    // field empty.
    if (photo.image.isNull() && !address.isEmpty())
        photo.error = QStringLiteral("Obrázek z adresy %1 není soubor v tomto počítači. Uložte ho nejdříve "
                                     "do počítače a pak vyberte uložený soubor.")
                          .arg(address);
    return photo;
}

bool MayOfferPhoto(const QMimeData& data)
{
    return data.hasUrls() || data.hasImage();
}

} // namespace zelanor::manager
