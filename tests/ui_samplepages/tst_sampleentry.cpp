// The sample-entry page: the sample ID and its numbering (with the wrap
// after 9999), the limits of the fields, the species rules of the card, the
// warnings, heating on show and the heater end on a card pull, and the
// right-to-left layout.

#include "TestSupport.h"

#include "samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Detect/inputpidwidget.h"
#include "Widget/iconradio.h"
#include "log/Log.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace samplepages;

namespace {

// Keys and values are matched by position, so a call passes one value per key in the same order.
void setPersonalise(const QStringList& keys, const QList<QVariant>& values)
{
    tqtest::writeIni(QStringLiteral("Personalise"), keys, values, AppPaths::settingsFile());
}

} // namespace

// One host and one page serve all the tests, and the tests pass data to the page through the
// settings file and the shared sampleVar. What one test leaves in either would reach the next, so
// init() puts back the settings and the card, and a test sets the sample fields it depends on
// before it shows the page.
class TestSampleEntry : public QObject
{
    Q_OBJECT

private slots:
    // Adding the page under InputPidPage is what lets switchTo() bring it up by that id. The host
    // itself must be shown as well: isVisible() on a label is true only while all its parents are
    // visible, and the warning tests rely on that.
    void initTestCase()
    {
        spdlog_init();
        watchHeater(&m_host);
        m_page = new InputPidWidget(&m_host);
        m_host.add(BaseWidget::InputPidPage, m_page);
        m_host.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    // Qt Test runs this before every test function and again before every data row. The page must
    // be hidden first, because it loads its fields when it is shown and a page still up from the
    // last row would keep the old ones. Tests compare m_host.requests and m_host.heaterModes as
    // whole lists, so both have to start empty here.
    void init()
    {
        m_host.hideAll();
        setPersonalise({"PidNumberType", "PidStartUpType", "PidPrefix", "PreviousPid"}, {0, 0, "", ""});
        coagulationCard("aPTT/PT/FIB/TT", "抗凝全血");
    }

    // The last four digits wrap by themselves and what stands before them stays: 19999 gives 1 and
    // 0000, thus 10000 and not 20000. An ID of nothing but zeros is refused by Next, so 9999 skips
    // 0000 and gives 0001, and 09999 gives 00001. The letters in AB0000 make it acceptable as it
    // is.
    void numberingWrapsToAnAcceptedId_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("finished");
        QTest::addColumn<QString>("next");
        QTest::newRow("no prefix") << "" << "9999" << "0001";
        QTest::newRow("zeros before the number") << "" << "09999" << "00001";
        QTest::newRow("prefix keeps 0000") << "AB" << "AB9999" << "AB0000";
        QTest::newRow("digits before") << "" << "19999" << "10000";
        QTest::newRow("no wrap") << "" << "0041" << "0042";
    }
    // After 9999 the proposal is one that Next takes.
    void numberingWrapsToAnAcceptedId()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, finished);
        QFETCH(QString, next);
        setPersonalise({"PidPrefix"}, {prefix});
        const QString proposal = Config::pidAutoNumber(finished, 1);
        QCOMPARE(proposal, next);

        // The proposal is handed over as a finished test would leave it; the page copies it into
        // the ID field at show.
        TestVarSingleton::getInstance()->sampleVar.pid = proposal;
        // Without a species Next would stop at the species warning, and the row would say nothing
        // about the ID.
        TestVarSingleton::getInstance()->sampleVar.animalType = ANIMAL_DOG;
        m_host.switchTo(BaseWidget::InputPidPage);
        QCOMPARE(field("lineEdit_pid")->text(), next);
        clickNext();
        // An empty text means that the box refusing an all-zero ID did not come up.
        QCOMPARE(okBoxText(), QString());
        QCOMPARE(m_host.requests.last(), int(BaseWidget::HeatingPage));
        QCOMPARE(TestVarSingleton::getInstance()->sampleVar.pid, next);
    }

    // The wrap also reaches the start-up proposal that continues a number.
    void startUpProposalAfter9999()
    {
        // With start-up type 1 the numbering goes on from PreviousPid, here the last number before
        // the wrap.
        setPersonalise({"PidStartUpType", "PreviousPid"}, {1, "9999"});
        TestVarSingleton::getInstance()->sampleVar.pid.clear();
        // A second page is built because the proposal is made in the constructor: fresh is never
        // shown, yet sampleVar.pid is already filled after this line.
        InputPidWidget fresh(&m_host);
        QCOMPARE(TestVarSingleton::getInstance()->sampleVar.pid, QString("0001"));
    }

    // Both rows start from the same stored 0042. Type 0 shows it in a locked field, type 1 ignores
    // it and leaves an empty field to type in.
    void idFieldFollowsNumberType_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("shown");
        QTest::newRow("automatic") << 0 << false << "0042";
        QTest::newRow("by hand") << 1 << true << "";
    }
    void idFieldFollowsNumberType()
    {
        QFETCH(int, numberType);
        QFETCH(bool, editable);
        QFETCH(QString, shown);
        setPersonalise({"PidNumberType"}, {numberType});
        // As the result page leaves it after test 0041.
        TestVarSingleton::getInstance()->sampleVar.pid = Config::pidAutoNumber("0041", 1);
        m_host.switchTo(BaseWidget::InputPidPage);
        QCOMPARE(field("lineEdit_pid")->isEnabled(), editable);
        QCOMPARE(field("lineEdit_pid")->text(), shown);
    }

    // The first row types 30 characters and keeps the 25 from A to Y. The zero rows show that the
    // number of zeros does not matter, and that a single other digit, as in 0001, is enough for
    // Next to accept the ID.
    void idLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("zerosBox");
        QTest::newRow("30 characters") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234" << "ABCDEFGHIJKLMNOPQRSTUVWXY" << false;
        QTest::newRow("000") << "000" << "000" << true;
        QTest::newRow("0000") << "0000" << "0000" << true;
        QTest::newRow("0001") << "0001" << "0001" << false;
    }
    void idLimits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, zerosBox);
        // Type 1 unlocks the ID field; with type 0 it is disabled and the typed text would not
        // arrive.
        setPersonalise({"PidNumberType"}, {1});
        // Cleared so that the check after a refused ID can tell that nothing was stored.
        TestVarSingleton::getInstance()->sampleVar.pid.clear();
        TestVarSingleton::getInstance()->sampleVar.animalType = ANIMAL_CAT;
        m_host.switchTo(BaseWidget::InputPidPage);
        typeText(field("lineEdit_pid"), typed);
        QCOMPARE(field("lineEdit_pid")->text(), kept);

        if (zerosBox) {
            // The box is modal: read and close it from inside its loop.
            QString seen;
            // The timer has to be armed before the click, since clickNext() does not return until
            // the box is closed. It fires in the loop of the box, keeps the text and presses OK.
            QTimer::singleShot(50, [&seen] {
                seen = okBoxText();
                pressOk();
            });
            clickNext();
            QCOMPARE(seen, QString::fromUtf8("样本编号输入错误，不能全部为0"));
            QVERIFY(m_host.requests.isEmpty());
            QCOMPARE(TestVarSingleton::getInstance()->sampleVar.pid, QString());
        } else {
            clickNext();
            QCOMPARE(m_host.requests, QList<int>{BaseWidget::HeatingPage});
            QCOMPARE(TestVarSingleton::getInstance()->sampleVar.pid, kept);
        }
    }

    // The limit is not a plain sum. With two units for a Chinese character, eleven of them and ten
    // plus "ab" would both come to 22, yet the eleventh is cut and "ab" is kept. Chinese
    // characters therefore stop at ten, while Latin text runs to 25.
    void nameLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString chinese = QString::fromUtf8("小白小黑小花小咪小旺");
        QTest::newRow("11 Chinese") << chinese + QString::fromUtf8("乖") << chinese;
        QTest::newRow("10 Chinese and Latin") << chinese + "ab" << chinese + "ab";
        QTest::newRow("26 Latin") << "abcdefghijklmnopqrstuvwxyz" << "abcdefghijklmnopqrstuvwxy";
    }
    void nameLimits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        m_host.switchTo(BaseWidget::InputPidPage);
        QCOMPARE(field("lineEdit_animalName")->text(), QString("Lucky"));
        // The show has put the stored name in the field; typing without clearing would add to
        // "Lucky" and reach the limit too early.
        field("lineEdit_animalName")->clear();
        typeText(field("lineEdit_animalName"), typed);
        QCOMPARE(field("lineEdit_animalName")->text(), kept);
    }

    // The stored age is the number with its unit behind it. A leading zero vanishes as it is
    // typed, so 05 leaves 5 and is stored as 5岁. 1234 stops at three digits. With no number the
    // unit alone is not stored: the last row replaces the earlier age with an empty text.
    void ageLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::newRow("0 clears") << "0" << 0 << "" << "";
        QTest::newRow("05 clears") << "05" << 0 << "5" << QString::fromUtf8("5岁");
        QTest::newRow("1234") << "1234" << 0 << "123" << QString::fromUtf8("123岁");
        QTest::newRow("letters refused") << "1a2" << 1 << "12" << QString::fromUtf8("12月");
        QTest::newRow("empty with a unit") << "" << 2 << "" << "";
    }
    void ageLimits()
    {
        QFETCH(QString, typed);
        QFETCH(int, unit);
        // This local name hides the field() method, hence this->field() in the rest of the test.
        QFETCH(QString, field);
        QFETCH(QString, stored);
        // An earlier age in weeks, to see that the show splits it into the number and the unit,
        // and that Next overwrites it.
        TestVarSingleton::getInstance()->sampleVar.animalAge = QString::fromUtf8("9周");
        TestVarSingleton::getInstance()->sampleVar.animalType = ANIMAL_DOG;
        m_host.switchTo(BaseWidget::InputPidPage);
        QCOMPARE(this->field("lineEdit_animalAge")->text(), QString("9"));
        QCOMPARE(combo("comboBox_animalAge")->currentText(), QString::fromUtf8("周"));
        this->field("lineEdit_animalAge")->clear();
        typeText(this->field("lineEdit_animalAge"), typed);
        combo("comboBox_animalAge")->setCurrentIndex(unit);
        QCOMPARE(this->field("lineEdit_animalAge")->text(), field);
        clickNext();
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::HeatingPage});
        QCOMPARE(TestVarSingleton::getInstance()->sampleVar.animalAge, stored);
    }

    // Untouched, the sex is the first entry; a stored one is shown again.
    void sexList()
    {
        // Next needs a species before it stores anything, the sex included.
        TestVarSingleton::getInstance()->sampleVar.animalType = ANIMAL_CAT;
        m_host.switchTo(BaseWidget::InputPidPage);
        QCOMPARE(combo("comboBox_sexual")->count(), 4);
        clickNext();
        QCOMPARE(TestVarSingleton::getInstance()->sampleVar.animalSexual, QString::fromUtf8("雄性"));

        // The page reads sampleVar at show, so it must be hidden before the new value is set, or
        // switchTo() would find it already up.
        m_host.hideAll();
        TestVarSingleton::getInstance()->sampleVar.animalSexual = QString::fromUtf8("雌性（已绝育）");
        m_host.switchTo(BaseWidget::InputPidPage);
        QCOMPARE(combo("comboBox_sexual")->currentIndex(), 3);
    }

    void bloodTypingCardDecidesSpecies_data()
    {
        QTest::addColumn<int>("project");
        QTest::addColumn<int>("species");
        QTest::newRow("dog card") << int(BloodProjectDog) << int(ANIMAL_DOG);
        QTest::newRow("cat card") << int(BloodProjectCat) << int(ANIMAL_CAT);
    }
    void bloodTypingCardDecidesSpecies()
    {
        QFETCH(int, project);
        QFETCH(int, species);
        bloodTypingCard(EBloodTypeProject(project));
        // A stored species that neither card allows, so the expected tile can be checked only if
        // the card overrules it.
        TestVarSingleton::getInstance()->sampleVar.animalType = ANIMAL_OTHER;
        m_host.switchTo(BaseWidget::InputPidPage);
        // The species value doubles as the tile id, which allows the direct comparison: one tile
        // is enabled, checked and fully opaque, the other three are disabled, unchecked and dimmed
        // to 0.35.
        for (int id = 0; id < 4; ++id) {
            IconRadio* t = tile(id);
            QCOMPARE(t->isEnabled(), id == species);
            QCOMPARE(t->getRadio()->isChecked(), id == species);
            QCOMPARE(opacity(t), id == species ? 1.0 : 0.35);
        }
        // A press on a dimmed tile changes nothing.
        QTest::mouseClick(tile(ANIMAL_HORSE), Qt::LeftButton);
        QVERIFY(!tile(ANIMAL_HORSE)->getRadio()->isChecked());
        clickNext();
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::HeatingPage});
        // No allowed tile was pressed in this test, so the species stored by Next is the one
        // preset by the card.
        QCOMPARE(int(TestVarSingleton::getInstance()->sampleVar.animalType), species);
    }

    // Items are counted between the slashes and empty parts are left out, so /PT/ is one item and
    // keeps the horse. PT/APTT already has two and loses it.
    void horseOnlyForSingleItems_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<bool>("horse");
        QTest::newRow("four items") << "aPTT/PT/FIB/TT" << false;
        QTest::newRow("two items") << "PT/APTT" << false;
        QTest::newRow("one item") << "PT" << true;
        QTest::newRow("one item, empty parts") << "/PT/" << true;
        QTest::newRow("five items") << "A/B/C/D/E" << false;
    }
    // A stored horse from an earlier single-item test is not offered on a
    // card with more items, and Next then asks for a species.
    void horseOnlyForSingleItems()
    {
        QFETCH(QString, items);
        QFETCH(bool, horse);
        coagulationCard(items, "全血");
        TestVarSingleton::getInstance()->sampleVar.animalType = ANIMAL_HORSE;
        m_host.switchTo(BaseWidget::InputPidPage);
        QCOMPARE(tile(ANIMAL_HORSE)->isEnabled(), horse);
        QCOMPARE(tile(ANIMAL_HORSE)->getRadio()->isChecked(), horse);
        // The horse tile keeps full opacity even where it is disabled, unlike the dimmed tiles on
        // a blood typing card.
        QCOMPARE(opacity(tile(ANIMAL_HORSE)), 1.0);
        // The item count touches the horse alone; cat, dog and other stay open for every row.
        for (int id : {0, 1, 3})
            QVERIFY(tile(id)->isEnabled());
        clickNext();
        if (horse) {
            QCOMPARE(m_host.requests, QList<int>{BaseWidget::HeatingPage});
            QCOMPARE(TestVarSingleton::getInstance()->sampleVar.animalType, ANIMAL_HORSE);
        } else {
            QVERIFY(m_host.requests.isEmpty());
            QVERIFY(label("labelDetectProject_warning")->isVisible());
            QCOMPARE(label("labelDetectProject_warning")->text(), QString::fromUtf8("请选择动物种类"));
        }
    }

    // The ID warning comes first and goes with the first typed character;
    // the species warning goes with the first chosen tile.
    void warningsHide()
    {
        // The ID must be typed by hand here, as automatic numbering would lock the field that the
        // test leaves empty and then fills.
        setPersonalise({"PidNumberType"}, {1});
        TestVarSingleton::getInstance()->sampleVar.pid.clear();
        m_host.switchTo(BaseWidget::InputPidPage);
        QVERIFY(!label("label_pid_warning")->isVisible());
        clickNext();
        QVERIFY(label("label_pid_warning")->isVisible());
        QCOMPARE(label("label_pid_warning")->text(), QString::fromUtf8("请输入样本编号"));
        // The species is missing too at this point, but only one warning is shown at a time; it
        // appears at the next press, once the ID is there.
        QVERIFY(!label("labelDetectProject_warning")->isVisible());
        typeText(field("lineEdit_pid"), "A");
        QVERIFY(!label("label_pid_warning")->isVisible());

        clickNext();
        QVERIFY(label("labelDetectProject_warning")->isVisible());
        QTest::mouseClick(tile(ANIMAL_OTHER), Qt::LeftButton);
        QVERIFY(!label("labelDetectProject_warning")->isVisible());
        // Choosing a tile hides the warning but does not go on by itself; a further press of Next
        // is needed.
        QVERIFY(m_host.requests.isEmpty());
        clickNext();
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::HeatingPage});
        QCOMPARE(TestVarSingleton::getInstance()->sampleVar.animalType, ANIMAL_OTHER);
        QCOMPARE(TestVarSingleton::getInstance()->sampleVar.pid, QString("A"));
    }

    // Heating starts at every show; Next sends nothing; a pull while shown
    // ends heating and goes to the insert-card page, the typed entries
    // unstored; a pull while hidden is not this page's.
    void heatingAndCardPull()
    {
        TestVarSingleton::getInstance()->sampleVar.animalType = ANIMAL_DOG;
        m_host.switchTo(BaseWidget::InputPidPage);
        // The show sends mode 1 and the card pull sends mode 2, so the list reads as the history
        // of the heater.
        QCOMPARE(m_host.heaterModes, QList<int>{1});
        typeText(field("lineEdit_animalName"), "Rex");
        emit board()->sigPullCard();
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::InsertCardPage});
        QCOMPARE(m_host.heaterModes, (QList<int>{1, 2}));
        // This pins the order: the heater had already been set to 2 when the page change was
        // requested.
        QCOMPARE(m_host.heaterAtRequest, QList<int>{2});
        QCOMPARE(TestVarSingleton::getInstance()->sampleVar.animalName, QString("Lucky"));

        // The page is hidden by now, so a second pull must add neither a request nor a heater
        // mode.
        emit board()->sigPullCard();
        QCOMPARE(m_host.requests.size(), 1);
        QCOMPARE(m_host.heaterModes.size(), 2);

        m_host.switchTo(BaseWidget::InputPidPage);
        QCOMPARE(m_host.heaterModes, (QList<int>{1, 2, 1}));
        // "Rex" was in the field but never confirmed with Next, so the new show loads the stored
        // name again.
        QCOMPARE(field("lineEdit_animalName")->text(), QString("Lucky"));
        clickNext();
        QCOMPARE(m_host.requests.last(), int(BaseWidget::HeatingPage));
        // Still the three modes from show, pull and show: leaving by Next goes on to the heating
        // page with the heater running.
        QCOMPARE(m_host.heaterModes.size(), 3);
    }

    // A card pull reaches the page queued from the link's thread.
    void cardPullFromTheLinkThread()
    {
        m_host.switchTo(BaseWidget::InputPidPage);
        QThread* t = QThread::create([] { emit board()->sigPullCard(); });
        t->start();
        // Waiting first is required, as destroying a QThread that still runs aborts the program.
        // The wait also blocks this thread, so the queued call is still undelivered when it ends.
        t->wait();
        delete t;
        // The retrying compare runs the event loop, which is what delivers the queued pull; a
        // plain QCOMPARE would look too early.
        QTRY_COMPARE(m_host.requests, QList<int>{BaseWidget::InsertCardPage});
        QCOMPARE(m_host.heaterModes, (QList<int>{1, 2}));
    }

    void arabicLayout()
    {
        MultiLanguage::getInstance()->switchLanguage(AR);
        // A failing QCOMPARE returns from the test at once; the guard still restores Chinese, on
        // which the texts expected by other tests depend.
        const auto back = qScopeGuard([] { MultiLanguage::getInstance()->switchLanguage(CHN); });
        QVERIFY(LayoutDirectionHelper::IsRightToLeft());
        m_host.switchTo(BaseWidget::InputPidPage);
        // AlignAbsolute is part of the expected value because Qt otherwise mirrors AlignRight to
        // the left edge in a right-to-left widget.
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
        for (const char* name : {"lineEdit_pid", "lineEdit_animalName", "lineEdit_animalAge"})
            QCOMPARE(field(name)->alignment(), right);
        for (const char* name : {"label_itemName", "label_sampleType", "label_pid_warning", "labelDetectProject_warning"})
            QCOMPARE(label(name)->alignment(), right);
        // The ID and the age are aligned to the right but still read from left to right, so digits
        // and Latin letters keep their order while typed.
        QCOMPARE(field("lineEdit_pid")->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(field("lineEdit_animalAge")->layoutDirection(), Qt::LeftToRight);
        for (const char* name : {"comboBox_sexual", "comboBox_animalAge"}) {
            QComboBox* box = combo(name);
            QCOMPARE(box->layoutDirection(), Qt::RightToLeft);
            // The entries of the open list carry their own alignment as item data, apart from the
            // direction of the box.
            for (int i = 0; i < box->count(); ++i)
                QCOMPARE(Qt::Alignment(box->itemData(i, Qt::TextAlignmentRole).toInt()), right);
        }

        // Switched back while the page is still shown, to see that a visible page follows the
        // change without a new show.
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCOMPARE(field("lineEdit_animalName")->alignment(), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        QCOMPARE(combo("comboBox_sexual")->layoutDirection(), Qt::LeftToRight);
    }

private:
    // The lookups go by object name, so renaming a widget in the form makes them return null and
    // the tests crash on the call that follows.
    QLineEdit* field(const char* name) { return m_page->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QLabel* label(const char* name) { return m_page->findChild<QLabel*>(QString::fromLatin1(name)); }
    QComboBox* combo(const char* name) { return m_page->findChild<QComboBox*>(QString::fromLatin1(name)); }
    // The order of the names must match the species values, since tests pass constants such as
    // ANIMAL_HORSE as the id. The id is not checked and has to be 0 to 3.
    IconRadio* tile(int id)
    {
        static const char* names[] = {"radio_cat", "radio_dog", "radio_horse", "radio_other"};
        return m_page->findChild<IconRadio*>(QString::fromLatin1(names[id]));
    }
    // A widget without an opacity effect gives -1, which equals neither 1.0 nor 0.35, so a tile
    // that lost its effect fails the comparison.
    static double opacity(QWidget* w)
    {
        auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        return e ? e->opacity() : -1;
    }
    // click() runs the connected slots before it returns, so results can be read on the next line;
    // it also means the call blocks while a modal box is open. A failed QVERIFY in here marks the
    // test as failed but leaves only this helper.
    void clickNext()
    {
        auto* next = m_page->findChild<QAbstractButton*>(QStringLiteral("pushButton_next"));
        QVERIFY(next);
        next->click();
    }

    PageHost m_host;
    InputPidWidget* m_page = nullptr;
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included below
// it.
TQ_TEST_MAIN(TestSampleEntry)
#include "tst_sampleentry.moc"
