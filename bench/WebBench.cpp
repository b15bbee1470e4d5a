// SPDX-License-Identifier: GPL-3.0-or-later

// The web page a teacher saves from the picture manager, made of a folder of
// thirty 12 MP photographs:
//   web page saved: the program's road (each photograph decoded at the
//     smallest DCT scale that covers 1280 pixels, on every core, and
//     encoded by the program's own encoder) against Qt's plain road (each
//     photograph loaded whole, scaled smoothly and saved as JPEG, one after
//     another);
//   web page first question: Chromium opening the page from file:// until
//     the first question's pictures are drawn, against a page holding the
//     same photographs as plain images (web-first-question.py, which needs
//     chromium, chromium-driver and python3-selenium).
//
// Usage: web_bench [--part=saved|first-question] [--turns=N]   (9 turns unless told)
// Three photographs are made at start and copied to the thirty places.

#include "BenchSupport.h"
#include "folder/TeacherFolder.h"
#include "quiz/PicturePlaces.h"
#include "webpage/PageWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace zelanor;

double SavedByProgram(const QString& folder, const QString& page)
{
    return bench::Milliseconds([&] {
        const QString error = web::SavePage(web::MakePageOfFolder(folder), page);
        if (!error.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(error));
    });
}

// The same page made the plain way: Qt decodes each photograph whole.
QByteArray NaivePage(const QString& folder, bool asImages)
{
    QByteArray html = "<!DOCTYPE html><html lang=\"cs\"><head><meta charset=\"utf-8\"><title>Zelanor</title></head><body>";
    for (const PicturePlace& place : PicturePlaces) {
        QImageReader reader(photos::PlaceFile(folder, place));
        reader.setAutoTransform(true);
        const QImage shown = reader.read().scaled(web::kPagePictureEdge, web::kPagePictureEdge, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation);
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        if (!shown.save(&jpeg, "JPEG", web::kPageJpegQuality))
            std::fprintf(stderr, "%s\n", qPrintable(reader.errorString()));
        if (asImages)
            html += "<img alt=\"\" src=\"data:image/jpeg;base64," + jpeg.data().toBase64() + "\">";
    }
    return html + "</body></html>";
}

double SavedNaively(const QString& folder, const QString& page)
{
    return bench::Milliseconds([&] {
        QFile file(page);
        if (!file.open(QIODevice::WriteOnly) || file.write(NaivePage(folder, true)) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(page));
    });
}

} // namespace

int main(int argc, char** argv)
{
    const std::string part = bench::PartOption(argc, argv);
    const int turns = bench::TurnsOption(argc, argv, 9);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Zelanor"));
    if (!bench::MakeFolderOfPhotos(dir, folder))
        return 1;
    const QString page = dir.filePath(QStringLiteral("stranka.html"));
    const QString naivePage = dir.filePath(QStringLiteral("obrazky.html"));
    std::printf("\n");
    if (part.empty() || part == "saved") {
        bench::CompareByTurns("web page saved: 30 photos of 12 megapixels into one page", turns,
                              [&] { return SavedByProgram(folder, page); },
                              [&] { return SavedNaively(folder, naivePage); });
    }
    if (web::SavePage(web::MakePageOfFolder(folder), page).isEmpty())
        std::printf("the page: %lld bytes, of them %lld its own code (all but the photographs)\n",
                    QFileInfo(page).size(), QFileInfo(QStringLiteral(":/web/zelanor-web.html")).size());
    if (part.empty() || part == "first-question") {
        QFile naive(naivePage);
        if (!naive.open(QIODevice::WriteOnly) || naive.write(NaivePage(folder, true)) < 0)
            return 1;
        naive.close();
        // Debian's selenium is a module of Debian's own Python.
        QProcess chromium;
        chromium.setProcessChannelMode(QProcess::ForwardedChannels);
        chromium.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(ZELANOR_FIRST_QUESTION_SCRIPT), page, naivePage, QString::number(turns)});
        if (!chromium.waitForFinished(600000) || chromium.exitCode() != 0)
            return 1;
    }
    return 0;
}
