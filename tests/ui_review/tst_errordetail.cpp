// The error detail page: the stored error text split into code and message,
// the patient or QC record by origin, and Back to the list it came from.

#include "TestSupport.h"

#include "log/Log.h"

#include "Database/QCReport.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "TestDatabase.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Review/testerrorresultdetail.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// Returns the id QxOrm writes into the record, or -1 if the insert fails. The conditional runs the
// insert before it reads r->id, so the order inside this line matters.
long storeTest(const QString& text)
{
    auto r = QSharedPointer<TestReport>::create();
    r->pid = "P0301";
    r->testResult = text;
    r->isError = true;
    r->visible = true;
    return qx::dao::insert(r).type() == QSqlError::NoError ? long(r->id) : -1;
}

long storeQc(const QString& text)
{
    auto r = QSharedPointer<QCReport>::create();
    r->detectResult = text;
    r->visible = true;
    return qx::dao::insert(r).type() == QSqlError::NoError ? long(r->id) : -1;
}

// The page parameter is a list of two entries, the origin first and the record id second. The id
// is narrowed to int, so it has to fit one.
QVariant param(int origin, long id)
{
    return QVariantList{origin, int(id)};
}

} // namespace

// One page object serves all the tests while the database is made anew for each, so label texts
// outlive a test and have to be refilled before they are compared.
class TestErrorDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        m_window.resize(800, 1280);
        m_window.show();
        // The page is a child of m_window, which deletes it; m_page only refers to it.
        m_page = new TestErrorDetailWidget(&m_window);
        m_page->setGeometry(0, 0, 800, 1064);
        m_page->hide();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        // Runs before each test and each data row. The old file goes while no TestDatabase is
        // open, so records of an earlier row can't turn up and both tables start numbering alike.
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<QCReport>().type(), QSqlError::NoError);
    }
    void cleanup()
    {
        // The page has to be hidden here, because show() on a visible widget does nothing and the
        // next test would then compare old texts.
        m_page->hide();
        // The direction belongs to the whole application. It is restored here and not in the test
        // that changes it, because a failed QCOMPARE leaves the test function at once, while
        // cleanup still runs.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        m_db.reset();
    }

    void constructed()
    {
        // A fresh page is used so that the texts are those of the constructor, untouched by any
        // showing of m_page.
        TestErrorDetailWidget page(&m_window);
        const Ui_TestErrorDetailWidget& f = page.form();
        QCOMPARE(f.label->text(), QStringLiteral("检测异常"));
        QCOMPARE(f.label_error->text(), QStringLiteral("错误代码:"));
        QCOMPARE(f.label_information->text(), QString());
        QCOMPARE(f.pushButton_Back->caption(), QStringLiteral("返回"));
        QVERIFY(!f.label_icon->pixmap(Qt::ReturnByValue).isNull());
    }

    void splitsCodeAndMessage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("codeLine");
        QTest::addColumn<QString>("message");
        QTest::newRow("code and message") << "E011:加样超时" << "错误代码:  E011" << "加样超时";
        QTest::newRow("no colon") << "E015" << "" << "E015";
        // A colon at index 0 leaves no code before it, so the whole text, colon included, becomes
        // the message and the code line is empty, just as without a colon.
        QTest::newRow("colon first") << ":xyz" << "" << ":xyz";
        QTest::newRow("dotted sub-code") << "E003.2:光学组件实时采样异常" << "错误代码:  E003.2"
                                         << "光学组件实时采样异常";
        QTest::newRow("space after the colon stays") << "E006: 样本量不足" << "错误代码:  E006" << " 样本量不足";
        // The split is at index 4: "E017" goes to the code line and the rest, with its second
        // colon, stays one message.
        QTest::newRow("only the first colon splits") << "E017:加热超时:37.50" << "错误代码:  E017" << "加热超时:37.50";
        QTest::newRow("code trimmed") << " E007 :样本量过多" << "错误代码:  E007" << "样本量过多";
        QTest::newRow("empty text") << "" << "" << "";
    }
    void splitsCodeAndMessage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, codeLine);
        QFETCH(QString, message);
        // The labels are compared straight after the show, with no waiting, so the page has to
        // fill them before show() returns.
        showPage(param(0, storeTest(stored)));
        QCOMPARE(m_page->form().label_error->text(), codeLine);
        QCOMPARE(m_page->form().label_information->text(), message);
    }

    // QC origins read the QC record even when a patient record has the
    // same id; a missing record gives empty lines.
    void recordByOrigin_data()
    {
        QTest::addColumn<int>("origin");
        QTest::addColumn<QString>("message");
        QTest::newRow("review list") << 0 << "patient";
        QTest::newRow("query results") << 1 << "patient";
        QTest::newRow("QC result list") << 2 << "qc";
        QTest::newRow("QC query results") << 3 << "qc";
        // An origin outside 0 to 3 reads the patient record.
        QTest::newRow("other origin") << 7 << "patient";
    }
    void recordByOrigin()
    {
        QFETCH(int, origin);
        QFETCH(QString, message);
        const long test = storeTest("E011:patient");
        // Both tables are empty before these inserts, so the two records get the same id and only
        // the message tells which table was read.
        QCOMPARE(storeQc("E013:qc"), test);
        showPage(param(origin, test));
        QCOMPARE(m_page->form().label_information->text(), message);
        m_page->hide();

        // Each table holds one record and 99 names neither. The hide before this makes the second
        // show take effect, and the empty lines show that the first texts were replaced.
        showPage(param(origin, 99));
        QCOMPARE(m_page->form().label_error->text(), QString());
        QCOMPARE(m_page->form().label_information->text(), QString());
    }

    void tooShortParameterKeepsLines()
    {
        showPage(param(0, storeTest("E011:加样超时")));
        m_page->hide();
        // The list has an origin but no id, so the page leaves both labels alone, unlike a missing
        // record, which empties them.
        showPage(QVariant(QVariantList{0}));
        QCOMPARE(m_page->form().label_error->text(), QStringLiteral("错误代码:  E011"));
        QCOMPARE(m_page->form().label_information->text(), QStringLiteral("加样超时"));
    }

    void codeTitleRightToLeft()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        showPage(param(0, storeTest("E011:加样超时")));
        QLabel* code = m_page->form().label_error;
        // U+202A and U+202C enclose the line as left-to-right text, so the code, the colon and the
        // title keep this order inside a right-to-left layout.
        QCOMPARE(code->text(), QString(QChar(0x202A)) + "E011:错误代码" + QChar(0x202C));
        QCOMPARE(code->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(m_page->form().label_information->text(), QStringLiteral("加样超时"));
    }

    // A page of -1 stands for no request at all. The review and QC lists are sent 1, the two query
    // pages an invalid QVariant.
    void backRoads_data()
    {
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<int>("page");
        QTest::addColumn<QVariant>("sent");
        QTest::newRow("review list") << param(0, 3) << 5 << QVariant(1);
        QTest::newRow("query results") << param(1, 3) << 14 << QVariant();
        QTest::newRow("QC result list") << param(2, 3) << 21 << QVariant(1);
        QTest::newRow("QC query results") << param(3, 3) << 23 << QVariant();
        QTest::newRow("other origin") << param(9, 3) << 23 << QVariant();
        QTest::newRow("no parameter") << QVariant() << -1 << QVariant();
        QTest::newRow("one entry") << QVariant(QVariantList{1}) << -1 << QVariant();
    }
    void backRoads()
    {
        QFETCH(QVariant, param);
        QFETCH(int, page);
        QFETCH(QVariant, sent);
        // The page isn't shown and no record 3 is stored: the way back depends on the parameter at
        // the time of the click, not on a record.
        m_page->pageParam = param;
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        m_page->form().pushButton_Back->click();
        if (page < 0) {
            QCOMPARE(spy.count(), 0);
            return;
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), page);
        const QVariant got = spy.at(0).at(1).value<QVariant>();
        // Validity is compared first because toInt() gives 0 for an invalid QVariant, which would
        // hide the difference between nothing and a sent 0.
        QCOMPARE(got.isValid(), sent.isValid());
        if (sent.isValid())
            QCOMPARE(got.toInt(), sent.toInt());
    }

private:
    // Expects a hidden page. The parameter is set first because showing the page is what reads it.
    void showPage(const QVariant& p)
    {
        m_page->pageParam = p;
        m_page->show();
    }

    QWidget m_window;
    TestErrorDetailWidget* m_page = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file.
TQ_TEST_MAIN(TestErrorDetail)
#include "tst_errordetail.moc"
