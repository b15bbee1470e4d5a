// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FontConfigWarmUp.h"

#include "look/Look.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <future>
#include <string>
#include <thread>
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

// The family list the configuration's rules make of a request for
// `family`, best first: the family itself, its metric twins, the desktop's
// preferred sans serif or serif.
std::vector<std::string> FamilyList(FcConfig* config, const QString& family)
{
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcConfigSubstitute(config, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    std::vector<std::string> list;
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(request, FC_FAMILY, n, &name) == FcResultMatch; ++n)
        list.emplace_back(reinterpret_cast<const char*>(name));
    FcPatternDestroy(request);
    return list;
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

} // namespace

// The reader's share: the system's configuration, read without its font set
// (which would hold every face), and the families installed, from the font
// caches.
struct FontConfigWarmUp::Reading {
    std::promise<FcConfig*> parsed;
    std::unordered_set<std::string> installed;
    std::vector<FcCache*> caches;
    std::jthread reader;

    ~Reading()
    {
        if (reader.joinable())
            reader.join();
        for (FcCache* cache : caches)
            FcDirCacheUnload(cache);
    }
};

FontConfigWarmUp::FontConfigWarmUp()
    : reading_(std::make_unique<Reading>())
{
    reading_->reader = std::jthread([reading = reading_.get()] {
        FcConfig* config = FcInitLoadConfig();
        reading->parsed.set_value(config);
        if (!config)
            return;
        if (FcStrList* dirs = FcConfigGetFontDirs(config)) {
            while (const FcChar8* dir = FcStrListNext(dirs))
                AddInstalledFamilies(config, dir, reading->installed, reading->caches);
            FcStrListDone(dirs);
        }
    });
    KeepOffThisCore(reading_->reader);
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    if (reading_) {
        FcConfig* config = reading_->parsed.get_future().get();
        reading_.reset();
        if (config)
            FcConfigDestroy(config);
    }
}

// The narrowed configuration becomes the current one, which Qt's font
// database finds in place when it starts with FcInit. Should anything fail,
// Qt reads the whole configuration, as it would without this.
void FontConfigWarmUp::Wait(const QString& applicationFamily)
{
    if (!reading_)
        return;
    FcConfig* config = reading_->parsed.get_future().get();
    if (!config) {
        reading_.reset();
        return;
    }
    // While the reader lists the installed families, this core, idle until
    // then, works out what the rules make of each family the program asks for.
    QStringList requests;
    for (const char* family : look::WindowFamilies)
        requests.append(QString::fromLatin1(family));
    requests << QStringLiteral("sans-serif") << QStringLiteral("serif");
    if (!applicationFamily.isEmpty())
        requests.append(applicationFamily);
    std::vector<std::vector<std::string>> lists;
    for (const QString& request : requests)
        lists.push_back(FamilyList(config, request));
    reading_->reader.join();

    // Each request is drawn in the first installed family of its list.
    std::vector<std::string> families;
    for (const auto& list : lists) {
        const auto drawn = std::find_if(list.begin(), list.end(), [this](const std::string& family) {
            return reading_->installed.contains(Folded(reinterpret_cast<const FcChar8*>(family.c_str())));
        });
        if (drawn != list.end() && std::find(families.begin(), families.end(), *drawn) == families.end())
            families.push_back(*drawn);
    }
    if (!families.empty()
        && FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(KeepOnly(families).constData()),
                                          FcTrue)
        && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    reading_.reset();
}

} // namespace zelanor::ui
