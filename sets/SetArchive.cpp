// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/SetArchive.h"

#include "intake/PhotoErrors.h"
#include "sets/SetEntries.h"
#include "sets/SetErrors.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>

#include <zip.h>

namespace zelanor::photos {

namespace {

// Reads a photo set from a zip archive and writes one, with libzip doing the zip work. Reading
// goes through ReadOpened, from a file or from memory alike: CheckDirectory first passes judgement
// on the whole directory, using CheckNames, and only then does ReadEntry unpack the places'
// entries one by one and hand each to the caller's `take`. Writing adds all files to an open
// archive, and the disk is written at zip_close. An archive dropped on any other path is discarded
// without saving, which is what this closer is for.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// A Unix link keeps its file type in the high half of the external attributes.
constexpr zip_uint32_t kFileTypeMask = 0170000;
// Example: a link's mode 0120777 masked with 0170000 gives 0120000, while an ordinary file's
// 0100644 gives 0100000.
constexpr zip_uint32_t kLinkType = 0120000;

// The system's cause of a libzip error, in Czech where known.
QString CauseOf(zip_error_t* error)
{
    // The system code means something only for errors of type ZIP_ET_SYS; for others 0 is passed
    // along with libzip's own text. That text belongs to the error, so this must run before
    // zip_error_fini.
    const int system = zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    return SystemCause(system, QString::fromUtf8(zip_error_strerror(error)));
}

bool IsLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // An entry whose attributes cannot be read is taken as no link. The mode bits count only when
    // the entry says it was made on Unix, since other systems use the field differently.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileTypeMask) == kLinkType;
}

struct PlaceEntry {
    zip_uint64_t index;
    PicturePlace place;
    qint64 size;
    QString name;
};

// Holds its own copy of the name. CheckDirectory points into the vector of these, which must not
// grow once it does.
struct NamedEntry {
    zip_uint64_t index;
    std::string name;
    zip_stat_t stat;
};

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The entry's first bytes, for telling a photograph from a text; none when
// they cannot be read.
std::string FirstBytes(zip_t* archive, zip_uint64_t index)
{
    std::string bytes(kPhotoSignatureBytes, '\0');
    const std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive, index, 0));
    const zip_int64_t got = file ? zip_fread(file.get(), bytes.data(), bytes.size()) : -1;
    // Cut to what was really read, so a shorter entry gives a shorter string and a failure an
    // empty one.
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

// Every entry, once its name and kind are safe; the set's root, which holds
// its obr folder, in `root`.
QString CheckNames(zip_t* archive, const QString& set, const SetLimits& limits, std::vector<NamedEntry>& entries,
                   std::string& root)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count <= 0)
        return SetEmptyError(set);
    // Checked before the loop, so an archive with a huge directory is refused without walking
    // through it.
    if (count > limits.maxEntries)
        return SetTooManyEntriesError(set, count, limits.maxEntries);
    std::optional<std::string> found;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        // Without a name there is only the position to tell, counted from 1 for people.
        if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return SetEntryDamagedError(set, QString::number(index + 1));
        std::string name(stat.name);
        // The checks for unsafe names and links come before the passing over, so even an entry
        // that would be ignored makes the whole set refused.
        if (IsUnsafeSetEntry(name))
            return SetUnsafeNameError(set, FromUtf8(name));
        if (IsLink(archive, index))
            return SetLinkError(set, FromUtf8(name));
        if (IsPassedOverSetEntry(name))
            continue;
        const std::optional<std::string> entryRoot = SetRootOf(name);
        // All obr folders must share one root. With "a/obr" and "b/obr" in one archive it would be
        // unclear which is the set; entries that give no root do not count here.
        if (entryRoot && found && *entryRoot != *found)
            return SetTwoRootsError(set, FromUtf8(*found + "obr"), FromUtf8(*entryRoot + "obr"));
        if (entryRoot)
            found = entryRoot;
        entries.push_back({index, std::move(name), stat});
    }
    // No root found means an empty one, so names are then classified from their start.
    root = found.value_or(std::string());
    return {};
}

