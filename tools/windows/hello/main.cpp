// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

// Shows Czech text in the fonts and style the quiz uses, reports the platform
// and style on standard output, and ends by itself after the given number of
// milliseconds (the first argument) with status 0.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));

    QWidget window;
    window.setWindowTitle(QStringLiteral("zelanor – zkouška"));
    auto* layout = new QVBoxLayout(&window);
    const struct {
        const char* family;
        int points;
    } fonts[] = {{"Times New Roman", 20}, {"Arial", 14}, {"MS Sans Serif", 10}};
    for (const auto& font : fonts) {
        auto* label = new QLabel(QStringLiteral("%1: Příliš žluťoučký kůň úpěl ďábelské ódy. Čičorka pestrá, Úročník lékařský")
                                     .arg(QLatin1StringView(font.family)));
        label->setFont(QFont(QLatin1StringView(font.family), font.points));
        layout->addWidget(label);
    }
    auto* names = new QComboBox;
    names->addItems({QStringLiteral("Jetel luční"), QStringLiteral("Štírovník růžkatý"), QStringLiteral("Vičenec ligrus")});
    layout->addWidget(names);
    layout->addWidget(new QPushButton(QStringLiteral("Konec")));
    window.show();

    std::printf("platform %s, style %s\n", qPrintable(QApplication::platformName()),
                qPrintable(QApplication::style()->name()));
    std::fflush(stdout);
    const int milliseconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (milliseconds > 0)
        QTimer::singleShot(milliseconds, &application, &QApplication::quit);
    return QApplication::exec();
}
