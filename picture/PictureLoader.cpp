#include "picture/PictureLoader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

// Placeholder decoder through Qt's image reader, to be replaced by libjpeg.
namespace zelanor::picture {

namespace {

LoadResult Read(QImageReader& reader)
{
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {{}, QStringLiteral("JPEG error #%1.").arg(static_cast<int>(reader.error()))};
    const QSize size = image.size();
    return {{std::move(image), size}, {}};
}

} // namespace

LoadResult LoadPictureFile(const QString& path, const DrawTarget&)
{
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) != 0)
        return {{}, QStringLiteral("Unknown picture file extension (.%1).").arg(info.suffix())};
    if (!info.isFile())
        return {{}, QStringLiteral("Cannot open file \"%1\". No such file.").arg(info.absoluteFilePath())};
    QImageReader reader(path, "jpeg");
    return Read(reader);
}

LoadResult DecodeJpeg(QByteArrayView data, const DrawTarget&)
{
    QByteArray bytes = data.toByteArray();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    return Read(reader);
}

QImage PixelsForDrawing(const Picture& picture, QSize deviceSize, Scaling scaling)
{
    if (picture.isNull() || deviceSize.isEmpty())
        return {};
    if (picture.pixels.size() == deviceSize)
        return picture.pixels;
    const auto mode = scaling == Scaling::Stretch ? Qt::FastTransformation : Qt::SmoothTransformation;
    return picture.pixels.scaled(deviceSize, Qt::IgnoreAspectRatio, mode);
}

} // namespace zelanor::picture