// The places' entries, once every entry of the archive has passed; the
// files that look like photographs but go into no place in `leftOut`.
QString CheckDirectory(zip_t* archive, const QString& set, const SetLimits& limits, std::vector<PlaceEntry>& places,
                       std::vector<SetLeftOut>& leftOut)
{
    std::vector<NamedEntry> entries;
    std::string root;
    if (QString problem = CheckNames(archive, set, limits, entries, root); !problem.isEmpty())
        return problem;
    // One pointer for each place, in the order of PicturePlaces, to the entry that claimed it. The
    // pointers stay valid because `entries` is complete by now.
    std::array<const NamedEntry*, PicturePlaceCount> seen{};
    qint64 total = 0;
    for (const NamedEntry& entry : entries) {
        const zip_stat_t& stat = entry.stat;
        const QString name = FromUtf8(entry.name);
        // The root is cut off before classifying: with root "a/", "a/obr/2/17.jpg" is judged as
        // "obr/2/17.jpg". The starts_with test has to come first, since substr throws when the
        // name is shorter than the root.
        const SetEntryName kind = entry.name.starts_with(root) ? ClassifySetEntry(std::string_view(entry.name).substr(root.size()))
                                                               : SetEntryName{SetEntryName::OutsideObr, {}};
        if (kind.kind != SetEntryName::Place) {
            // The entry's data is opened only when its name does not already look like a
            // photograph. Other files are passed over silently.
            if (LooksLikePhotoName(entry.name) || LooksLikePhotoBytes(FirstBytes(archive, entry.index)))
                leftOut.push_back({name, kind.kind == SetEntryName::UnknownPlace   ? UnknownPlaceWhy()
                                         : kind.kind == SetEntryName::NotPlaceName ? NotPlaceNameWhy()
                                                                                   : OutsideObrWhy()});
            continue;
        }
        // Asked only for entries that go into a place; an encrypted file elsewhere does not stop
        // the set.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return SetEncryptedError(set, name);
        const auto at = static_cast<std::size_t>(std::ranges::find(PicturePlaces, kind.place) - PicturePlaces.begin());
        // Two entries for one place would leave it to chance which photograph wins. The message
        // tells whether the same name stands twice or two names lead to the same place.
        if (const NamedEntry* earlier = seen.at(at))
            return earlier->name == entry.name ? SetTwiceError(set, name)
                                               : SetTwoSpellingsError(set, FromUtf8(earlier->name), name);
        seen.at(at) = &entry;
        // Compared while still unsigned, so an enormous stated size cannot turn negative in the
        // cast below. A size that is not stated counts as too large.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > static_cast<zip_uint64_t>(limits.maxEntryBytes))
            return SetEntryTooLargeError(set, name, limits.maxEntryBytes);
        // These are the sizes the directory states; ReadEntry later holds each entry to its own,
        // so the total limit covers the unpacked data too.
        total += static_cast<qint64>(stat.size);
        if (total > limits.maxTotalBytes)
            return SetTooLargeError(set, limits.maxTotalBytes);
        places.push_back({entry.index, kind.place, static_cast<qint64>(stat.size), name});
    }
    if (places.empty())
        return SetWithoutPlacesError(set, leftOut);
    return {};
}

// The entry's data, read in bounded chunks and never past what it states.
QString ReadEntry(zip_t* archive, const PlaceEntry& entry, const QString& set, QByteArray& bytes)
{
    const std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive, entry.index, 0));
    if (!file)
        return SetEntryDamagedError(set, entry.name);
    // The buffer gets the stated size at once, which CheckDirectory has already held to
    // maxEntryBytes.
    bytes.resize(entry.size);
    qint64 read = 0;
    constexpr qint64 kChunk = 1 << 16;
    for (;;) {
        // Null once the buffer is full. For a size of 100000 the requests are at most 65536, then
        // 34464, then one spare byte that should find the end. An empty entry goes straight to the
        // spare byte.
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
    // The data ended before the stated size; a shortened photograph is not passed on.
    if (read != entry.size)
        return SetEntryDamagedError(set, entry.name);
    return {};
}

Archive OpenSource(zip_source_t* source, int flags, zip_error_t& error)
{
    if (!source)
        return nullptr;
    // An opened archive owns its source and frees it on closing; after a failed open the source is
    // still ours to free.
    zip_t* archive = zip_open_from_source(source, flags, &error);
    if (!archive)
        zip_source_free(source);
    return Archive(archive);
}

