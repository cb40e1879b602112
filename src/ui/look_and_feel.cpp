#include "ui/look_and_feel.h"

#include "ui/accessible_combo.h"
#include "ui/accessible_line_edit.h"
#include "ui/password_box.h"
#include "ui/qt_texts.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace ui {

void setUpLookAndFeel(QApplication& application)
{
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(translator);
    // Asked first, so it answers only what the translation above lacks.
    application.installTranslator(new MissingQtTexts(&application));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    announceCombosByCaption();
    readLineEditsWhole();
    keepPasswordsOffTheBus();

    // Every window without an icon of its own shows the program's; the desktop file name lets
    // a Wayland desktop match the windows to the installed entry.
    QIcon icon;
    for (int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/yanhe-sales-%1.png").arg(size), QSize(size, size));
    application.setWindowIcon(icon);
    application.setDesktopFileName(QStringLiteral("yanhe-sales"));
}

} // namespace ui
