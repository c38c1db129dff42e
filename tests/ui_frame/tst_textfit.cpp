// Every text of every registered screenshot fits its widget, in every UI
// language: each label and button is measured with its own font in the room
// its style leaves, wrapping where the widget wraps. One CTest entry per
// language runs one row. Combo boxes are measured item by item. Outside the
// two Chinese languages no text of a shot may be Chinese but the texts that
// stay so by design (listed below). Each text is drawn in its widget's own font:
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

#include "Database/qx/QxOrm.h"
#include "Widget/RedefineWidget/RedefWidget/elidingcombobox.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSqlQuery>
#include <QTextLayout>

namespace {

// Texts that stay Chinese in every language by design. The keys and
// candidates of the Chinese keyboards, by class. The fixed texts of the
// production pages and the clinic form, by page and widget: the status lines
// and answers, the value text of every step row, the instrument-parameter
// tab's captions but for the production date, the ageing tab's unit, the
// whole blood-typing simulation tab and the clinic form's captions but for
// the address; and by text, the messages those pages show in the shared
// message boxes. Every other text of those pages passes through translation
// and is checked as any other.
const char* const kChinesePages[] = {"Tessel::ChnKeyboard", "Tessel::ZhuyinKeyboard"};
const char* const kChineseWidgets[][2] = {
    {"StatusButton", "label_value"},
    {"ParamCaliWidget", "label_status"},
    {"ParamCheckWidget", "label_status"},
    {"AgingWidget", "label_status"},
    {"AgingWidget", "label"},
    {"AgingWidget", "label_2"},
    {"_4GWidget", "label_status"},
    {"DebugWidget", "pushButton_SNCode"},
    {"DebugWidget", "pushButton_SNCode_In"},
    {"DebugWidget", "pushButton_MacAddr"},
    {"DebugWidget", "label_kernel"},
    // The captions of its step rows.
    {"DebugWidget", "pushButton"},
    {"BloodTypeSimulationWidget", "label_title"},
    {"BloodTypeSimulationWidget", "label_instructions"},
    {"BloodTypeSimulationWidget", "label_udisk_path"},
    {"BloodTypeSimulationWidget", "label_status"},
    {"BloodTypeSimulationWidget", "pushButton_start"},
    {"BloodTypeSimulationWidget", "pushButton_stop"},
    {"HospitalInformationWidget", "label"},
    {"HospitalInformationWidget", "label_2"},
    {"HospitalInformationWidget", "label_4"},
    {"HospitalInformationWidget", "label_5"},
    {"HospitalInformationWidget", "label_7"},
    {"HospitalInformationWidget", "label_8"},
    {"HospitalInformationWidget", "pushButton_laboratoryDoctor"},
    {"HospitalInformationWidget", "pushButton_attendingDoctor"},
    // The R&D page's progress line.
    {"RNDWidget", "label_calc"},
};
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


const char* const kLanguages[] = {"CHN", "EN", "DE", "ES", "FRCA", "FRFR", "IT", "TR", "TH", "RU", "PTBR", "CHT", "AR"};

void addLanguageRows()
{
    QTest::addColumn<QString>("code");
    for (const char* code : kLanguages)
        QTest::newRow(code) << QString::fromLatin1(code);
}

// A registered shot, built in the given language on the host.
QWidget* makeShot(const QString& name, QWidget* host)
{
    for (const shots::Shot& shot : shots::registry())
        if (shot.name == name) {
            QWidget* widget = shot.make(host);
            host->show();
            tqtest::settleWidget(widget);
            return widget;
        }
    return nullptr;
}

// The visual x-range, in layout coordinates, of the characters [from, to) of
// a text laid out in one line in a font and a direction.
struct Span
{
    qreal left = 1e9;
    qreal right = -1e9;
};
Span visualSpan(const QString& text, const QFont& font, Qt::LayoutDirection direction, int from, int to)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    Span span;
    // Each character's two edges: cursor positions inside the range only, so
    // a run boundary at either end cannot put an edge on the neighbour's side.
    for (int i = from + 1; i < to; ++i) {
        const qreal x = line.cursorToX(i);
        span.left = qMin(span.left, x);
        span.right = qMax(span.right, x);
    }
    return span;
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

