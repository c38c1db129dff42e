// The QC home page and its list: paging and its edges, what a row shows,
// the place kept on the way back from a detail page, the routing of the
// detail button, delete with its raw-data file, and the page's buttons.

#include "TestSupport.h"

#include "QCListFixture.h"
#include "QCReports.h"
#include "TestDatabase.h"
#include "../ui_review/ReviewFixture.h"

#include "log/Log.h"

#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/file/csvfile.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/QC/qcresultwidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <ctime>

using namespace qclist;
using review::answerQuestion;
using review::BoxCloser;

namespace {

const QDateTime kNewest(QDate(2026, 3, 2), QTime(9, 41, 5, 120), Qt::LocalTime);

QList<long> storedIds()
{
    QList<QSharedPointer<QCReport>> rows;
    qx::dao::fetch_all(rows);
    QList<long> ids;
    for (const auto& r : rows)
        ids << r->id;
    return ids;
}

// The ids of the mix, stored out of time order, newest first.
QList<long> storeMix(int count)
{
    QList<QSharedPointer<QCReport>> reports = tqtest::qcMix(count, kNewest);
    std::reverse(reports.begin(), reports.begin() + reports.size() / 2);
    for (const auto& r : reports)
        store(r);
    std::sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) {
        return a->qualityControlDetectTime > b->qualityControlDetectTime;
    });
    QList<long> ids;
    for (const auto& r : reports)
        ids << r->id;
    return ids;
}

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("raw");
}

} // namespace

