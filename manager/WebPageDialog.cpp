// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager/WebPageDialog.h"

#include "webpage/PageWriter.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace zelanor::manager {

// Shows a message box with the page's size, then a file dialog if the teacher goes on; both block,
// and backing out of either gives an empty string, so the caller needs just one check.
QString AskWhereToSavePage(QWidget* parent, qint64 pageBytes, const QString& suggestedPath)
{
    QString text = QStringLiteral("Webová stránka s obrázky kvízu bude mít %1. Žáci ji otevřou v prohlížeči "
                                  "na počítači, tabletu i telefonu, bez internetu a bez instalace.")
                       .arg(web::PageSizeText(pageBytes));
    // A page of exactly the limit gets no advice. The 18 MB is spelled out in the text, so it has
    // to change together with kMailLimitBytes.
    if (pageBytes > web::kMailLimitBytes)
        text += QStringLiteral("\n\nJe větší než asi 18 MB, které obvykle projdou e-mailem: dejte ji raději "
                               "na výukový portál školy nebo na sdílený disk.");
    QMessageBox box(QMessageBox::Information, QStringLiteral("Uložit jako webovou stránku"), text,
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("WebPageSizeBox"));
    QPushButton* save = box.addButton(QStringLiteral("Uložit…"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Zrušit"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    // Escape or closing the box also ends here, since only `save` goes on.
    if (box.clickedButton() != save)
        return {};
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Uložit jako webovou stránku"), suggestedPath,
                                                QStringLiteral("Webová stránka (*.html)"));
    // Without the empty check a cancelled dialog would return ".html" as a path. "kviz" becomes
    // "kviz.html" and "kviz.txt" becomes "kviz.txt.html", while "kviz.HTM" stays.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
        && !path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        path += QLatin1String(".html");
    return path;
}

} // namespace zelanor::manager