    // The header over the result bars has a word over each band: low over
    // the low band, normal over the middle one, high over the high one. In
    // right-to-left mode the bar is mirrored, its low band on the right, and
    // so are the words.
    void bandWordsSitOverTheirBands_data() { addLanguageRows(); }
    void bandWordsSitOverTheirBands()
    {
        QFETCH(QString, code);
        MultiLanguage::getInstance()->switchLanguage(lanStringToType(code));
        const bool rtl = code == QLatin1String("AR");
        for (const char* name : {"review_details_coagulation_beyond_range", "result_coagulation_in_range"}) {
            QWidget host;
            host.resize(800, 1280);
            QWidget* page = makeShot(QLatin1String(name), &host);
            QVERIFY2(page, name);
            const auto sliders = page->findChildren<QSlider*>(QStringLiteral("slider_result"));
            QVERIFY(!sliders.isEmpty());
            for (QSlider* bar : sliders) {
                // The groove: 2 px border, three 88-px bands with 4-px bars between.
                const int x0 = bar->mapTo(page, QPoint(0, 0)).x();
                const int bandLeft[3] = {x0 + 2, x0 + 94, x0 + 186};
                const struct { const char* word; int band; } words[] = {
                    {"label_bandLow", rtl ? 2 : 0}, {"label_bandNormal", 1}, {"label_bandHigh", rtl ? 0 : 2}};
                for (const auto& w : words) {
                    auto* label = page->findChild<QLabel*>(QLatin1String(w.word));
                    QVERIFY2(label && label->isVisibleTo(page), w.word);
                    QVERIFY2(!label->text().isEmpty(), w.word);
                    // The word is drawn centred in its label, on one line.
                    const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
                    const int centre = label->mapTo(page, label->rect().center()).x();
                    const int left = centre - width / 2;
                    const int right = centre + width / 2;
                    const int bandL = bandLeft[w.band];
                    const int bandR = bandL + 88;
                    QVERIFY2(centre >= bandL && centre <= bandR,
                             qPrintable(QStringLiteral("%1 %2: \"%3\" centred at %4, its band %5..%6")
                                            .arg(code, QLatin1String(name), label->text())
                                            .arg(centre).arg(bandL).arg(bandR)));
                    // Nor does it reach over a neighbouring band.
                    QVERIFY2(left >= bandL - 6 && right <= bandR + 6,
                             qPrintable(QStringLiteral("%1: \"%2\" spans %3..%4, its band %5..%6")
                                            .arg(code, label->text()).arg(left).arg(right).arg(bandL).arg(bandR)));
                }
            }
            if (code == QLatin1String("EN")) {
                QCOMPARE(page->findChild<QLabel*>(QStringLiteral("label_bandLow"))->text(), QStringLiteral("Low"));
                QCOMPARE(page->findChild<QLabel*>(QStringLiteral("label_bandNormal"))->text(), QStringLiteral("Normal"));
                QCOMPARE(page->findChild<QLabel*>(QStringLiteral("label_bandHigh"))->text(), QStringLiteral("High"));
            }
        }
    }

