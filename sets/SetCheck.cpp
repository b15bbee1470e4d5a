// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/SetCheck.h"

#include "intake/PhotoSource.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <thread>
#include <utility>

namespace zelanor::photos {

namespace {

// Turns a set, on disk or in memory, into photographs ready for their places. Both entry points
// share one template, which collects what the archive reader hands over and ends early on the
// reader's error; otherwise the photographs are prepared in parallel and gathered on the calling
// thread. Failure travels in the result's error text, so ok() comes before any use of the photos.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each photograph read from a set is checked as one put in by hand, on every
// processor: the archive has been read, the photographs are independent.
CheckedSet CheckPhotos(CheckedSet checked, const QString& set, std::vector<std::pair<PicturePlace, QByteArray>> read)
{
    // One slot for each photograph, made before the threads start: a thread writes only to the
    // slots whose index it drew from `next`, so no lock is needed.
    std::vector<PreparedPhoto> prepared(read.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&read, &prepared, &next] {
        for (std::size_t n = next++; n < read.size(); n = next++) {
            prepared[n] = PrepareBytes(read[n].second, FromUtf8(PicturePath(read[n].first)));
            // A photograph kept as it is shares the archive's bytes.
            if (prepared[n].jpeg == read[n].second)
                prepared[n].jpeg = read[n].second;
            read[n].second = {};
        }
    };
    {
        // The calling thread works too, hence one fewer: 30 photographs on 8 processors start 7
        // threads. hardware_concurrency may return 0, which counts as 1.
        std::vector<std::jthread> workers(
            std::min<std::size_t>(read.size(), std::max(1u, std::thread::hardware_concurrency())) - 1);
        for (std::jthread& worker : workers)
            worker = std::jthread(work);
        work();
    }
    // The threads were joined at the end of the block above. The failure reported is the first in
    // the archive's order, whichever thread finished first.
    for (std::size_t n = 0; n < read.size(); ++n) {
        if (!prepared[n].ok()) {
            checked.error = SetPhotoError(set, prepared[n].error);
            return checked;
        }
        checked.photos.push_back({read[n].first, std::move(prepared[n].jpeg)});
    }
    std::ranges::sort(checked.photos, {}, [](const SetPhoto& photo) {
        return std::ranges::find(PicturePlaces, photo.place) - PicturePlaces.begin();
    });
    return checked;
}

template <typename Read>
CheckedSet CheckRead(const QString& name, const QString& set, const Read& readArchive)
{
    CheckedSet checked;
    checked.name = name;
    std::vector<std::pair<PicturePlace, QByteArray>> read;
    SetReading reading = readArchive([&read](PicturePlace place, QByteArray bytes) {
        // Only collects; the empty answer tells the reader to go on.
        read.emplace_back(place, std::move(bytes));
        return QString();
    });
    checked.error = std::move(reading.error);
    checked.leftOut = std::move(reading.leftOut);
    if (!checked.ok())
        return checked;
    return CheckPhotos(std::move(checked), set, std::move(read));
}

} // namespace

CheckedSet CheckSet(const QString& setPath, const SetLimits& limits)
{
    // The result carries the bare file name, the error texts the whole path.
    return CheckRead(QFileInfo(setPath).fileName(), QDir::toNativeSeparators(setPath),
                     [&](const TakeSetPhoto& take) { return ReadSetArchive(setPath, take, limits); });
}

CheckedSet CheckSetData(const QByteArray& data, const QString& name, const SetLimits& limits)
{
    return CheckRead(name, name, [&](const TakeSetPhoto& take) { return ReadSetArchiveData(data, name, take, limits); });
}

} // namespace zelanor::photos
