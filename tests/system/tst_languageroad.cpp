// A whole coagulation test in each UI language, through the real window and
// pages against the simulated boards and camera: every text the operator
// sees on the way, from the inserted card to the result and back, is in the
// language. Outside Chinese no text holds Chinese; no text is the English of
// a source the language translates otherwise. Arabic runs right to left.
// One CTest entry per language: the language is set before the window is.

#include "CjkText.h"
#include "TestRoad.h"
#include "TsFile.h"

#include "Global/testvarsingleton.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/basewidget.h"
#include "Widget/tq310.h"
#include "textfit.h"

#include <QHash>
#include <QLabel>
#include <QSet>
#include <QTimer>

using tqtest::TestRoad;

namespace {

// "context\nsource" to the finished translation of one language file.
QHash<QString, QString> translations(const QString& code)
{
    QHash<QString, QString> out;
    QList<tqtest::TsMessage> messages;
    QString error;
    if (!tqtest::readTsFile(QStringLiteral(TQ_SRC_DIR "/Resource/translations/%1.ts").arg(code), &messages, &error))
        return out;
    for (const tqtest::TsMessage& m : messages)
        if (m.type.isEmpty())
            out.insert(m.context + QLatin1Char('\n') + m.source, m.translation);
    return out;
}

// The English texts that must not show in a language: those of sources the
// language translates otherwise, unless the language uses the same text
// somewhere (a word such as "OK" or "Test").
QSet<QString> foreignEnglish(const QString& code)
{
    const QHash<QString, QString> en = translations(QStringLiteral("EN"));
    const QHash<QString, QString> own = translations(code);
    QSet<QString> ownTexts;
    for (const QString& t : own)
        ownTexts.insert(t);
    QSet<QString> foreign;
    for (auto it = en.cbegin(); it != en.cend(); ++it)
        if (own.value(it.key()) != it.value() && !ownTexts.contains(it.value()))
            foreign.insert(it.value());
    return foreign;
}

} // namespace

class TstLanguageRoad : public QObject
{
    Q_OBJECT

private slots:
    void coagulationTest_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"EN", "DE", "ES", "FRCA", "FRFR", "IT", "TR", "TH", "RU", "PTBR", "CHT", "AR"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void coagulationTest()
    {
        QFETCH(QString, code);
        QVERIFY2(qgetenv("LD_PRELOAD").contains("camsim"), "the simulated camera must be preloaded");
        const LanguageType language = lanStringToType(code);
        QVERIFY(language != NONE_LAN);
        MultiLanguage::getInstance()->switchLanguage(language);
        const QSet<QString> english = code == QLatin1String("EN") ? QSet<QString>() : foreignEnglish(code);
        QVERIFY(code == QLatin1String("EN") || english.size() > 100);

        TestRoad road;
        QVERIFY2(road.start(), qPrintable(road.error()));
        QCOMPARE(road.window()->layoutDirection(), code == QLatin1String("AR") ? Qt::RightToLeft : Qt::LeftToRight);

        // What the window shows, read every 25 ms all the way.
        QSet<QString> seen;
        QSet<int> pages;
        const auto look = [&] {
            pages.insert(road.page());
            for (const QString& text : shots::visibleTexts(road.window()))
                seen.insert(text);
        };
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, look);
        watch.start(25);

        road.sim()->command(QStringLiteral("clots 20 13 13 20"));
        road.sim()->command(QStringLiteral("card APTT-PT"));
        QVERIFY(road.waitPage(BaseWidget::InputPidPage, 30000));
        look();
        QVERIFY(road.enterSample());
        QVERIFY(road.waitPage(BaseWidget::AddSamplePage, 20000));
        look();
        QVERIFY(road.startTest());
        QVERIFY(road.waitPage(BaseWidget::TestingPage, 5000));
        look();
        QVERIFY(road.waitPage(BaseWidget::TestResultPage, 240000));
        auto* table = road.pageWidget(BaseWidget::TestResultPage)->findChild<TableFrame*>(QStringLiteral("table_result"));
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(table->getTableCell(0, 0) && table->getTableCell(0, 0)->text() == QLatin1String("aPTT"),
                                 10000);
        look();
        road.sim()->command(QStringLiteral("pull"));
        auto* finish = road.pageWidget(BaseWidget::TestResultPage)->findChild<QAbstractButton*>(QStringLiteral("pushButton_Finish"));
        QVERIFY(finish);
        QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus.load(), 0, 10000);
        finish->click();
        QVERIFY(road.waitPage(BaseWidget::InsertCardPage, 5000));
        look();
        watch.stop();
        for (int page : {int(BaseWidget::InsertCardPage), int(BaseWidget::InputPidPage), int(BaseWidget::AddSamplePage),
                         int(BaseWidget::TestingPage), int(BaseWidget::TestResultPage)})
            QVERIFY2(pages.contains(page), qPrintable(QString::number(page)));

        QStringList wrong;
        const bool chinese = code == QLatin1String("CHT");
        for (const QString& text : seen) {
            if (!chinese && tqtest::holdsCjk(text))
                wrong << QStringLiteral("Chinese: ") + text;
            else if (english.contains(text))
                wrong << QStringLiteral("English: ") + text;
        }
        wrong.sort();
        for (const QString& w : wrong)
            qWarning("%s: %s", qPrintable(code), qPrintable(w));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 text(s) on the road are not in %2").arg(wrong.size()).arg(code)));
    }
};

TQ_TEST_MAIN(TstLanguageRoad)
#include "tst_languageroad.moc"
