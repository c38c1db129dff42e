// The application fonts: one family per script from the resources, the
// table from UI language to font, the scripts each font's own file covers,
// and a file that cannot be registered.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Util/Font/AppFont.h"
#include "Util/Language/multilanguage.h"
#include "log/Log.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontInfo>
#include <QRawFont>

class TestAppFont : public QObject
{
    Q_OBJECT

private slots:
    void familiesComeFromTheResources();
    void languageSelectsFont_data();
    void languageSelectsFont();
    void eachLanguageIsDrawnInItsOwnFont_data();
    void eachLanguageIsDrawnInItsOwnFont();
    void unreadableFileGivesDefaultFontAndMessage();
    void languageSwitchSetsApplicationFont();
};

void TestAppFont::familiesComeFromTheResources()
{
    AppFont* fonts = AppFont::getInstance();
    QCOMPARE(fonts->cnFont().family(), QStringLiteral("Noto Sans CJK SC"));
    QCOMPARE(fonts->chtFont().family(), QStringLiteral("Noto Sans CJK TC"));
    QCOMPARE(fonts->enFont().family(), QStringLiteral("Roboto"));
    QCOMPARE(fonts->thFont().family(), QStringLiteral("Noto Sans Thai Cyrillic"));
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
    QTest::newRow("TH") << 8 << QStringLiteral("Noto Sans Thai Cyrillic");
    QTest::newRow("RU") << 9 << QStringLiteral("Noto Sans Thai Cyrillic");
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

// The font of a language holds its letters, the Latin of codes and units,
// and the ellipsis an elided text ends in: a character the font lacks is
// drawn in a fallback font, and elision then loses its "…".
void TestAppFont::eachLanguageIsDrawnInItsOwnFont_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QString latin = QStringLiteral("E006:aPTT 0123456789…");
    QTest::newRow("CHN") << 0 << latin + QString::fromUtf8("样本不足");
    QTest::newRow("CHT") << 11 << latin + QString::fromUtf8("樣本不足");
    QTest::newRow("EN") << 1 << latin + QStringLiteral("Insufficient sample");
    QTest::newRow("DE") << 2 << latin + QString::fromUtf8("Zu wenig Probe ÄÖÜß");
    QTest::newRow("TR") << 7 << latin + QString::fromUtf8("Yetersiz numune ğış");
    QTest::newRow("TH") << 8 << latin + QString::fromUtf8("ตัวอย่างไม่พอ");
    QTest::newRow("RU") << 9 << latin + QString::fromUtf8("Недостаточно образца");
    QTest::newRow("AR") << 12 << latin + QString::fromUtf8("عينة غير كافية");
}

void TestAppFont::eachLanguageIsDrawnInItsOwnFont()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFont font = AppFont::getInstance()->fontForLanguage(code);
    font.setPixelSize(24);
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName(), font.family());
    QString missing;
    for (const uint c : text.toUcs4())
        if (c != ' ' && !raw.supportsCharacter(c))
            missing += QString::fromUcs4(&c, 1);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 lacks %2").arg(font.family(), missing)));
    // Elided, the text ends in the font's own ellipsis.
    const QString cut = QFontMetrics(font).elidedText(text.mid(21), Qt::ElideRight, 60);
    QVERIFY2(cut.endsWith(QChar(0x2026)), qPrintable(cut));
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
        {8, "Noto Sans Thai Cyrillic"}, {9, "Noto Sans Thai Cyrillic"}, {0, "Noto Sans CJK SC"}, {11, "Noto Sans CJK TC"},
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
