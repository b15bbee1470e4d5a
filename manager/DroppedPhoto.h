// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a drop or the clipboard offers as a photograph: a file of the
// computer's (also a file URL dragged from a web browser), else the picture
// itself.

#include <QImage>
#include <QString>

class QMimeData;

namespace zelanor::manager {

struct DroppedPhoto {
    QString file;   // a local file, when one is offered
    QImage image;   // otherwise the picture, when one is offered
    QString error;  // why nothing usable is offered (a web address only)
    bool empty() const { return file.isEmpty() && image.isNull(); }
};

// A local file comes first: the writer then reads the photograph's own bytes
// and its orientation, which a decoded copy has lost.
DroppedPhoto PhotoIn(const QMimeData& data);

// Whether `data` may offer a photograph, to accept a drag before the drop.
bool MayOfferPhoto(const QMimeData& data);

} // namespace zelanor::manager
