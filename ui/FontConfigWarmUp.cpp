// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FontConfigWarmUp.h"

#include "ui/Look.h"

#include <QByteArray>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

namespace zelanor::ui {

namespace {

// A new thread waits on its parent's core until that core is free, which at
// start-up means until the application is set up: the reader would run after
// it instead of beside it. It goes to the other cores the program may use.
void KeepOffThisCore(std::jthread& thread)
{
    cpu_set_t cores;
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof cores, &cores) != 0)
        return;
    CPU_CLR(here, &cores);
    if (CPU_COUNT(&cores) > 0)
        pthread_setaffinity_np(thread.native_handle(), sizeof cores, &cores);
}

// A family name as fontconfig compares it: blanks and ASCII case ignored.
std::string Folded(const FcChar8* family)
{
    std::string folded;
    for (const FcChar8* c = family; *c; ++c) {
        if (*c != ' ')
            folded += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
    }
    return folded;
}

// The family names of the installed faces in `dir` and the folders below it,
// read from the font caches without building the configuration's font set,
// which would hold every face. The caches stay loaded in `caches`, so that
// the font set built afterwards finds them in memory.
void AddInstalledFamilies(FcConfig* config, const FcChar8* dir, std::unordered_set<std::string>& families,
                          std::vector<FcCache*>& caches)
{
    FcCache* cache = FcDirCacheRead(dir, FcFalse, config);
    if (!cache)
        return;
    caches.push_back(cache);
    if (FcFontSet* fonts = FcCacheCopySet(cache)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
                families.insert(Folded(name));
        }
        FcFontSetDestroy(fonts);
    }
    for (int i = 0; i < FcCacheNumSubdir(cache); ++i)
        AddInstalledFamilies(config, FcCacheSubdir(cache, i), families, caches);
}

// The family a request for `family` is drawn in: the first installed one in
// the list the configuration's rules make of the request (the family itself,
// its metric twins, the desktop's preferred sans serif or serif).
std::optional<std::string> DrawnFamily(FcConfig* config, const std::unordered_set<std::string>& installed,
                                       const QString& family)
{
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcConfigSubstitute(config, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    std::optional<std::string> drawn;
    FcChar8* name = nullptr;
    for (int n = 0; !drawn && FcPatternGetString(request, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (installed.contains(Folded(name)))
            drawn = reinterpret_cast<const char*>(name);
    }
    FcPatternDestroy(request);
    return drawn;
}

// Configuration that admits the faces of `families` and no other; only
// those of normal width, since a desktop's set may hold a family in a dozen
// widths, which nothing the program shows asks for.
QByteArray KeepOnly(const std::vector<std::string>& families)
{
    QByteArray xml = "<?xml version=\"1.0\"?><fontconfig><selectfont><acceptfont>";
    for (const std::string& family : families) {
        xml += "<pattern><patelt name=\"family\"><string>" + QString::fromStdString(family).toHtmlEscaped().toUtf8()
            + "</string></patelt><patelt name=\"width\"><const>normal</const></patelt></pattern>";
    }
    xml += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
    return xml;
}

// Reads the system's configuration, finds from the font caches the families
// the windows and message boxes are drawn in, and builds the font set with
// those alone; that configuration becomes the one Qt reads. Should anything
// fail, Qt reads the whole configuration, as it would without this.
void NarrowFontConfig(std::future<QString> applicationFamily)
{
    FcConfig* config = FcInitLoadConfig();
    if (!config) {
        applicationFamily.wait();
        return;
    }
    std::unordered_set<std::string> installed;
    std::vector<FcCache*> caches;
    if (FcStrList* dirs = FcConfigGetFontDirs(config)) {
        while (const FcChar8* dir = FcStrListNext(dirs))
            AddInstalledFamilies(config, dir, installed, caches);
        FcStrListDone(dirs);
    }
    std::vector<std::string> families;
    const auto keep = [&](const QString& request) {
        const auto family = DrawnFamily(config, installed, request);
        if (family && std::find(families.begin(), families.end(), *family) == families.end())
            families.push_back(*family);
    };
    for (const char* family : look::WindowFamilies)
        keep(QString::fromLatin1(family));
    keep(QStringLiteral("sans-serif"));
    keep(QStringLiteral("serif"));
    // Known only once the application has read the desktop's settings.
    if (const QString application = applicationFamily.get(); !application.isEmpty())
        keep(application);

    if (!families.empty()
        && FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(KeepOnly(families).constData()),
                                          FcTrue)
        && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    for (FcCache* cache : caches)
        FcDirCacheUnload(cache);
}

} // namespace

// Qt's font database starts with FcInit, which then finds the narrowed
// configuration in place.
FontConfigWarmUp::FontConfigWarmUp()
    : reader_(NarrowFontConfig, applicationFamily_.get_future())
{
    KeepOffThisCore(reader_);
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    if (!familyGiven_)
        applicationFamily_.set_value({});
}

void FontConfigWarmUp::Wait(const QString& applicationFamily)
{
    if (!familyGiven_) {
        familyGiven_ = true;
        applicationFamily_.set_value(applicationFamily);
    }
    if (reader_.joinable())
        reader_.join();
}

} // namespace zelanor::ui