    // A cell of the review list too long for its column is elided: it shows
    // the start of its text and ends in "…", in every language.
    void cutCellsEndInAnEllipsis_data() { addLanguageRows(); }
    void cutCellsEndInAnEllipsis()
    {
        QFETCH(QString, code);
        MultiLanguage::getInstance()->switchLanguage(lanStringToType(code));
        QWidget host;
        host.resize(800, 1280);
        QWidget* page = makeShot(QStringLiteral("review_list"), &host);
        QVERIFY(page);
        auto* table = page->findChild<TableFrame*>(QStringLiteral("table_result"));
        QVERIFY(table);
        const QChar ellipsis(0x2026);
        int cut = 0;
        for (int row = 0; row < table->gridRowCount() - table->headerRows(); ++row) {
            QLabel* pidCell = table->getTableCell(row, 0);
            QLabel* resultCell = table->getTableCell(row, 2);
            if (!pidCell->property("id").isValid())
                continue;
            QSqlQuery q(qx::QxSqlDatabase::getDatabase());
            q.prepare(QStringLiteral("SELECT pid, testResult, isError FROM TestReport WHERE id = ?"));
            q.addBindValue(pidCell->property("id"));
            QVERIFY(q.exec() && q.next());
            // An elided text stays on one line inside the cell's frame: were
            // it wider, the cell would wrap it and clip its "…" away.
            for (QLabel* cell : {pidCell, resultCell}) {
                if (!cell->text().endsWith(QChar(0x2026)))
                    continue;
                const QFontMetrics fm = cell->fontMetrics();
                const QRect laid = fm.boundingRect(QRect(0, 0, cell->contentsRect().width(), 10000),
                                                   Qt::TextWordWrap, cell->text());
                QVERIFY2(laid.height() < 2 * fm.lineSpacing(), qPrintable(code + QStringLiteral(": ") + cell->text()));
            }
            // Shown text and full text of the sample ID and of an error's
            // message (the code, the direction marks and the joiner Arabic
            // keeps before an ellipsis taken off).
            QList<QPair<QString, QString>> cells {{pidCell->text(), q.value(0).toString()}};
            const QString result = q.value(1).toString();
            const int colon = result.indexOf(QLatin1Char(':'));
            if (result.contains(QLatin1String("E0")) && colon > 0) {
                QString shown = resultCell->text();
                shown.remove(QRegularExpression(QStringLiteral("[\\x{200D}\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
                const QString errorCode = result.left(colon);
                shown.remove(errorCode + QLatin1Char(':')).remove(QLatin1Char(':') + errorCode);
                cells << qMakePair(shown, result.mid(colon + 1));
            }
            for (const auto& c : cells) {
                if (c.first == c.second)
                    continue;
                ++cut;
                QVERIFY2(c.first.endsWith(ellipsis) && c.second.startsWith(c.first.chopped(1)),
                         qPrintable(QStringLiteral("%1: \"%2\" shown as \"%3\"").arg(code, c.second, c.first)));
            }
        }
        // The shot holds a sample ID too long for its column.
        QVERIFY2(cut > 0, qPrintable(code));
    }

    // A time zone's name reads in the language's order: in Arabic its offset
    // label first (at the right), kept left to right, then the places from
    // the first one; the shown name keeps at least its first place.
    void zoneNamesReadInTheirOrder_data() { addLanguageRows(); }
    void zoneNamesReadInTheirOrder()
    {
        QFETCH(QString, code);
        MultiLanguage::getInstance()->switchLanguage(lanStringToType(code));
        const bool rtl = code == QLatin1String("AR");
        QWidget host;
        host.resize(800, 1280);
        QWidget* page = makeShot(QStringLiteral("system_settings"), &host);
        QVERIFY(page);
        auto* box = page->findChild<ElidingComboBox*>(QStringLiteral("comboBox_time_zone"));
        QVERIFY(box);
        const QString beijing = MultiLanguage::getInstance()->getTimeZoneDesc(QStringLiteral("Asia/Shanghai"));
        QCOMPARE(box->currentText(), beijing);
        const QString label = QStringLiteral("(UTC+08:00)");
        const int labelAt = beijing.indexOf(label);
        QVERIFY(labelAt >= 0);
        const QString places = QCoreApplication::translate("QObject", "北京，重庆，香港特别行政区，乌鲁木齐");
        QVERIFY(beijing.endsWith(places));
        const int placesAt = beijing.size() - places.size();
        int first = places.indexOf(QRegularExpression(QStringLiteral("[,，،、]")));
        QVERIFY(first > 0);
        first += placesAt;
        // As the box's label draws it (direction from the text) and as a
        // label of the page's direction would.
        for (const Qt::LayoutDirection direction : {Qt::LayoutDirectionAuto, box->layoutDirection()}) {
            const Span l = visualSpan(beijing, box->font(), direction, labelAt, labelAt + label.size());
            const Span p = visualSpan(beijing, box->font(), direction, placesAt, first);
            if (rtl)
                QVERIFY2(l.left >= p.right - 1, qPrintable(QStringLiteral("label %1..%2, first place %3..%4")
                                                                .arg(l.left).arg(l.right).arg(p.left).arg(p.right)));
            else
                QVERIFY2(l.right <= p.left + 1, qPrintable(QStringLiteral("label %1..%2, first place %3..%4")
                                                               .arg(l.left).arg(l.right).arg(p.left).arg(p.right)));
            // The label itself runs left to right: "(" left of "U" left of ")".
            QTextLayout probe(beijing, box->font());
            QTextOption option;
            option.setTextDirection(direction);
            probe.setTextOption(option);
            probe.beginLayout();
            QTextLine line = probe.createLine();
            line.setLineWidth(100000);
            probe.endLayout();
            QVERIFY(line.cursorToX(labelAt + 1) < line.cursorToX(labelAt + 5));
            QVERIFY(line.cursorToX(labelAt + 5) < line.cursorToX(labelAt + label.size() - 1));
        }
        // Shown in the box: the label and the whole first place, and "…" where
        // the rest is cut.
        const QString shown = box->shownText();
        QVERIFY2(shown.startsWith(beijing.left(first)), qPrintable(shown));
        QVERIFY(shown == beijing || shown.endsWith(QChar(0x2026)));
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
