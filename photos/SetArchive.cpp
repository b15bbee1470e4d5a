// SPDX-License-Identifier: GPL-3.0-or-later

#include "photos/SetArchive.h"

#include "photos/PhotoErrors.h"
#include "photos/SetEntries.h"
#include "photos/SetErrors.h"

#include <QDir>
#include <QFileInfo>

#include <bitset>
#include <cerrno>
#include <memory>

#include <zip.h>

namespace zelanor::photos {

namespace {

// Reads a photo set's zip archive and hands its photographs to a callback, and writes such an
// archive from files held in memory. Reading goes through the whole directory first and inflates
// entries only when every name, link and stated size has passed, so a set refused by those checks
// hands over nothing. Errors travel as texts, and an empty one means success. The libzip handles
// sit in unique_ptrs: an entry is closed before its archive, and an archive is discarded unless a
// successful close has already freed it.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// A Unix link keeps its file type in the high half of the external attributes.
constexpr zip_uint32_t kFileTypeMask = 0170000;
constexpr zip_uint32_t kLinkType = 0120000;

// The system's cause of a libzip error, in Czech where known.
QString CauseOf(zip_error_t* error)
{
    // Only an error of type ZIP_ET_SYS carries an errno value; for the others 0 is passed on
    // beside libzip's own text.
    const int system = zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    return SystemCause(system, QString::fromUtf8(zip_error_strerror(error)));
}

// Unreadable attributes count as no link, and so do those written by a system other than Unix,
// whose high half has another meaning.
bool IsLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // Attributes of 0xA1FF0000 shift down to 0120777, and the mask leaves 0120000, a link; a
    // regular file's 0100644 leaves 0100000.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileTypeMask) == kLinkType;
}

// Carries a checked entry from CheckDirectory to ReadEntry. The size is the one the directory
// states, already held to the limits, so a buffer can be allocated by it.
struct PlaceEntry {
    zip_uint64_t index;
    PicturePlace place;
    qint64 size;
    QString name;
};

// The places' entries, once every entry of the archive has passed.
QString CheckDirectory(zip_t* archive, const QString& set, const SetLimits& limits, std::vector<PlaceEntry>& places)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count has to end here too, since the loop below casts it to unsigned.
    if (count <= 0)
        return SetEmptyError(set);
    if (count > limits.maxEntries)
        return SetTooManyEntriesError(set, count, limits.maxEntries);
    std::bitset<PicturePlaceCount> seen;
    qint64 total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return SetEntryDamagedError(set, QString::number(index + 1));
        const std::string_view raw(stat.name);
        const QString name = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
        // The raw bytes are classified, not the QString, because decoding replaces invalid UTF-8
        // and could change what the name is. Unsafe names and links refuse the set for entries of
        // every kind; encryption, duplicates and sizes matter only for places, the only entries
        // that are read later.
        const SetEntryName entry = ClassifySetEntry(raw);
        if (entry.kind == SetEntryName::Unsafe)
            return SetUnsafeNameError(set, name);
        if (IsLink(archive, index))
            return SetLinkError(set, name);
        if (entry.kind == SetEntryName::UnknownPlace)
            return SetUnknownPlaceError(set, name);
        if (entry.kind != SetEntryName::Place)
            continue;
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return SetEncryptedError(set, name);
        // The place was copied out of PicturePlaces, so the search finds it and its position can
        // serve as the bit number.
        const auto at = static_cast<std::size_t>(
            std::find(PicturePlaces.begin(), PicturePlaces.end(), entry.place) - PicturePlaces.begin());
        // A zip directory may list the same name twice, and nothing would say which of the two
        // photographs is meant.
        if (seen.test(at))
            return SetTwiceError(set, name);
        seen.set(at);
        // Compared as unsigned before the cast below, so a huge stated size cannot turn into a
        // negative one.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > static_cast<zip_uint64_t>(limits.maxEntryBytes))
            return SetEntryTooLargeError(set, name, limits.maxEntryBytes);
        // Checked after every addition, so the sum stays within one entry of the total limit and
        // cannot creep towards overflow.
        total += static_cast<qint64>(stat.size);
        if (total > limits.maxTotalBytes)
            return SetTooLargeError(set, limits.maxTotalBytes);
        places.push_back({index, entry.place, static_cast<qint64>(stat.size), name});
    }
    if (places.empty())
        return SetWithoutPlacesError(set);
    return {};
}

