// Every text the program shows has a finished English translation: the
// translation tool is run over the sources into a scratch copy of EN.ts, and
// every text it finds without a finished entry is named. Texts the tool
// cannot see (tr() outside a class) count as faults too. No language but
// Chinese ships Chinese text: a copied-in source would show even in English.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/editdoctordialog.h"
#include "Widget/Dialog/newdoctordialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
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

// Han, kana, hangul, their punctuation and full-width forms.
bool holdsCjk(const QString& text)
{
    for (const uint c : text.toUcs4()) {
        if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
            || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF))
            return true;
    }
    return false;
}

// "context: source => translation" of every translation in the file that the
// release tool compiles in (finished ones, and unfinished ones with a text)
// and that holds CJK text.
QStringList cjkTranslations(const QString& tsFile, QString* error)
{
    QStringList found;
    QFile f(tsFile);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(tsFile);
        return found;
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
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                continue;
            if (holdsCjk(text))
                found << QStringLiteral("%1: %2 => %3").arg(context, source, text);
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("%1: %2").arg(tsFile, xml.errorString());
    return found;
}

QString translationsDir() { return QStringLiteral(TQ_SRC_DIR "/Resource/translations"); }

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

    // One row per language file but the two Chinese ones.
    void noChineseOutsideChinese_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(translationsDir()).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
        QVERIFY(files.contains(QStringLiteral("EN.ts")));
        for (const QString& name : files) {
            if (name == QLatin1String("CHN.ts") || name == QLatin1String("CHT.ts"))
                continue;
            QTest::newRow(qPrintable(name)) << QDir(translationsDir()).filePath(name);
        }
    }
    void noChineseOutsideChinese()
    {
        QFETCH(QString, file);
        QString error;
        const QStringList found = cjkTranslations(file, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QString& text : found)
            qWarning("Chinese in %s: %s", qPrintable(QFileInfo(file).fileName()), qPrintable(text));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 translation(s) hold Chinese text; an untranslated "
                                                            "text is left unfinished and empty, so English shows")
                                                 .arg(found.size())));
    }

    // The doctor dialogs as the compiled languages show them: English in
    // English and, until translated, in German; Chinese in Chinese. An
    // unchanged doctor is still recognised as unchanged (the kind box's text
    // is compared with the kind's text in the general context).
    void doctorDialogsInTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        // Title of the new dialog, name, kind, the two kinds, the name warning.
        QTest::addColumn<QStringList>("texts");
        const QStringList english {"Add", "Name", "Type", "Laboratory doctor", "Attending doctor",
                                   "Please enter the doctor name"};
        QTest::newRow("EN") << int(EN) << english;
        QTest::newRow("DE, not yet translated") << int(DE) << english;
        QTest::newRow("CHN") << int(CHN)
                             << QStringList {QString::fromUtf8("新增"), QString::fromUtf8("医师名称"),
                                             QString::fromUtf8("医师类型"), QString::fromUtf8("检验医师"),
                                             QString::fromUtf8("主治医师"), QString::fromUtf8("请输入医师名称")};
    }
    void doctorDialogsInTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        const auto chinese = qScopeGuard([] { MultiLanguage::getInstance()->switchLanguage(CHN); });
        MultiLanguage::getInstance()->switchLanguage(language);
        QWidget window; // the main window the dialogs open over
        window.resize(800, 1280);
        window.show();

        NewDoctorDialog add(&window);
        const DoctorDialogForm& a = add.form();
        QCOMPARE(a.title->text(), texts.at(0));
        QCOMPARE(a.nameCaption->text(), texts.at(1));
        QCOMPARE(a.kindCaption->text(), texts.at(2));
        QCOMPARE(a.kind->itemText(0), texts.at(3));
        QCOMPARE(a.kind->itemText(1), texts.at(4));

        EditDoctorDialog edit(&window);
        const DoctorDialogForm& e = edit.form();
        QCOMPARE(e.nameCaption->text(), texts.at(1));
        QCOMPARE(e.kind->itemText(1), texts.at(4));
        QCOMPARE(e.warning->text(), texts.at(5));
        for (const char* kind : {"laboratory", "attending"}) {
            QSignalSpy spy(&edit, &EditDoctorDialog::sigDoctorInformation);
            edit.show();
            edit.slotDoctorInformation({QStringLiteral("Dr. Wu"), QLatin1String(kind)});
            QTest::mouseClick(e.ok, Qt::LeftButton);
            QVERIFY(!edit.isVisible());
            QVERIFY2(spy.isEmpty(), kind);
        }
    }
};

TQ_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