zip_source_t* FileSource(const QString& path, zip_error_t& error)
{
    // libzip takes a file's name as UTF-8 on every system: on Windows it
    // widens the name itself, where the ANSI code page would lose "ř".
    return zip_source_file_create(path.toUtf8().constData(), 0, -1, &error);
}

// Takes over `source`, which may be null. `set` is only the name used in messages.
SetReading ReadOpened(zip_source_t* source, const QString& set, const TakeSetPhoto& take, const SetLimits& limits)
{
    zip_error_t error;
    zip_error_init(&error);
    const Archive archive = OpenSource(source, ZIP_RDONLY, error);
    if (!archive) {
        const int code = zip_error_code_zip(&error);
        const QString cause = CauseOf(&error);
        zip_error_fini(&error);
        // These two codes mean that the bytes are no proper zip archive; other failures are told
        // with their cause.
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
            return {SetNotZipError(set), {}};
        return {SetUnreadableError(set, cause), {}};
    }
    zip_error_fini(&error);

    SetReading reading;
    std::vector<PlaceEntry> places;
    // The left-out files are returned even if the directory check fails.
    reading.error = CheckDirectory(archive.get(), set, limits, places, reading.leftOut);
    for (const PlaceEntry& entry : places) {
        if (!reading.error.isEmpty())
            break;
        QByteArray bytes;
        reading.error = ReadEntry(archive.get(), entry, set, bytes);
        // Photographs reach `take` one at a time, in the archive's order. An error it returns
        // stops the reading, but those taken earlier are already with the caller, who must not use
        // them when an error comes back.
        if (reading.error.isEmpty())
            reading.error = take(entry.place, std::move(bytes));
    }
    return reading;
}

} // namespace

SetReading ReadSetArchive(const QString& path, const TakeSetPhoto& take, const SetLimits& limits)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = FileSource(path, error);
    // This error covers only the making of the source; ReadOpened keeps its own for the opening.
    SetReading reading = source ? ReadOpened(source, QDir::toNativeSeparators(path), take, limits)
                                : SetReading{SetUnreadableError(QDir::toNativeSeparators(path), CauseOf(&error)), {}};
    zip_error_fini(&error);
    return reading;
}

SetReading ReadSetArchiveData(const QByteArray& data, const QString& set, const TakeSetPhoto& take,
                              const SetLimits& limits)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes. They are not copied, so `data` must live until
    // ReadOpened has closed the archive.
    zip_source_t* source
        = zip_source_buffer_create(data.constData(), static_cast<zip_uint64_t>(data.size()), 0, &error);
    zip_error_fini(&error);
    return ReadOpened(source, set, take, limits);
}

QString WriteSetArchive(const QString& path, const std::vector<SetArchiveFile>& files)
{
    const QString set = QDir::toNativeSeparators(path);
    // libzip on Windows calls a missing folder a read error of no known
    // cause; the folder is looked at first so that every system says why.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // Tells a missing folder (ENOENT) from a path that exists but is a file (ENOTDIR).
    if (!folder.isDir())
        return SetCannotWriteError(set, SystemCause(folder.exists() ? ENOTDIR : ENOENT, {}));
    zip_error_t error;
    zip_error_init(&error);
    // ZIP_TRUNCATE starts from an empty archive, so entries of an older set under this name are
    // not mixed in.
    Archive archive = OpenSource(FileSource(path, error), ZIP_CREATE | ZIP_TRUNCATE, error);
    if (!archive) {
        const QString cause = CauseOf(&error);
        zip_error_fini(&error);
        return SetCannotWriteError(set, cause);
    }
    zip_error_fini(&error);

    for (const SetArchiveFile& file : files) {
        // The bytes are not copied here and are read only in zip_close, so `files` must stay
        // unchanged until then.
        zip_source_t* data = zip_source_buffer(archive.get(), file.bytes.constData(),
                                               static_cast<zip_uint64_t>(file.bytes.size()), 0);
        const zip_int64_t index
            = data ? zip_file_add(archive.get(), file.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        // zip_file_add takes over the source only on success. It also fails when a name is already
        // in the archive, so names in `files` must differ.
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
    // A successful zip_close has freed the archive; without the release, the closer would discard
    // it a second time. After a failed one it still exists, and the closer frees it.
    archive.release();
    return {};
}

} // namespace zelanor::photos
