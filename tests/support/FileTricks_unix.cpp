// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FileTricks.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <grp.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelanor::test_support {

namespace {

// Carries out the file tricks with Linux and POSIX calls. Times travel as one count of
// nanoseconds, which TimesOf packs and SetModificationTime splits again. The classes change state
// of the thread or the process in their constructors and put it back in their destructors, so each
// must live just as long as the test needs it.
std::int64_t Nanoseconds(const timespec& time)
{
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool MakeDanglingLink(const QString& target, const QString& link)
{
    // The target need not exist, which is what lets the link dangle; an existing `link` makes the
    // call fail.
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

bool ReplaceByRenaming(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

FileTimes TimesOf(const QString& path)
{
    struct stat status {};
    // stat follows links, so a dangling one fails and gives zeros, like a missing file.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

bool SetModificationTime(const QString& path, std::int64_t modified)
{
    // The first entry is the access time, left as it is. The second splits the count:
    // 1'500'000'000 becomes 1 second and 500'000'000 nanoseconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(modified / 1'000'000'000), long(modified % 1'000'000'000)}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// setfsuid returns the former id and affects the calling thread alone, so the object must be
// destroyed on the thread that made it.
AsOrdinaryUser::AsOrdinaryUser() : previous_(::setfsuid(65534)) {}
AsOrdinaryUser::~AsOrdinaryUser() { ::setfsuid(previous_); }
bool AsOrdinaryUser::Works() { return true; }

void AsOrdinaryUser::StartsAsOne(QProcess& process)
{
    process.setChildProcessModifier([] {
        // Groups and group id go first, because after setuid the process no longer has the right
        // to change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(126);
    });
}

// Ignored, the signal a write past the limit raises leaves the write to fail
// with EFBIG.
FileSizeLimit::FileSizeLimit(std::int64_t bytes)
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered; the hard one stays, so the destructor can raise it again
    // without privileges.
    previous_ = std::int64_t(limit.rlim_cur);
    limit.rlim_cur = rlim_t(bytes);
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The limit goes back before the signal's default action does, so no write can meet the low
    // limit with the deadly signal active.
    limit.rlim_cur = rlim_t(previous_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

bool FileSizeLimit::Works() { return true; }

SharedFolderSetting::SharedFolderSetting(const QString& folder)
    : settings_(std::make_unique<QTemporaryDir>())
{
    // Must come before the QSettings below is built, since the path applies to objects created
    // afterwards.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settings_->path());
    QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Zelanor"),
                       QStringLiteral("zelanor-fotografie"));
    if (!folder.isEmpty())
        settings.setValue(QStringLiteral("TeacherFolder"), folder);
    settings.sync();
    // Read after sync(), which does the writing and so brings any failure to light.
    works_ = settings.status() == QSettings::NoError;
}

SharedFolderSetting::~SharedFolderSetting()
{
    const QString system = qEnvironmentVariable("XDG_CONFIG_DIRS").section(QLatin1Char(':'), 0, 0);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       system.isEmpty() ? QStringLiteral("/etc/xdg") : system);
}

} // namespace zelanor::test_support
