// The application fonts: one family per script from the resources, the
// table from UI language to font, and a file that cannot be registered.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Util/Font/AppFont.h"
#include "Util/Language/multilanguage.h"
#include "log/Log.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontInfo>

class TestAppFont : public QObject
{
    Q_OBJECT

private slots:
    void familiesComeFromTheResources();
    void languageSelectsFont_data();
    void languageSelectsFont();
    void unreadableFileGivesDefaultFontAndMessage();
    void languageSwitchSetsApplicationFont();
};

void TestAppFont::familiesComeFromTheResources()
{
    AppFont* fonts = AppFont::getInstance();
    QCOMPARE(fonts->cnFont().family(), QStringLiteral("Noto Sans CJK SC"));
    QCOMPARE(fonts->chtFont().family(), QStringLiteral("Noto Sans CJK TC"));
    QCOMPARE(fonts->enFont().family(), QStringLiteral("Roboto"));
    QCOMPARE(fonts->thFont().family(), QStringLiteral("Noto Sans Thai"));
    QCOMPARE(fonts->ruFont().family(), fonts->thFont().family());
    QCOMPARE(fonts->arFont().family(), QStringLiteral("DejaVu Sans"));
    // Only family is set: size and weight stay those of a new font.
    QCOMPARE(fonts->enFont().pointSizeF(), QFont().pointSizeF());
    QCOMPARE(fonts->enFont().weight(), QFont().weight());
    // The family really resolves to the registered face.
    QCOMPARE(QFontInfo(fonts->cnFont()).family(), QStringLiteral("Noto Sans CJK SC"));
}

void TestAppFont::languageSelectsFont_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("family");
    const QString latin = QStringLiteral("Roboto");
    QTest::newRow("CHN") << 0 << QStringLiteral("Noto Sans CJK SC");
    QTest::newRow("CHT") << 11 << QStringLiteral("Noto Sans CJK TC");
    QTest::newRow("TH") << 8 << QStringLiteral("Noto Sans Thai");
    QTest::newRow("RU") << 9 << QStringLiteral("Noto Sans Thai");
    QTest::newRow("AR") << 12 << QStringLiteral("DejaVu Sans");
    const int others[] = {1, 2, 3, 4, 5, 6, 7, 10};
    for (int code : others)
        QTest::newRow(qPrintable(QStringLiteral("latin %1").arg(code))) << code << latin;
    QTest::newRow("none yet") << -1 << latin;
}

void TestAppFont::languageSelectsFont()
{
    QFETCH(int, code);
    QFETCH(QString, family);
    QCOMPARE(AppFont::getInstance()->fontForLanguage(code).family(), family);
}

void TestAppFont::unreadableFileGivesDefaultFontAndMessage()
{
    spdlog_init();
    const QFont font = AppFont::getInstance()->getFont(QStringLiteral(":/font/missing.ttf"));
    spdlog_deinit();
    QCOMPARE(font.family(), QFont().family());
    // The other fonts are still there.
    QCOMPARE(AppFont::getInstance()->enFont().family(), QStringLiteral("Roboto"));

    QString logged;
    QDirIterator it(AppPaths::logRoot(), {QStringLiteral("main*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        logged += QString::fromUtf8(tqtest::readFile(it.next()));
    QVERIFY2(logged.contains(QStringLiteral("Can not open font :/font/missing.ttf")), qPrintable(logged));
}

void TestAppFont::languageSwitchSetsApplicationFont()
{
    MultiLanguage* lang = MultiLanguage::getInstance();
    const struct { int code; const char* family; } cases[] = {
        {8, "Noto Sans Thai"}, {9, "Noto Sans Thai"}, {0, "Noto Sans CJK SC"}, {11, "Noto Sans CJK TC"},
        {12, "DejaVu Sans"}, {2, "Roboto"}, {10, "Roboto"},
    };
    for (const auto& c : cases) {
        lang->switchLanguage(c.code);
        QCOMPARE(QApplication::font().family(), QString::fromLatin1(c.family));
    }
    // The accessors do not follow the language.
    lang->switchLanguage(0);
    QCOMPARE(AppFont::getInstance()->enFont().family(), QStringLiteral("Roboto"));
    lang->switchLanguage(1);
}

TQ_TEST_MAIN(TestAppFont)
#include "tst_appfont.moc"
