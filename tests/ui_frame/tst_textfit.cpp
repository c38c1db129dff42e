// Every text of every registered screenshot fits its widget, in every UI
// language: each label and button is measured with its own font in the room
// its style leaves, wrapping where the widget wraps. One CTest entry per
// language runs one row. Outside the two Chinese languages no text of a
// shot may be Chinese, but where a page is Chinese by design. TQ_FIT_QM names a compiled language file to try in
// place of the built-in one of the row's language.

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

// Shots that show Chinese in every language by design: the production and
// R&D tools, the clinic form, and the keyboards, whose captions are the
// keys' own (the Chinese input methods show Chinese candidates).
bool chineseByDesign(const QString& shot)
{
    for (const char* prefix : {"production_", "aging_", "debug_", "touch_test", "colour_check", "hospital_info",
                               "keyboard_"})
        if (shot.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// The language names of the language lists are written in their own
// languages, the two Chinese ones in Chinese.
QStringList withoutLanguageNames(QStringList texts)
{
    const QStringList names {languageTypeToName(QStringLiteral("CHN")), languageTypeToName(QStringLiteral("CHT"))};
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [&](const QString& t) {
                                   for (const QString& n : names)
                                       if (t.endsWith(QStringLiteral(": \"%1\"").arg(n)))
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
        QStringList problems;
        QStringList untranslated;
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
            if (!chinese && !chineseByDesign(shot.name))
                for (const QString& text : withoutLanguageNames(shots::chineseTexts(widget)))
                    untranslated << shot.name + QStringLiteral(": ") + text;
            if (widget->window() != &host)
                delete widget->window();
        }
        for (const QString& problem : problems)
            qWarning("does not fit in %s: %s", qPrintable(code), qPrintable(problem));
        for (const QString& text : untranslated)
            qWarning("Chinese in %s: %s", qPrintable(code), qPrintable(text));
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
