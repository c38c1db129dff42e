// Every text the program shows has a finished translation in every language:
// the translation tool is run over the sources into scratch copies of the
// language files, and every text it finds without a finished entry in one of
// them is named (a text missing from a file shows in English, or in
// traditional Chinese in the simplified source). Texts the tool cannot see
// (tr() outside a class) count as faults too. Every language keeps the
// source's markers, accelerators and line breaks, and holds no Chinese unless
// it is Chinese; a question stays a question, a count is not put before a
// word whose form depends on it, and no text uses a short form its reader
// cannot expand.

#include "CjkText.h"
#include "TestSupport.h"
#include "TsFile.h"

#include "Config/AppPaths.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/editdoctordialog.h"
#include "Widget/Dialog/newdoctordialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QSignalSpy>

namespace {

struct Scan
{
    QStringList missing; // "context: source"
    QStringList hidden;  // the tool's complaints about texts it cannot place
    int texts = 0;
};

// One run of the translation tool over the sources into scratch copies of
// the given language files; one scan per file.
QList<Scan> scanSources(const QStringList& tsFiles)
{
    QList<Scan> scans;
    for (int i = 0; i < tsFiles.size(); ++i)
        scans << Scan();
    const QString src = QStringLiteral(TQ_SRC_DIR);
    QProcess lupdate;
    lupdate.start(QStringLiteral("lupdate"), QStringList {QStringLiteral("-recursive"), QStringLiteral("-I"), src,
                                                          QStringLiteral("-locations"), QStringLiteral("none"), src,
                                                          QStringLiteral("-ts")}
                                                 + tsFiles);
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        for (Scan& scan : scans)
            scan.hidden << QStringLiteral("lupdate failed: %1").arg(QString::fromLocal8Bit(lupdate.readAllStandardError()));
        return scans;
    }
    QStringList hidden;
    const QStringList complaints = QString::fromLocal8Bit(lupdate.readAllStandardError()).split(QLatin1Char('\n'));
    for (const QString& line : complaints)
        if (line.contains(QLatin1String("cannot be called without context"))
            || line.contains(QLatin1String("unknown namespace/class")))
            hidden << line.trimmed();

    for (int i = 0; i < tsFiles.size(); ++i) {
        Scan& scan = scans[i];
        scan.hidden = hidden;
        QList<tqtest::TsMessage> messages;
        QString error;
        if (!tqtest::readTsFile(tsFiles.at(i), &messages, &error)) {
            scan.hidden << error;
            continue;
        }
        for (const tqtest::TsMessage& m : messages) {
            if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                continue;
            ++scan.texts;
            if (m.type == QLatin1String("unfinished") || m.translation.isEmpty())
                scan.missing << QStringLiteral("%1: %2").arg(m.context, m.source);
        }
    }
    return scans;
}

using tqtest::holdsCjk;

// The %1 .. markers of a text, and the "XX" a page replaces with a number,
// sorted.
QStringList markers(const QString& text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%L?\\d+|XX")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

// "&" accelerators; "&&" is a plain ampersand.
int accelerators(const QString& text)
{
    return QString(text).remove(QStringLiteral("&&")).count(QLatin1Char('&'));
}

// A question of the source stays a question.
bool asks(const QString& text)
{
    return text.contains(QLatin1Char('?')) || text.contains(QChar(0xFF1F)) || text.contains(QChar(0x061F));
}

// A count the page puts in (a marker the source follows with what it counts,
// as "XX天") directly before a word whose form depends on the number ("XX
// days" reads wrong for 1, Arabic has four forms): such a count is written
// as a label ("days: XX") or before a unit symbol. Turkish and Thai nouns
// keep one form after any number; Russian may use an abbreviation with its
// period ("XX дн."), which fits any number. The first such word, or an empty
// string.
QString wordAfterCount(const QString& source, const QString& text, const QString& code)
{
    if (code == QLatin1String("CHT") || code == QLatin1String("TR") || code == QLatin1String("TH"))
        return QString();
    static const QStringList units {"s", "min", "μL", "mL", "g/L", "mg/dL", "Pa"};
    static const QRegularExpression counted(QStringLiteral("(%L?\\d+|XX)\\p{Han}"));
    QRegularExpressionMatchIterator counts = counted.globalMatch(source);
    while (counts.hasNext()) {
        const QRegularExpression after(QRegularExpression::escape(counts.next().captured(1))
                                       + QStringLiteral("[ \\x{00a0}\\x{202f}]+([\\p{L}\\p{M}/]+)(\\.?)"));
        QRegularExpressionMatchIterator it = after.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (units.contains(m.captured(1)))
                continue;
            if (code == QLatin1String("RU") && !m.captured(2).isEmpty())
                continue;
            return m.captured(1);
        }
    }
    return QString();
}

