// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureLoader.h"

#include "picture/JpegDecoder.h"
#include "picture/PictureErrors.h"
#include "picture/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace zelanor::picture {

namespace {

// Opens a picture by its extension and hands it to the JPEG decoder or to Qt's bitmap reader.
// OpenPictureFile records the path, the kind and either a stream or an error, and
// DecodeOpenedPicture chooses its branch from that record alone. A record with neither error nor
// stream stands for a Qt resource. Failures travel as text in the LoadResult, beside a null
// picture.
LoadResult Failure(QString error)
{
    return {{}, std::move(error)};
}

bool HasExtension(const QString& extension, QLatin1String wanted)
{
    return extension.compare(wanted, Qt::CaseInsensitive) == 0;
}

// The program's own bitmap artwork goes through Qt's reader, which caps its
// allocations. Told the format and not to guess, the reader goes straight to
// Qt's own bitmap code instead of first loading every image plug-in to ask it.
LoadResult LoadBitmap(QIODevice& device, const DrawTarget& target)
{
    QImageReader reader(&device, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return Failure(InvalidBitmapError());
    // This format has no alpha channel, so bitmaps of every depth come out opaque and in one
    // layout.
    image = std::move(image).convertToFormat(QImage::Format_RGB32);
    // Taken now, because the image is moved from in the next statement.
    const QSize natural = image.size();
    // A bitmap that draws to nothing gives null pixels but no error, so it still counts as loaded
    // and keeps its natural size.
    return {{PixelsForDrawing({std::move(image), natural}, DrawnSize(natural, target), target.fit.scaling), natural}, {}};
}

// Qt resources (":/...") are part of the program and small.
LoadResult LoadResource(const QString& path, bool jpeg, const DrawTarget& target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(CannotOpenFileError(path, file.errorString()));
    // DecodeJpeg takes only a view; the temporary bytes live until it returns.
    if (jpeg)
        return DecodeJpeg(file.readAll(), target);
    return LoadBitmap(file, target);
}

} // namespace

OpenedPicture OpenPictureFile(const QString& path)
{
    OpenedPicture opened;
    opened.path = path;
    const QFileInfo info(path);
    const QString extension = info.suffix();
    opened.jpeg = HasExtension(extension, QLatin1String("jpg"));
    // Checked before the file is touched, so a missing "a.png" is reported as an unknown extension
    // and not as a file that cannot be opened.
    if (!opened.jpeg && !HasExtension(extension, QLatin1String("bmp"))) {
        opened.error = UnknownExtensionError(extension);
        return opened;
    }
    // Returning without stream or error is what sends the path to LoadResource later.
    if (path.startsWith(u':'))
        return opened;
    opened.file = OpenRegularFile(path);
    if (!opened.file.stream)
        opened.error = CannotOpenFileError(info.absoluteFilePath(), opened.file.failure);
    return opened;
}

LoadResult DecodeOpenedPicture(const OpenedPicture& opened, const DrawTarget& target)
{
    if (!opened.ok())
        return Failure(opened.error);
    if (!opened.file.stream)
        return LoadResource(opened.path, opened.jpeg, target);
    if (opened.jpeg)
        return DecodeJpegPicture({opened.file.stream.get(), {}}, target);

    // A QFile opened on a FILE* does not close it by default, so the stream stays owned by the
    // opened picture.
    QFile device;
    if (!device.open(opened.file.stream.get(), QIODevice::ReadOnly))
        return Failure(CannotOpenFileError(QFileInfo(opened.path).absoluteFilePath(), device.errorString()));
    return LoadBitmap(device, target);
}

LoadResult LoadPictureFile(const QString& path, const DrawTarget& target)
{
    return DecodeOpenedPicture(OpenPictureFile(path), target);
}

LoadResult DecodeJpeg(QByteArrayView data, const DrawTarget& target)
{
    // The null file makes the bytes the input. They are not copied here and must stay valid until
    // the call returns.
    return DecodeJpegPicture({nullptr, data}, target);
}

} // namespace zelanor::picture
