// Renders every registered dialog and widget to a PNG on the offscreen
// platform.
//
//   tq_screenshots <folder> [--lang CODE] [name ...]
//
// CODE is a UI language code (default EN); AR renders right-to-left. With
// names, only those shots are written. Run it in a throw-away TQ310_ROOT.

#include "shotregistry.h"

#include "Resource/Resources.h"
#include "Util/Language/multilanguage.h"
#include "WidgetShot.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    initTQResources();

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: tq_screenshots <folder> [--lang CODE] [name ...]\n");
        return 2;
    }
    const QString folder = args.takeFirst();
    QString lang = QStringLiteral("EN");
    const int at = args.indexOf(QStringLiteral("--lang"));
    if (at >= 0 && at + 1 < args.size()) {
        lang = args.at(at + 1);
        // The code goes before the flag, so at still points to the flag. What is left in args is
        // the list of shot names.
        args.removeAt(at + 1);
        args.removeAt(at);
    }
    const LanguageType type = lanStringToType(lang);
    if (type == NONE_LAN) {
        std::fprintf(stderr, "unknown language %s\n", qPrintable(lang));
        return 2;
    }
    MultiLanguage::getInstance()->switchLanguage(type);

    QList<shots::Shot> list = shots::registry();
    // Sorting makes the order of the output independent of the order of registration.
    std::sort(list.begin(), list.end(), [](const shots::Shot& a, const shots::Shot& b) { return a.name < b.name; });
    int failed = 0;
    int written = 0;
    for (const shots::Shot& shot : list) {
        if (!args.isEmpty() && !args.contains(shot.name))
            continue;
        // Each shot gets a fresh host on the stack, which takes its remaining child widgets with
        // it at the end of the round.
        QWidget host;
        host.setObjectName(QStringLiteral("ScreenshotHost"));
        host.resize(800, 1280);
        // Selecting by object name keeps the white background to the host; a bare rule would pass
        // down to the widget being drawn.
        host.setStyleSheet(QStringLiteral("QWidget#ScreenshotHost{background:#FFFFFF;}"));
        host.setAttribute(Qt::WA_StyledBackground, true);
        QWidget* widget = shot.make(&host);
        if (!widget) {
            // A failed shot is counted and the run goes on; one failure is enough for exit code 1.
            ++failed;
            std::fprintf(stderr, "%s: no widget\n", qPrintable(shot.name));
            continue;
        }
        host.show();
        const QString path = QDir(folder).filePath(shot.name + QStringLiteral(".png"));
        if (tqtest::saveWidgetPng(widget, path)) {
            ++written;
            std::printf("%s\n", qPrintable(path));
        } else {
            ++failed;
            std::fprintf(stderr, "%s: could not write %s\n", qPrintable(shot.name), qPrintable(path));
        }
        // A dialog is a window of its own even with the host as parent, and is deleted here. For a
        // plain child, window() is the host itself, which lives on the stack and must not be
        // deleted.
        if (widget->window() != &host)
            delete widget->window();
    }
    std::printf("%d pictures in %s\n", written, qPrintable(QDir(folder).absolutePath()));
    return failed == 0 ? 0 : 1;
}