// Short forms a reader of the language cannot expand, as whole words.
QStringList unreadableShortForms(const QString& text, const QString& code)
{
    static const QHash<QString, QStringList> forms {
        {QStringLiteral("EN"), {QStringLiteral("cfg"), QStringLiteral("lim."), QStringLiteral("Reg")}},
        {QStringLiteral("IT"), {QStringLiteral("cfg")}},
    };
    QStringList found;
    for (const QString& form : forms.value(code)) {
        const QRegularExpression word(QStringLiteral("(?<!\\p{L})") + QRegularExpression::escape(form)
                                          + QStringLiteral("(?!\\p{L})"),
                                      QRegularExpression::CaseInsensitiveOption);
        if (word.match(text).hasMatch())
            found << form;
    }
    return found;
}

// What is wrong with one language file, one line per translation:
// unfinished or empty, Chinese outside the Chinese languages, markers,
// accelerators or line breaks that differ from the source, a question made
// a statement, a count before a word that depends on it, and short forms a
// reader cannot expand. A translation keeps each line break of a source
// that has any; a source without one may be broken onto lines to fit a
// caption that cannot wrap. The language is the file's code ("EN", "CHT").
QStringList languageFaults(const QString& tsFile, const QString& code, QString* error)
{
    const bool chinese = code == QLatin1String("CHT");
    QStringList faults;
    QList<tqtest::TsMessage> messages;
    if (!tqtest::readTsFile(tsFile, &messages, error))
        return faults;
    int texts = 0;
    for (const tqtest::TsMessage& m : messages) {
        if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
            continue;
        ++texts;
        const QString& source = m.source;
        const QString& text = m.translation;
        QStringList why;
        if (m.type == QLatin1String("unfinished") || text.isEmpty())
            why << QStringLiteral("unfinished");
        if (!chinese && holdsCjk(text))
            why << QStringLiteral("Chinese text");
        if (markers(source) != markers(text))
            why << QStringLiteral("markers differ");
        if (accelerators(source) != accelerators(text))
            why << QStringLiteral("accelerators differ");
        const int breaks = source.count(QLatin1Char('\n'));
        if (breaks > 0 && text.count(QLatin1Char('\n')) != breaks)
            why << QStringLiteral("line breaks differ");
        if (asks(source) && !text.isEmpty() && !asks(text))
            why << QStringLiteral("not a question");
        const QString counted = wordAfterCount(source, text, code);
        if (!counted.isEmpty())
            why << QStringLiteral("\"%1\" after a count").arg(counted);
        for (const QString& form : unreadableShortForms(text, code))
            why << QStringLiteral("short form \"%1\"").arg(form);
        if (!why.isEmpty())
            faults << QStringLiteral("%1: %2 => %3 (%4)").arg(m.context, source, text, why.join(QStringLiteral(", ")));
    }
    if (texts == 0)
        *error = QStringLiteral("%1 holds no texts").arg(tsFile);
    return faults;
}

QString translationsDir() { return QStringLiteral(TQ_SRC_DIR "/Resource/translations"); }