class TestQCList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
        spdlog_init();
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_page = new QCResultWidget(&m_window);
        m_page->setGeometry(0, 0, 800, 1064);
        m_page->hide();
        m_window.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        m_page->hide();
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<QCReport>().type(), QSqlError::NoError);
    }
    void cleanup()
    {
        m_page->hide();
        m_db.reset();
        QDir(CsvFile::qcRoot()).removeRecursively();
    }

    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("ten") << 10 << QList<int>{10};
        QTest::newRow("eleven") << 11 << QList<int>{10, 1};
        QTest::newRow("twenty-one") << 21 << QList<int>{10, 10, 1};
    }
    // Pages of ten, newest first, numbered on; hidden runs are neither
    // shown nor counted, a run without the flag is listed.
    void paging()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rowsPerPage);
        QList<long> expected = storeMix(count);
        auto hidden = tqtest::qcRun("HIDDEN", kNewest.addSecs(600));
        hidden->visible = false;
        QVERIFY(store(hidden) > 0);
        if (count > 0) {
            // The oldest loses its flag: still listed, in its place.
            QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                    {QString("UPDATE QCReport SET visible = NULL WHERE id = %1").arg(expected.last())}));
        }

        QVERIFY(showPage(m_page, QVariant()));
        const Ui_QCReportTableWidget& f = m_page->form();
        const int pages = rowsPerPage.size();
        if (pages == 0) {
            QCOMPARE(f.label_Page->text(), QString());
            QCOMPARE(f.table_qc->filledRows, 0);
            QCOMPARE(selectedRow(m_page), -1);
            QVERIFY(!f.pushButton_Previous->isEnabled());
            QVERIFY(!f.pushButton_Next->isEnabled());
            BoxCloser closer;
            m_page->pushButton_delete->click();
            QTRY_COMPARE_WITH_TIMEOUT(closer.seen.size(), 1, 5000);
            QCOMPARE(closer.seen.first().text, QString("选中检测数据后再删除"));
            return;
        }
        int next = 0;
        for (int p = 0; p < pages; ++p) {
            QCOMPARE(f.label_Page->text(), QString("%1/%2").arg(p + 1).arg(pages));
            QCOMPARE(shownIds(m_page), expected.mid(next, rowsPerPage.at(p)));
            for (int i = 0; i < rowsPerPage.at(p); ++i)
                QCOMPARE(cellText(m_page, i, 0), QString::number(next + i + 1));
            next += rowsPerPage.at(p);
            QCOMPARE(selectedRow(m_page), 0);
            QCOMPARE(f.pushButton_Previous->isEnabled(), p > 0);
            QCOMPARE(f.pushButton_Next->isEnabled(), p < pages - 1);
            if (p < pages - 1) {
                tapCell(m_page, 0, 1);
                tapCell(m_page, rowsPerPage.at(p) - 1, 1); // the next page starts at its first row anyway
                f.pushButton_Next->click();
            }
        }
        // At the end Next does nothing; Previous goes back, first row selected.
        f.pushButton_Next->click();
        QCOMPARE(f.label_Page->text(), QString("%1/%1").arg(pages));
        if (pages > 1) {
            tapCell(m_page, 0, 2);
            f.pushButton_Previous->click();
            QCOMPARE(f.label_Page->text(), QString("%1/%2").arg(pages - 1).arg(pages));
            QCOMPARE(selectedRow(m_page), 0);
        }
    }

    // What a row shows: the panel name (the short name, else the project
    // text without its item list), date and time on two lines, the verdict.
    void rowContents_data()
    {
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("project");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("short name") << "凝血四项" << "aPTT/PT/FIB/TT 凝血四项" << true << "凝血四项" << "成功";
        QTest::newRow("two items, no short name") << "" << "凝血二项 aPTT/PT" << false << "凝血二项" << "失败";
        QTest::newRow("four items, no short name") << "" << "aPTT/PT/FIB/TT  凝血四项" << true << "凝血四项" << "成功";
        QTest::newRow("upper case panel") << "" << "APTT/PT/FIB/TT" << true << "/FIB/TT" << "成功";
        QTest::newRow("other case") << "" << "Aptt/PT 凝血二项" << true << "Aptt/PT 凝血二项" << "成功";
    }
    void rowContents()
    {
        QFETCH(QString, shortName);
        QFETCH(QString, project);
        QFETCH(bool, passed);
        QFETCH(QString, test);
        QFETCH(QString, verdict);
        auto r = tqtest::qcRun("QC0001", QDateTime(QDate(2026, 3, 2), QTime(9, 41, 5), Qt::LocalTime), 2, passed);
        r->qualityControlDetectProjectShortName = shortName;
        r->qualityControlDetectProject = project;
        QVERIFY(store(r) > 0);
        QVERIFY(showPage(m_page, QVariant()));
        QCOMPARE(cellText(m_page, 0, 0), QString("1"));
        QCOMPARE(cellText(m_page, 0, 1), test);
        QCOMPARE(cellText(m_page, 0, 2), QString("2026/03/02\n09:41:05"));
        QCOMPARE(cellText(m_page, 0, 3), verdict);
        IconButton* details = detailButton(m_page, 0);
        QVERIFY(details);
        QCOMPARE(details->size(), QSize(48, 48));
        QVERIFY(!detailButton(m_page, 1));
    }

    // Back from a detail page (parameter 1) keeps page and row; any other
    // arrival starts at the top.
    void returnKeepsPlace_data()
    {
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<bool>("kept");
        QTest::newRow("from a detail page") << QVariant(1) << true;
        QTest::newRow("from the menu") << QVariant() << false;
        QTest::newRow("zero") << QVariant(0) << false;
    }
    void returnKeepsPlace()
    {
        QFETCH(QVariant, param);
        QFETCH(bool, kept);
        const QList<long> ids = storeMix(15);
        QVERIFY(showPage(m_page, QVariant()));
        m_page->form().pushButton_Next->click();
        tapCell(m_page, 3, 1);
        QCOMPARE(selectedRow(m_page), 3);

        QVERIFY(showPage(m_page, param));
        QCOMPARE(m_page->form().label_Page->text(), kept ? QString("2/2") : QString("1/2"));
        QCOMPARE(selectedRow(m_page), kept ? 3 : 0);
        QCOMPARE(shownIds(m_page).first(), ids.at(kept ? 10 : 0));
    }

    // A run whose stored result holds an error code opens the error detail
    // page, any other the QC detail page, each with the origin of this list.
    void detailsRouting_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("origin");
        QTest::newRow("measured") << "15.2;7.5" << 44 << 0;
        QTest::newRow("error code") << "E011:加样超时，请重新检测" << 12 << 2;
        QTest::newRow("code inside") << "15.2;E015" << 12 << 2;
        QTest::newRow("lower case only") << "e011:timeout" << 44 << 0;
    }
    void detailsRouting()
    {
        QFETCH(QString, result);
        QFETCH(int, page);
        QFETCH(int, origin);
        store(tqtest::qcRun("QC0009", kNewest.addSecs(-60)));
        auto r = tqtest::qcRun("QC0001", kNewest);
        r->detectResult = result;
        const long id = store(r);
        QVERIFY(id > 0);
        QVERIFY(showPage(m_page, QVariant()));
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        tapCell(m_page, 1, 1);
        detailButton(m_page, 0)->click();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), page);
        QCOMPARE(spy.at(0).at(1).toList(), (QVariantList{origin, int(id)}));
    }

    // Delete asks first; OK removes the selected run from the database and
    // its raw-data file from the QC folder, and nothing of other runs.
    void deleteRemovesRunAndFile_data()
    {
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("file");
        QTest::newRow("passed") << true << "QC_TQ3102600017_Pass_20260302094105.csv";
        QTest::newRow("failed") << false << "QC_TQ3102600017_Failed_20260302094105.csv";
    }
    void deleteRemovesRunAndFile()
    {
        QFETCH(bool, passed);
        QFETCH(QString, file);
        const QDateTime time(QDate(2026, 3, 2), QTime(9, 41, 5, 120), Qt::LocalTime);
        const long older = store(tqtest::qcRun("QC0002", time.addSecs(-60), 2, passed));
        const long doomed = store(tqtest::qcRun("QC0001", time, 4, passed));
        const long newer = store(tqtest::qcRun("QC0001", time.addSecs(1), 4, passed));
        const QString dir = CsvFile::qcRoot();
        const QStringList others = {
            // the runs a second before and after, the other verdict at the
            // same time, the run a minute before
            QString(file).replace("094105", "094104"), QString(file).replace("094105", "094106"),
            passed ? "QC_TQ3102600017_Failed_20260302094105.csv" : "QC_TQ3102600017_Pass_20260302094105.csv",
            QString(file).replace("094105", "094005"),
        };
        const QStringList all = QStringList(others) << file;
        for (const QString& name : all)
            touch(dir + "/" + name);
        touch(dir + "/old/" + file); // a copy below the folder is not the run's file

        QVERIFY(showPage(m_page, QVariant()));
        tapCell(m_page, 1, 1);
        QCOMPARE(shownIds(m_page).at(1), doomed);

        // Cancel keeps everything.
        QString question;
        answerQuestion("pushButton_Cancel", &question);
        m_page->pushButton_delete->click();
        QCOMPARE(question, QString("请确认是否删除"));
        QCOMPARE(storedIds().size(), 3);
        QVERIFY(QFile::exists(dir + "/" + file));

        answerQuestion("pushButton_OK", nullptr);
        m_page->pushButton_delete->click();
        QCOMPARE(storedIds(), (QList<long>{older, newer}));
        QVERIFY(!QFile::exists(dir + "/" + file));
        for (const QString& name : others)
            QVERIFY2(QFile::exists(dir + "/" + name), qPrintable(name));
        QVERIFY(QFile::exists(dir + "/old/" + file));
        QTRY_COMPARE_WITH_TIMEOUT(shownIds(m_page), (QList<long>{newer, older}), 5000);
    }

    // A second press on Next that comes while the first one's refresh runs
    // is ignored: one page on, not two.
    void nextIgnoredWhileBusy()
    {
        storeMix(25);
        QVERIFY(showPage(m_page, QVariant()));
        IconButton* next = m_page->form().pushButton_Next;
        auto second = std::make_shared<bool>(false);
        QTimer::singleShot(0, next, [next, second] {
            next->click();
            *second = true;
        });
        next->click();
        QTRY_VERIFY(*second);
        QCOMPARE(m_page->form().label_Page->text(), QString("2/3"));
        next->click();
        QCOMPARE(m_page->form().label_Page->text(), QString("3/3"));
    }

    // After a refresh the first row is selected, so Delete removes it
    // without a tap; deleting the only run of the last page shows page 1.
    void deleteLastOfLastPage()
    {
        const QList<long> ids = storeMix(11);
        QVERIFY(showPage(m_page, QVariant()));
        m_page->form().pushButton_Next->click();
        QCOMPARE(m_page->form().label_Page->text(), QString("2/2"));
        QCOMPARE(cellText(m_page, 0, 0), QString("11"));
        answerQuestion("pushButton_OK", nullptr);
        m_page->pushButton_delete->click();
        QVERIFY(!storedIds().contains(ids.last()));
        QCOMPARE(m_page->form().label_Page->text(), QString("1/1"));
        QCOMPARE(shownIds(m_page), ids.mid(0, 10));
        QVERIFY(!m_page->form().pushButton_Next->isEnabled());
    }

    // While another box is up the question counts as No.
    void deleteRefusedWhileBoxShown()
    {
        storeMix(2);
        QVERIFY(showPage(m_page, QVariant()));
        DialogSingleton::getInstance()->showOkDlg("busy", BaseDialog::WarningType, true, false);
        m_page->pushButton_delete->click();
        DialogSingleton::getInstance()->hideDlg();
        QCOMPARE(storedIds().size(), 2);
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::newRow("back") << "pushButton_back" << 19;
        QTest::newRow("search") << "pushButton_query" << 22;
        QTest::newRow("QC test") << "pushButton_qualityControlTest" << 36;
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        QVERIFY(showPage(m_page, QVariant()));
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        auto* b = m_page->findChild<IconButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), page);
        QVERIFY(!spy.at(0).at(1).isValid());
    }

    // Leaving the page empties the table.
    void hideClears()
    {
        storeMix(3);
        QVERIFY(showPage(m_page, QVariant()));
        m_page->hide();
        QCOMPARE(m_page->form().table_qc->filledRows, 0);
        QCOMPARE(cellText(m_page, 0, 1), QString());
        QVERIFY(!detailButton(m_page, 0));
    }

private:
    QWidget m_window;
    QCResultWidget* m_page = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestQCList)
#include "tst_qclist.moc"
