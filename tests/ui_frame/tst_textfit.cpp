// Every text of every registered screenshot fits its widget, in every UI
// language: each label and button is measured with its own font in the room
// its style leaves, wrapping where the widget wraps. One CTest entry per
// language runs one row. Combo boxes are measured item by item. Outside the
// two Chinese languages no text of a shot may be Chinese but the texts the
// Parts leave so (listed below). Each text is drawn in its widget's own font:
// the letters of the language's script and Latin, the digits and the "…" of
// elided texts. In Arabic a text that mixes Arabic with Latin or digits reads
// right to left, unless it is set left to right on purpose. TQ_FIT_QM names
// a compiled language file to try in place of the built-in one of the row's
// language.

#include "TestSupport.h"

#include "Util/Language/multilanguage.h"
#include "shotregistry.h"
#include "textfit.h"
#include "WidgetShot.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

// Texts the Parts leave in Chinese in every language. Pages whose own texts
// are not translated, by class (the production and check pages, whose tab
// titles, status lines and check buttons are fixed texts, and the clinic
// form); the messages those pages show in the shared message boxes; and the
// Chinese keyboards, whose keys and candidates are Chinese by nature. Every
// other widget of every shot, these pages' translated buttons included, is
// checked.
const char* const kChinesePages[] = {
    "HospitalInformationWidget", "AgingWidget", "DebugWidget", "ParamCaliWidget", "ParamCheckWidget",
    "QrcodeChkWidget", "BloodTypeSimulationWidget", "_4GWidget", "Tessel::ChnKeyboard", "Tessel::ZhuyinKeyboard",
};
// The R&D page's labels its Part marks as not translated.
const char* const kChineseWidgets[][2] = {{"RNDWidget", "label_calc"}};
const char* const kChineseMessages[] = {
    "MAC地址无效", "修改Pardo序列号成功", "序列号6 7位不是大写字母", "摄像头已关闭，无法检验", "屏幕颜色是否正常",
    "屏幕触摸检验成功",
};

bool chineseByDesign(const QWidget* w, const QString& text)
{
    for (const char* message : kChineseMessages)
        if (text == QString::fromUtf8(message))
            return true;
    // A key's caption is a fixed literal of its keyboard (full-width symbols
    // count as Chinese to the check).
    const bool key = w->objectName().startsWith(QLatin1String("letterButton_"));
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QLatin1String page(p->metaObject()->className());
        if (key && (page.endsWith(QLatin1String("KeyBoard")) || page.endsWith(QLatin1String("Keyboard"))))
            return true;
        for (const char* name : kChinesePages)
            if (page == QLatin1String(name))
                return true;
        for (const auto& pair : kChineseWidgets)
            if (page == QLatin1String(pair[0]) && w->objectName() == QLatin1String(pair[1]))
                return true;
    }
    return false;
}