// The language files but the Chinese source's own, by name.
QStringList translatedFiles()
{
    QStringList files = QDir(translationsDir()).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    files.removeAll(QStringLiteral("CHN.ts"));
    return files;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    // One scan of the sources for every language file; the rows read it.
    void initTestCase()
    {
        // The scratch copies live in the test's own application folder.
        const QString dir = AppPaths::appPath(QStringLiteral("scratch"));
        QVERIFY(QDir().mkpath(dir));
        QStringList copies;
        for (const QString& name : translatedFiles()) {
            const QString copy = QDir(dir).filePath(name);
            QFile::remove(copy);
            QVERIFY(QFile::copy(QDir(translationsDir()).filePath(name), copy));
            copies << copy;
        }
        const QList<Scan> scans = scanSources(copies);
        for (int i = 0; i < copies.size(); ++i)
            m_scans.insert(translatedFiles().at(i), scans.at(i));
    }

    void everyShownTextIsTranslated_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString& name : translatedFiles())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyShownTextIsTranslated()
    {
        QFETCH(QString, file);
        QVERIFY(m_scans.contains(file));
        const Scan scan = m_scans.value(file);
        QVERIFY2(scan.hidden.isEmpty(), qPrintable(QStringLiteral("texts the translation tool cannot place:\n")
                                                   + scan.hidden.join(QLatin1Char('\n'))));
        QVERIFY(scan.texts > 0);
        // One line each: the failure message itself is cut short by Qt Test.
        for (const QString& text : scan.missing)
            qWarning("not in %s: %s", qPrintable(file), qPrintable(text));
        QVERIFY2(scan.missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 text(s) without a finished translation in %2 "
                                           "(scripts/update-translations adds them):\n")
                                .arg(scan.missing.size())
                                .arg(file)
                            + scan.missing.join(QLatin1Char('\n'))));
    }

    // One row per language file but the Chinese source's own: every text
    // translated, no Chinese outside the Chinese languages, and the source's
    // markers, accelerators and line breaks kept.
    void everyLanguageIsComplete_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(translationsDir()).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 13);
        for (const QString& name : files) {
            if (name == QLatin1String("CHN.ts"))
                continue;
            QTest::newRow(qPrintable(name)) << QDir(translationsDir()).filePath(name);
        }
    }
    void everyLanguageIsComplete()
    {
        QFETCH(QString, file);
        QString error;
        const QStringList faults = languageFaults(file, QFileInfo(file).baseName(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QString& fault : faults)
            qWarning("%s: %s", qPrintable(QFileInfo(file).fileName()), qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 translation(s) to mend (scripts/translation-sheet "
                                                             "exports the open ones)")
                                                  .arg(faults.size())));
    }

    // The checker itself, on a small file with one fault of each kind.
    void faultsAreFound()
    {
        const QString ts = AppPaths::appPath(QStringLiteral("scratch/faults.ts"));
        QVERIFY(QDir().mkpath(QFileInfo(ts).absolutePath()));
        QFile f(ts);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const char* messages[][2] = {
            {"确定", "<translation>OK</translation>"},
            {"取消", "<translation type=\"unfinished\"></translation>"},
            {"返回", "<translation>返回</translation>"},
            {"第%1页", "<translation>Page</translation>"},
            {"下限不能小于XX", "<translation>The lower limit cannot be less than 0.</translation>"},
            {"&amp;保存", "<translation>Save</translation>"},
            {"检测卡已过期\n请更换", "<translation>Expired, replace</translation>"},
            {"常温老化", "<translation>Normal-temp\naging</translation>"},
            {"确定需要屏幕校准？", "<translation>Confirm screen calibration.</translation>"},
            {"当前试剂已过期XX天。", "<translation>The reagent expired XX days ago.</translation>"},
            {"读取配置文件失败", "<translation>Fail read cfg</translation>"},
            {"已过期XX天", "<translation>XX дн. назад</translation>"},
            {"等待XX秒", "<translation>Wait XX s</translation>"},
            {"剩余XX天", "<translation>Days left: XX</translation>"},
            {"不能小于XX", "<translation>XX ist zu klein</translation>"},
        };
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS version=\"2.1\"><context><name>X</name>";
        for (const auto& m : messages)
            xml += QByteArray("<message><source>") + m[0] + "</source>" + m[1] + "</message>";
        xml += "</context></TS>\n";
        f.write(xml);
        f.close();
        QString error;
        const QStringList faults = languageFaults(ts, QStringLiteral("EN"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(faults.size(), 10);
        QVERIFY(faults.at(0).contains(QLatin1String("unfinished")));
        QVERIFY(faults.at(1).contains(QLatin1String("Chinese text")));
        QVERIFY(faults.at(2).contains(QLatin1String("markers differ")));
        QVERIFY(faults.at(3).contains(QLatin1String("markers differ")));
        QVERIFY(faults.at(4).contains(QLatin1String("accelerators differ")));
        QVERIFY(faults.at(5).contains(QLatin1String("line breaks differ")));
        QVERIFY(faults.at(6).contains(QLatin1String("not a question")));
        QVERIFY(faults.at(7).contains(QLatin1String("\"days\" after a count")));
        QVERIFY(faults.at(8).contains(QLatin1String("short form \"cfg\"")));
        QVERIFY(faults.at(9).contains(QStringLiteral("\"дн\" after a count")));
        // In traditional Chinese the source's own script is no fault, and a
        // count takes no other form; Russian may count with an abbreviation.
        const QStringList cht = languageFaults(ts, QStringLiteral("CHT"), &error);
        QCOMPARE(cht.size(), 6);
        QVERIFY(cht.last().contains(QLatin1String("not a question")));
        const QStringList ru = languageFaults(ts, QStringLiteral("RU"), &error);
        QCOMPARE(ru.size(), 8);
        QVERIFY(ru.last().contains(QLatin1String("\"days\" after a count")));
    }

    // Wordings a native reader corrected, that no rule above sees, one row
    // each: the translation is no longer the wrong one.
    void correctedWordingsStayCorrected_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("wrong");
        const struct
        {
            const char* file;
            const char* context;
            const char* source;
            const char* wrong;
        } rows[] = {
            // One word on three buttons, two of them alike.
            {"RU", "_4GWidget", "获取ICCID", "Запрос"},
            {"RU", "_4GWidget", "获取状态", "Статус"},
            {"RU", "_4GWidget", "获取信号强度", "Запрос"},
            // The unit after an age of 1 to 4.
            {"RU", "InputPidWidget", "岁", "лет"},
            {"RU", "RNDWidget", "动物类型", "Вид"},
            // A question whose source has no question mark.
            {"EN", "QObject", "确定需要屏幕校准", "Confirm screen calibration."},
            {"IT", "QObject", "确定需要屏幕校准", "Confermare la calibrazione dello schermo."},
        };
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r.file), QString::fromUtf8(r.source))))
                << QString::fromLatin1(r.file) << QString::fromLatin1(r.context) << QString::fromUtf8(r.source)
                << QString::fromUtf8(r.wrong);
    }
    void correctedWordingsStayCorrected()
    {
        QFETCH(QString, file);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, wrong);
        QList<tqtest::TsMessage> messages;
        QString error;
        QVERIFY2(tqtest::readTsFile(QDir(translationsDir()).filePath(file + QStringLiteral(".ts")), &messages, &error),
                 qPrintable(error));
        int found = 0;
        for (const tqtest::TsMessage& m : messages) {
            if (m.context != context || m.source != source)
                continue;
            ++found;
            QVERIFY2(m.translation != wrong, qPrintable(m.translation));
        }
        QCOMPARE(found, 1);
    }

    // The doctor dialogs as the compiled languages show them: English in
    // English, Chinese in Chinese, and in every other language its own
    // texts: no text left blank, no Chinese outside Chinese, no English in
    // traditional Chinese, and not simply the English or the Chinese set
    // (single words such as German "Name" may be the same). An unchanged
    // doctor is still recognised as unchanged (the kind box's text is
    // compared with the kind's text in the general context).
    void doctorDialogsInTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        // Title of the new dialog, name, kind, the two kinds, the name
        // warning; for the other languages the English and then the Chinese.
        QTest::addColumn<QStringList>("texts");
        const QStringList english {"Add", "Name", "Type", "Laboratory doctor", "Attending doctor",
                                   "Please enter the doctor name"};
        const QStringList chinese {QString::fromUtf8("新增"), QString::fromUtf8("医师名称"),
                                   QString::fromUtf8("医师类型"), QString::fromUtf8("检验医师"),
                                   QString::fromUtf8("主治医师"), QString::fromUtf8("请输入医师名称")};
        QTest::newRow("EN") << int(EN) << english;
        QTest::newRow("CHN") << int(CHN) << chinese;
        for (const char* code : {"DE", "ES", "FRCA", "FRFR", "IT", "TR", "TH", "RU", "PTBR", "CHT", "AR"})
            QTest::newRow(code) << int(lanStringToType(QLatin1String(code))) << (english + chinese);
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
        EditDoctorDialog edit(&window);
        const DoctorDialogForm& e = edit.form();
        const QStringList shown {a.title->text(),     a.nameCaption->text(), a.kindCaption->text(),
                                 a.kind->itemText(0), a.kind->itemText(1),   e.warning->text()};
        if (texts.size() == 6) {
            QCOMPARE(shown, texts);
        } else {
            const QStringList english = texts.mid(0, 6);
            const QStringList source = texts.mid(6);
            for (int i = 0; i < shown.size(); ++i) {
                QVERIFY2(!shown.at(i).isEmpty(), qPrintable(english.at(i)));
                if (language == CHT)
                    QVERIFY2(shown.at(i) != english.at(i), qPrintable(shown.at(i)));
                else
                    QVERIFY2(!holdsCjk(shown.at(i)), qPrintable(shown.at(i)));
            }
            QVERIFY(shown != english);
            QVERIFY(shown != source);
        }
        QCOMPARE(e.nameCaption->text(), a.nameCaption->text());
        QCOMPARE(e.kind->itemText(1), a.kind->itemText(1));
        for (const char* kind : {"laboratory", "attending"}) {
            QSignalSpy spy(&edit, &EditDoctorDialog::sigDoctorInformation);
            edit.show();
            edit.slotDoctorInformation({QStringLiteral("Dr. Wu"), QLatin1String(kind)});
            QTest::mouseClick(e.ok, Qt::LeftButton);
            QVERIFY(!edit.isVisible());
            QVERIFY2(spy.isEmpty(), kind);
        }
    }

private:
    QHash<QString, Scan> m_scans;
};

TQ_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
