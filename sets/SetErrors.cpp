// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/SetErrors.h"

#include "intake/Message.h"

#include <QStringList>

namespace zelanor::photos {

// Builds the Czech sentences shown when a photo set cannot be read, checked, saved or taken back,
// and the lists of files left out of one. Most are a template whose numbered markers are filled
// from the arguments in order; the longer texts are joined from smaller ones, so their
// punctuation, leading spaces and line ends have to fit together. Nothing here decides whether
// something is wrong: the caller picks the text.
QString SetNotZipError(const QString& set)
{
    return Message(u"Soubor „%1“ není sada fotografií: sada je archiv zip se složkou obr.", set);
}

// `cause` is set inside the sentence, which adds the full stop itself, so it should come without
// one.
QString SetUnreadableError(const QString& set, const QString& cause)
{
    return Message(u"Sadu „%1“ nelze přečíst: %2.", set, cause);
}

QString SetEmptyError(const QString& set)
{
    return Message(u"Sada „%1“ je prázdná.", set);
}


QString SetUnsafeNameError(const QString& set, const QString& entry)
{
    return Message(u"Sada „%1“ obsahuje soubor „%2“, jehož cesta vede mimo složku sady; "
                     "takovou sadu Zelanor nenačte.", set, entry);
}

QString SetLinkError(const QString& set, const QString& entry)
{
    return Message(u"Sada „%1“ obsahuje místo souboru „%2“ odkaz; takovou sadu Zelanor nenačte.", set, entry);
}

QString SetTwiceError(const QString& set, const QString& entry)
{
    return Message(u"Sada „%1“ obsahuje soubor „%2“ dvakrát.", set, entry);
}

QString SetTwoSpellingsError(const QString& set, const QString& first, const QString& second)
{
    // For two names that stand for one place, such as "obr/2/12.jpg" and "obr/2/12.JPEG"; the text
    // above is for one name found twice.
    return Message(u"Sada „%1“ obsahuje fotografii pro jedno místo dvakrát: „%2“ a „%3“. "
                     "Nechte v ní jen jednu z nich.", set, first, second);
}

QString SetTwoRootsError(const QString& set, const QString& first, const QString& second)
{
    return Message(u"Sada „%1“ obsahuje dvě složky s obrázky, „%2“ a „%3“, a není jasné, kterou načíst. "
                     "Zabalte do sady jen jednu složku obr.", set, first, second);
}

QString SetEncryptedError(const QString& set, const QString& entry)
{
    // The sentence names the entry before the set, so %2 stands ahead of %1 while the arguments
    // keep their usual order.
    return Message(u"Soubor „%2“ v sadě „%1“ je zašifrovaný; Zelanor načte jen sadu bez hesla.", set, entry);
}

QString SetEntryTooLargeError(const QString& set, const QString& entry, qint64 limit)
{
    // The limit comes in bytes and is shown in whole units of 2^20, rounded down: 67108864 shows
    // as 64, and a limit below 1048576 would show as 0.
    return Message(u"Soubor „%2“ v sadě „%1“ je po rozbalení příliš velký (víc než %3 MB).", set, entry, limit >> 20);
}

QString SetTooLargeError(const QString& set, qint64 limit)
{
    return Message(u"Sada „%1“ je po rozbalení příliš velká (víc než %2 MB).", set, limit >> 20);
}

QString SetTooManyEntriesError(const QString& set, qint64 entries, qint64 limit)
{
    return Message(u"Sada „%1“ obsahuje příliš mnoho souborů (%2, nejvýše %3).", set, entries, limit);
}

QString SetEntryDamagedError(const QString& set, const QString& entry)
{
    return Message(u"Soubor „%2“ v sadě „%1“ je poškozený.", set, entry);
}

QString SetEntryInflatesError(const QString& set, const QString& entry)
{
    // Says more than the plain damage text: the entry unpacks to more data than it states.
    return Message(u"Soubor „%2“ v sadě „%1“ je poškozený: rozbalí se na víc dat, než udává.", set, entry);
}

QString SetPhotoError(const QString& set, const QString& why)
{
    // `why` follows a full stop and ends the text, so it has to be a whole sentence with its own.
    return Message(u"Fotografie ze sady „%1“ neprošla kontrolou. %2", set, why);
}

// This reason and the two after it are fragments, without a capital or a full stop, because they
// stand after the dash in a line of the list.
QString UnknownPlaceWhy()
{
    return QStringLiteral("kvíz takový obrázek nemá");
}

QString NotPlaceNameWhy()
{
    return QStringLiteral("jméno neodpovídá žádnému místu kvízu (místa se jmenují jako obr/0/1.jpg)");
}

QString OutsideObrWhy()
{
    return QStringLiteral("leží mimo složku obr");
}

QString SetLeftOutList(const std::vector<SetLeftOut>& leftOut)
{
    QStringList lines;
    for (const SetLeftOut& file : leftOut)
        lines << Message(u"• %1 – %2", file.entry, file.why);
    // Line ends go only between the lines, so the text has none at its end, and an empty list
    // gives an empty text.
    return lines.join(u'\n');
}

QString SetWithoutPlacesError(const QString& set, const std::vector<SetLeftOut>& leftOut)
{
    QString text = Message(u"Sada „%1“ neobsahuje žádnou fotografii kvízu (soubory jako obr/0/1.jpg).", set);
    // The closing line end lets a sentence added afterwards, such as the one from NothingChanged,
    // start below the list instead of running on from its last file.
    if (!leftOut.empty())
        text += QStringLiteral(" Obrázky, které v ní jsou, nepatří na žádné místo:\n") + SetLeftOutList(leftOut) + u'\n';
    return text;
}

QString SetLeftOutNotice(const std::vector<SetLeftOut>& leftOut)
{
    if (leftOut.empty())
        return {};
    return QStringLiteral("Tyto soubory sady Zelanor nenačte:\n") + SetLeftOutList(leftOut);
}

// Unlike the notice above, this writes its heading even for an empty list, so the caller asks for
// it only when something was left out.
QString SetLeftOutReport(const QString& set, const std::vector<SetLeftOut>& leftOut)
{
    return Message(u"Tyto soubory ze sady „%1“ Zelanor nenačetl:\n", set) + SetLeftOutList(leftOut);
}

QString NothingChanged(const QString& why)
{
    // The added sentence brings its own leading space; `why` should already be a finished
    // sentence.
    return why + QStringLiteral(" Ve složce s obrázky se nic nezměnilo.");
}

QString SetNoOwnPhotosError(const QString& folder)
{
    return Message(u"Ve složce „%1“ nejsou žádné vlastní fotografie, sada by byla prázdná.", folder);
}

QString SetCannotWriteError(const QString& set, const QString& cause)
{
    return Message(u"Sadu „%1“ nelze uložit: %2.", set, cause);
}

QString NoImportToUndoError(const QString& folder)
{
    return Message(u"Ve složce „%1“ není žádná načtená sada, kterou by šlo vrátit.", folder);
}

} // namespace zelanor::photos