// The entry's data, read in bounded chunks and never past what it states.
QString ReadEntry(zip_t* archive, const PlaceEntry& entry, const QString& set, QByteArray& bytes)
{
    const std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive, entry.index, 0));
    if (!file)
        return SetEntryDamagedError(set, entry.name);
    // The stated size is only a claim: the loop has to fill the buffer exactly, and more or less
    // data is an error.
    bytes.resize(entry.size);
    qint64 read = 0;
    constexpr qint64 kChunk = 1 << 16;
    for (;;) {
        // Once the buffer is full, reads go to the spare byte. An entry of 100000 bytes takes
        // reads of up to 65536 and 34464, then a one-byte read that must return 0; an empty entry
        // starts with that last read.
        char* into = read < entry.size ? bytes.data() + read : nullptr;
        char spare[1];
        // One byte beyond the stated size says the entry inflates further.
        const qint64 wanted = into ? std::min(kChunk, entry.size - read) : 1;
        const zip_int64_t got = zip_fread(file.get(), into ? into : spare, static_cast<zip_uint64_t>(wanted));
        if (got < 0)
            return SetEntryDamagedError(set, entry.name);
        if (got == 0)
            break;
        if (!into)
            return SetEntryInflatesError(set, entry.name);
        read += got;
    }
    // The data ended early, and the rest of the buffer was never filled.
    if (read != entry.size)
        return SetEntryDamagedError(set, entry.name);
    return {};
}

Archive OpenArchive(const QString& path, int flags, zip_error_t& error)
{
    // libzip takes a file's name as UTF-8 on every system: on Windows it
    // widens the name itself, where the ANSI code page would lose "ř".
    zip_source_t* source = zip_source_file_create(path.toUtf8().constData(), 0, -1, &error);
    if (!source)
        return nullptr;
    zip_t* archive = zip_open_from_source(source, flags, &error);
    // libzip owns the source only after a successful open; on failure it is still ours to free.
    if (!archive)
        zip_source_free(source);
    return Archive(archive);
}

} // namespace

QString ReadSetArchive(const QString& path, const TakeSetPhoto& take, const SetLimits& limits)
{
    const QString set = QDir::toNativeSeparators(path);
    zip_error_t error;
    zip_error_init(&error);
    const Archive archive = OpenArchive(path, ZIP_RDONLY, error);
    if (!archive) {
        const int code = zip_error_code_zip(&error);
        // The cause is copied into a QString before zip_error_fini, which frees the text that
        // libzip built for the error.
        const QString cause = CauseOf(&error);
        zip_error_fini(&error);
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
            return SetNotZipError(set);
        return SetUnreadableError(set, cause);
    }
    zip_error_fini(&error);

    std::vector<PlaceEntry> places;
    QString problem = CheckDirectory(archive.get(), set, limits, places);
    // The list may be partly filled when CheckDirectory reports a problem, so the problem is
    // tested before each entry. Only one photograph is held here at a time.
    for (const PlaceEntry& entry : places) {
        if (!problem.isEmpty())
            break;
        QByteArray bytes;
        problem = ReadEntry(archive.get(), entry, set, bytes);
        // An error text from the callback stops the reading like one of our own. Photographs
        // before it have been handed over already, so the caller must be able to drop them.
        if (problem.isEmpty())
            problem = take(entry.place, std::move(bytes));
    }
    return problem;
}

QString WriteSetArchive(const QString& path, const std::vector<SetArchiveFile>& files)
{
    const QString set = QDir::toNativeSeparators(path);
    // libzip on Windows calls a missing folder a read error of no known
    // cause; the folder is looked at first so that every system says why.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return SetCannotWriteError(set, SystemCause(folder.exists() ? ENOTDIR : ENOENT, {}));
    zip_error_t error;
    zip_error_init(&error);
    Archive archive = OpenArchive(path, ZIP_CREATE | ZIP_TRUNCATE, error);
    if (!archive) {
        const QString cause = CauseOf(&error);
        zip_error_fini(&error);
        return SetCannotWriteError(set, cause);
    }
    zip_error_fini(&error);

    for (const SetArchiveFile& file : files) {
        // The last argument 0 leaves the bytes with the caller and libzip does not copy them. They
        // are read only in zip_close, so `files` must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive.get(), file.bytes.constData(),
                                               static_cast<zip_uint64_t>(file.bytes.size()), 0);
        const zip_int64_t index
            = data ? zip_file_add(archive.get(), file.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        // A source that was not added still belongs to us; zip_source_free accepts null, which
        // covers a source that was never created.
        if (index < 0) {
            zip_source_free(data);
            return SetCannotWriteError(set, CauseOf(zip_get_error(archive.get())));
        }
        zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index),
                                 file.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // Written beside the set's name and renamed into place; on failure
    // libzip removes what it wrote and a set that was there stays.
    if (zip_close(archive.get()) != 0)
        return SetCannotWriteError(set, CauseOf(zip_get_error(archive.get())));
    // A successful zip_close has freed the archive, so the pointer is let go to avoid discarding
    // it again. After a failed one it is still owned and gets discarded.
    archive.release();
    return {};
}

} // namespace zelanor::photos
