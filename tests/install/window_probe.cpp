// A Qt plugin the install tests load into the installed program (QT_QPA_GENERIC_PLUGINS): it
// names on stderr every window the program shows, with its text, and ends the program once the
// sign-in window shows, so that a script can tell how far a start got without a display.

#include <QApplication>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class WindowProbe : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            const QString text = watched->property("text").toString();
            std::fprintf(stderr, "window shown: %s \"%s\" %s\n", qPrintable(watched->objectName()),
                         qPrintable(static_cast<QWidget*>(watched)->windowTitle()), qPrintable(text));
            if (watched->objectName() == QStringLiteral("LoginWindow"))
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

} // namespace

class WindowProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_probe.json")
public:
    QObject* create(const QString&, const QString&) override
    {
        // No parent: the application deletes the objects its plugins made.
        auto* probe = new WindowProbe;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "window_probe.moc"
