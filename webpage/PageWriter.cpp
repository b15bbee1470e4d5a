// SPDX-License-Identifier: GPL-3.0-or-later

#include "webpage/PageWriter.h"

#include "intake/JpegEncoder.h"
#include "sets/PhotoSet.h"
#include "folder/PlaceFiles.h"
#include "folder/TeacherFolder.h"
#include "picture/PictureLoader.h"
#include "quiz/PicturePlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace zelanor::web {

namespace {

// Where the page takes its pictures, each as an image out of sight:
// <img data-path="obr/0/0.jpg" alt="" src="data:image/jpeg;base64,...">.
constexpr char kPicturesMarker[] = "<!--ZELANOR-PICTURES-->";

// Builds the quiz page by decoding and encoding a picture for every place in parallel, then
// putting them all into the compiled-in template as base64 text. A folder and a photo set differ
// only in the load function they hand to EncodeAll; Assemble does the rest for both. Errors travel
// as texts in the results, and one failed place fails the page. Nothing is written to disk until
// SavePage is called with the result.
const picture::DrawTarget kPageTarget{QSize(kPagePictureEdge, kPagePictureEdge),
                                      {picture::Scaling::Proportional, false}};

struct PlacePicture {
    QByteArray jpeg;
    QString error;
};

// One place's picture for the page, from what `load` decodes.
PlacePicture Encoded(const picture::LoadResult& loaded)
{
    if (!loaded.ok())
        return {{}, loaded.error};
    QByteArray jpeg = photos::EncodeJpeg(loaded.picture.pixels, kPageJpegQuality);
    if (jpeg.isEmpty())
        return {{}, QStringLiteral("Na obrázek nezbývá paměť.")};
    return {std::move(jpeg), {}};
}

// Decodes and encodes the thirty places on every core; a 12 MP photograph
// is decoded at the smallest scale that covers the page's size.
std::array<PlacePicture, PicturePlaceCount> EncodeAll(const std::function<picture::LoadResult(PicturePlace)>& load)
{
    std::array<PlacePicture, PicturePlaceCount> pictures;
    // The next place to be taken, shared by all threads, so a thread with quick pictures simply
    // takes more of them.
    std::atomic<int> next = 0;
    auto work = [&] {
        // The atomic increment hands each index to one thread only; a thread stops once it draws
        // an index past the last place.
        for (int i = next++; i < PicturePlaceCount; i = next++) {
            const auto at = static_cast<std::size_t>(i);
            // Each thread writes only the elements it has drawn, so the array needs no lock.
            // `load` runs on several threads at once and must not change shared state.
            pictures[at] = Encoded(load(PicturePlaces[at]));
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown, which becomes 1 here; 16
    // cores are held to 8 threads.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: with four threads, three are started
    // here.
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    // The workers use this function's locals by reference, so all must have ended before it
    // returns.
    for (std::thread& worker : workers)
        worker.join();
    return pictures;
}

QByteArray PageTemplate()
{
    QFile page(QStringLiteral(":/web/zelanor-web.html"));
    // A template that cannot be opened comes back empty; Assemble then finds no marker in it and
    // reports that.
    return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
}

MadePage Assemble(const std::array<PlacePicture, PicturePlaceCount>& pictures)
{
    // Checked in the order of the places, so with several failures the error reported does not
    // depend on which thread finished first.
    for (const PlacePicture& picture : pictures) {
        if (!picture.error.isEmpty())
            return {{}, picture.error};
    }
    QByteArray entries;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        entries += "<img data-path=\"" + QByteArray::fromStdString(PicturePath(PicturePlaces[i]))
            + "\" alt=\"\" src=\"data:image/jpeg;base64," + pictures[i].jpeg.toBase64() + "\">";
    }
    QByteArray html = PageTemplate();
    const qsizetype marker = html.indexOf(kPicturesMarker);
    if (marker < 0)
        return {{}, QStringLiteral("Program nemá stránku, do které by fotografie vložil.")};
    // sizeof counts the closing null character, which is not in the page, hence the - 1.
    html.replace(marker, qsizetype(sizeof kPicturesMarker - 1), entries);
    return {std::move(html), {}};
}

} // namespace

MadePage MakePageOfFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return {{}, QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(folder))};
    return Assemble(EncodeAll([&folder](PicturePlace place) {
        const QString path = photos::PlaceFile(folder, place);
        // exists() follows a link and is false when its target is gone. Such a link still goes to
        // the loader, so a broken one is not quietly replaced by the demo drawing.
        if (!QFile::exists(path) && !QFileInfo(path).isSymLink())
            return picture::DecodeJpeg(photos::DemoPicture(place), kPageTarget);
        picture::LoadResult loaded = picture::LoadPictureFile(path, kPageTarget);
        if (!loaded.ok())
            loaded.error = QStringLiteral("Obrázek %1 by kvíz nezobrazil, stránka se proto neuložila. %2")
                               .arg(QDir::toNativeSeparators(path), loaded.error);
        return loaded;
    }));
}

MadePage MakePageOfSet(const QString& setPath)
{
    const photos::CheckedSet set = photos::CheckSet(setPath);
    if (!set.ok())
        return {{}, set.error};
    return Assemble(EncodeAll([&set](PicturePlace place) {
        // The set is only searched, never changed, so the threads can share it; a place without a
        // photo in it gets the demo drawing.
        const auto photo = std::ranges::find(set.photos, place, &photos::SetPhoto::place);
        return picture::DecodeJpeg(photo != set.photos.end() ? photo->jpeg : photos::DemoPicture(place), kPageTarget);
    }));
}

MadePage MakePage(const QString& folderOrSet)
{
    return photos::IsSetFileName(folderOrSet) && !QFileInfo(folderOrSet).isDir() ? MakePageOfSet(folderOrSet)
                                                                                  : MakePageOfFolder(folderOrSet);
}

QString SavePage(const MadePage& page, const QString& pagePath)
{
    // A page that failed hands its own error on, and the file at `pagePath` is not touched.
    if (!page.ok())
        return page.error;
    return photos::WriteWhole(pagePath, page.html, QDir::toNativeSeparators(pagePath));
}

QString PageSizeText(qint64 bytes)
{
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    // Megabytes are counted as 1,000,000 bytes and rounded to one decimal: 7,940,000 bytes read
    // "7,9 MB".
    return czech.toString(double(bytes) / 1e6, 'f', 1) + QStringLiteral(" MB");
}

} // namespace zelanor::web
