// Every text the program shows has a finished English translation: the
// translation tool is run over the sources into a scratch copy of EN.ts, and
// every text it finds without a finished entry is named. Texts the tool
// cannot see (tr() outside a class) count as faults too.

#include "TestSupport.h"

#include "Config/AppPaths.h"

#include <QProcess>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

struct Scan
{
    QStringList missing; // "context: source"
    QStringList hidden;  // the tool's complaints about texts it cannot place
    int texts = 0;
};

Scan scanSources(const QString& tsFile)
{
    Scan scan;
    const QString src = QStringLiteral(TQ_SRC_DIR);
    QProcess lupdate;
    lupdate.start(QStringLiteral("lupdate"), {QStringLiteral("-recursive"), QStringLiteral("-I"), src,
                                              QStringLiteral("-locations"), QStringLiteral("none"), src,
                                              QStringLiteral("-ts"), tsFile});
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        scan.hidden << QStringLiteral("lupdate failed: %1").arg(QString::fromLocal8Bit(lupdate.readAllStandardError()));
        return scan;
    }
    const QStringList complaints = QString::fromLocal8Bit(lupdate.readAllStandardError()).split(QLatin1Char('\n'));
    for (const QString& line : complaints)
        if (line.contains(QLatin1String("cannot be called without context"))
            || line.contains(QLatin1String("unknown namespace/class")))
            scan.hidden << line.trimmed();

    QFile f(tsFile);
    if (!f.open(QIODevice::ReadOnly)) {
        scan.hidden << QStringLiteral("no %1").arg(tsFile);
        return scan;
    }
    QXmlStreamReader xml(&f);
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                continue;
            ++scan.texts;
            if (type == QLatin1String("unfinished") || text.isEmpty())
                scan.missing << QStringLiteral("%1: %2").arg(context, source);
        }
    }
    if (xml.hasError())
        scan.hidden << QStringLiteral("%1: %2").arg(tsFile, xml.errorString());
    return scan;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyShownTextHasEnglish()
    {
        // The scratch copy lives in the test's own application folder.
        const QString ts = AppPaths::appPath(QStringLiteral("scratch/EN.ts"));
        QVERIFY(QDir().mkpath(QFileInfo(ts).absolutePath()));
        QFile::remove(ts);
        QVERIFY(QFile::copy(QStringLiteral(TQ_SRC_DIR "/Resource/translations/EN.ts"), ts));
        const Scan scan = scanSources(ts);
        QVERIFY2(scan.hidden.isEmpty(), qPrintable(QStringLiteral("texts the translation tool cannot place:\n")
                                                   + scan.hidden.join(QLatin1Char('\n'))));
        QVERIFY(scan.texts > 0);
        // One line each: the failure message itself is cut short by Qt Test.
        for (const QString& text : scan.missing)
            qWarning("no English: %s", qPrintable(text));
        QVERIFY2(scan.missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 text(s) without a finished English translation in EN.ts "
                                           "(scripts/update-translations adds them):\n")
                                .arg(scan.missing.size())
                            + scan.missing.join(QLatin1Char('\n'))));
    }
};

TQ_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
