// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/PlatformStartUp.h"

#include "look/Look.h"
#include "picture/MemorySettings.h"
#include "startup/WindowMapping.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <future>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

namespace zelanor::startup {

namespace {

// Wayland lets no program place its windows, so the start page could not be
// centred there, and not every compositor lets the quiz window take the focus
// from the start page. Through XWayland, which Wayland desktops run, the
// windows behave as on X11.
void ChooseX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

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

// Reads the system's font configuration on another thread from its making,
// without its font set (which would hold every face), and the families
// installed, from the font caches; NarrowTo then hands Qt one with the same
// rules that keeps only the families the program's windows are drawn in:
// the ones the system's own configuration picks for them.
class FontConfigReading {
public:
    FontConfigReading();
    ~FontConfigReading();
    FontConfigReading(const FontConfigReading&) = delete;
    FontConfigReading& operator=(const FontConfigReading&) = delete;

    // Call once the application object exists, before the first window is
    // built; `applicationFamily` is the application font's family, which the
    // message boxes are drawn in.
    void NarrowTo(const QString& applicationFamily);

private:
    void Finish();

    std::promise<FcConfig*> parsed_;
    std::future<FcConfig*> config_ = parsed_.get_future();
    std::unordered_set<std::string> installed_;
    std::vector<FcCache*> caches_;
    std::jthread reader_;
};

FontConfigReading::FontConfigReading()
    : reader_([this] {
        FcConfig* config = FcInitLoadConfig();
        parsed_.set_value(config);
        if (!config)
            return;
        if (FcStrList* dirs = FcConfigGetFontDirs(config)) {
            while (const FcChar8* dir = FcStrListNext(dirs))
                AddInstalledFamilies(config, dir, installed_, caches_);
            FcStrListDone(dirs);
        }
    })
{
    KeepOffThisCore(reader_);
}

FontConfigReading::~FontConfigReading()
{
    FcConfig* config = config_.valid() ? config_.get() : nullptr;
    Finish();
    if (config)
        FcConfigDestroy(config);
}

void FontConfigReading::Finish()
{
    if (reader_.joinable())
        reader_.join();
    for (FcCache* cache : caches_)
        FcDirCacheUnload(cache);
    caches_.clear();
}

// The narrowed configuration becomes the current one, which Qt's font
// database finds in place when it starts with FcInit. Should anything fail,
// Qt reads the whole configuration, as it would without this.
void FontConfigReading::NarrowTo(const QString& applicationFamily)
{
    FcConfig* config = config_.get();
    if (!config) {
        Finish();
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
    reader_.join();

    // Each request is drawn in the first installed family of its list.
    std::vector<std::string> families;
    for (const auto& list : lists) {
        const auto drawn = std::find_if(list.begin(), list.end(), [this](const std::string& family) {
            return installed_.contains(Folded(reinterpret_cast<const FcChar8*>(family.c_str())));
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
    Finish();
}

} // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, void (*setUp)())
{
    ChooseX11();
    FontConfigReading fonts;
    auto application = std::make_unique<QApplication>(argc, argv);
    setUp();
    picture::ApplyProcessMemorySettings();
    fonts.NarrowTo(QApplication::font().family());
    KeepAskingUntilMapped(*application);
    return application;
}

} // namespace zelanor::startup