// The language names of the language lists are written in their own
// languages and scripts, whatever the UI language.
QStringList withoutLanguageNames(QStringList texts)
{
    QStringList names;
    for (int i = 0; i <= AR; ++i)
        names << languageTypeToName(lanTypeToString(i));
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [&](const QString& t) {
                                   for (const QString& n : names)
                                       if (t.contains(QStringLiteral(": \"%1\"").arg(n)))
                                           return true;
                                   return false;
                               }),
                texts.end());
    return texts;
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    // The measure itself, on widgets whose room is known.
    void measure()
    {
        QWidget root;
        root.resize(400, 300);
        auto* fits = new QLabel(QStringLiteral("OK"), &root);
        fits->setGeometry(0, 0, 200, 40);
        auto* cut = new QLabel(QStringLiteral("A caption far too long for its label"), &root);
        cut->setObjectName(QStringLiteral("cut"));
        cut->setGeometry(0, 50, 60, 40);
        auto* wraps = new QLabel(QStringLiteral("A caption that wraps onto lines"), &root);
        wraps->setWordWrap(true);
        wraps->setGeometry(0, 100, 120, 120);
        auto* tooLow = new QLabel(QStringLiteral("A caption that wraps but not in this room"), &root);
        tooLow->setObjectName(QStringLiteral("tooLow"));
        tooLow->setWordWrap(true);
        tooLow->setGeometry(200, 0, 60, 20);
        auto* button = new QPushButton(QStringLiteral("Save the settings now"), &root);
        button->setObjectName(QStringLiteral("narrow"));
        button->setGeometry(200, 100, 50, 40);
        auto* hidden = new QLabel(QStringLiteral("A hidden caption far too long"), &root);
        hidden->setGeometry(0, 250, 20, 20);
        hidden->hide();
        root.show();
        tqtest::settleWidget(&root);

        const QStringList problems = shots::textFitProblems(&root);
        QCOMPARE(problems.size(), 3);
        QVERIFY(problems.at(0).contains(QLatin1String("\"cut\"")));
        QVERIFY(problems.at(1).contains(QLatin1String("\"tooLow\"")));
        QVERIFY(problems.at(2).contains(QLatin1String("\"narrow\"")));
    }

    void everyShotFits_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"CHN", "EN", "DE", "ES", "FRCA", "FRFR", "IT", "TR", "TH", "RU", "PTBR", "CHT", "AR"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void everyShotFits()
    {
        QFETCH(QString, code);
        const LanguageType language = lanStringToType(code);
        QVERIFY(language != NONE_LAN);
        MultiLanguage::getInstance()->switchLanguage(language);
        // A translator tries a language file before it is built in.
        const QString trial = qEnvironmentVariable("TQ_FIT_QM");
        if (!trial.isEmpty()) {
            QVERIFY2(QFile::exists(trial), qPrintable(trial));
            MultiLanguage::getInstance()->installLanguage(trial);
        }

        const bool chinese = code == QLatin1String("CHN") || code == QLatin1String("CHT");
        const QChar::Script script = chinese           ? QChar::Script_Han
            : code == QLatin1String("RU") ? QChar::Script_Cyrillic
            : code == QLatin1String("TH") ? QChar::Script_Thai
            : code == QLatin1String("AR") ? QChar::Script_Arabic
                                          : QChar::Script_Latin;
        QStringList problems;
        QStringList untranslated;
        QStringList fallback;
        QStringList mixed;
        QList<shots::Shot> list = shots::registry();
        QVERIFY(!list.isEmpty());
        std::sort(list.begin(), list.end(), [](const shots::Shot& a, const shots::Shot& b) { return a.name < b.name; });
        for (const shots::Shot& shot : list) {
            QWidget host;
            host.resize(800, 1280);
            QWidget* widget = shot.make(&host);
            QVERIFY2(widget, qPrintable(shot.name));
            host.show();
            tqtest::settleWidget(widget);
            for (const QString& problem : shots::textFitProblems(widget))
                problems << shot.name + QStringLiteral(": ") + problem;
            for (const QString& text : withoutLanguageNames(shots::fallbackTexts(widget, script)))
                fallback << shot.name + QStringLiteral(": ") + text;
            if (script == QChar::Script_Arabic)
                for (const QString& text : shots::mixedDirectionTexts(widget))
                    mixed << shot.name + QStringLiteral(": ") + text;
            if (!chinese)
                for (const QString& text : withoutLanguageNames(shots::chineseTexts(widget, chineseByDesign)))
                    untranslated << shot.name + QStringLiteral(": ") + text;
            if (widget->window() != &host)
                delete widget->window();
        }
        for (const QString& problem : problems)
            qWarning("does not fit in %s: %s", qPrintable(code), qPrintable(problem));
        for (const QString& text : untranslated)
            qWarning("Chinese in %s: %s", qPrintable(code), qPrintable(text));
        for (const QString& text : fallback)
            qWarning("not in its own font in %s: %s", qPrintable(code), qPrintable(text));
        for (const QString& text : mixed)
            qWarning("read left to right in %s: %s", qPrintable(code), qPrintable(text));
        QVERIFY2(fallback.isEmpty(), qPrintable(QStringLiteral("%1 text(s) drawn in a fallback font in %2")
                                                    .arg(fallback.size())
                                                    .arg(code)));
        QVERIFY2(mixed.isEmpty(), qPrintable(QStringLiteral("%1 mixed text(s) read left to right in %2")
                                                 .arg(mixed.size())
                                                 .arg(code)));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 text(s) do not fit their widgets in %2")
                                                    .arg(problems.size())
                                                    .arg(code)));
        QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("%1 text(s) show Chinese in %2")
                                                        .arg(untranslated.size())
                                                        .arg(code)));
    }
};

TQ_TEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
