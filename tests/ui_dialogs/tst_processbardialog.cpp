// The progress dialog: timed steps, index and percentage rounding, show and
// hide, and its place in the message-box service.

#include "TestSupport.h"

#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/circularprogessbar.h"

// Drives a progress dialog and reads the result back from its ring, as a shown text and as an
// exact value. Each test gets a new window and dialog from init(). startBarAuto() turns a duration
// into a number of steps and starts the timer. Most tests then call onBarTimeout() themselves, one
// call for one tick, so they need not wait for real time. The last test goes through the shared
// dialog service instead of m_dlg.
class TestProcessBarDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    // Has m_window as its parent and is deleted with it, so the pointer is valid only between
    // init() and cleanup().
    ProcessBarDialog* m_dlg = nullptr;

    QString text() const { return m_dlg->ring()->text(); }
    double value() const { return m_dlg->ring()->progressValue(); }

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 1280);
        m_dlg = new ProcessBarDialog(m_window.get());
        m_dlg->hide();
    }
    void cleanup() { m_window.reset(); }

    void barValueText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // The shown text cuts the fraction off instead of rounding: 37.8 gives 37% and 99.9 still
        // gives 99%.
        QTest::newRow("37.8") << 37.8f << "37%";
        QTest::newRow("99.9") << 99.9f << "99%";
        QTest::newRow("0") << 0.0f << "0%";
        QTest::newRow("100") << 100.0f << "100%";
        QTest::newRow("2.5") << 2.5f << "2%";
    }
    void barValueText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        m_dlg->setBarValue(value);
        QCOMPARE(this->text(), text);
        // The ring keeps the fraction that the text drops. The expected value is widened from the
        // float, because 37.8f as a double is not equal to the literal 37.8.
        QCOMPARE(this->value(), double(value));
    }

    void rangeFromDuration_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("range");
        // One step stands for 100 ms and the division drops the rest: 4000 / 100 = 40, 150 gives 1
        // and 1099 gives 10.
        QTest::newRow("4000") << 4000 << 40;
        QTest::newRow("30000") << 30000 << 300;
        QTest::newRow("150") << 150 << 1;
        QTest::newRow("1099") << 1099 << 10;
    }
    void rangeFromDuration()
    {
        QFETCH(int, ms);
        QFETCH(int, range);
        m_dlg->startBarAuto(ms);
        QCOMPARE(m_dlg->stepRange(), range);
        QCOMPARE(m_dlg->stepIndex(), 0);
        QVERIFY(m_dlg->isRunning());
        // Starting the run does not bring the dialog up; that takes a separate show().
        QVERIFY(!m_dlg->isVisible());
    }

    void stepsAndStop()
    {
        m_dlg->startBarAuto(4000);
        m_dlg->onBarTimeout();
        // One step of 40 is 100 / 40 = 2.5 percent.
        QCOMPARE(value(), 2.5);
        for (int i = 1; i < 40; ++i)
            m_dlg->onBarTimeout();
        QCOMPARE(m_dlg->stepIndex(), 40);
        QCOMPARE(value(), 100.0);
        QVERIFY(m_dlg->isRunning());
        m_dlg->onBarTimeout(); // the tick after the last step stops
        QVERIFY(!m_dlg->isRunning());
        QCOMPARE(text(), QStringLiteral("100%"));
    }

    void thirdsRoundDown()
    {
        m_dlg->startBarAuto(300);
        m_dlg->onBarTimeout();
        QCOMPARE(text(), QStringLiteral("33%"));
        m_dlg->onBarTimeout();
        QCOMPARE(text(), QStringLiteral("66%"));
        QCOMPARE(float(value()), 2.0f / 3 * 100);
    }

    void modifyIndex()
    {
        m_dlg->startBarAuto(30000);
        m_dlg->modifyIndex(0.5f);
        // Half of 300 steps is 150, and the index lands one further, at 151. The full fraction
        // below ends at 300, not 301.
        QCOMPARE(m_dlg->stepIndex(), 151);
        QVERIFY(m_dlg->isRunning());
        m_dlg->modifyIndex(1.0f);
        QCOMPARE(m_dlg->stepIndex(), 300);
        // Reaching the end this way stops the timer at once, whereas stepping there needs one more
        // tick.
        QVERIFY(!m_dlg->isRunning());
        QCOMPARE(text(), QStringLiteral("100%"));
    }

    void timerRunsEvery100ms()
    {
        m_dlg->startBarAuto(150);
        // A range of 1 takes one tick to fill and a second to stop, about 200 ms; the rest of the
        // limit is slack for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->isRunning(), 2000);
        QCOMPARE(m_dlg->stepIndex(), 1);
        QCOMPARE(text(), QStringLiteral("100%"));
    }

    void showResetsDisplayHideStops()
    {
        m_window->show();
        m_dlg->startBarAuto(4000);
        for (int i = 0; i < 10; ++i)
            m_dlg->onBarTimeout();
        m_dlg->show();
        QCOMPARE(text(), QStringLiteral("0%"));
        // show() resets only the ring. The step index survives, so a run already under way carries
        // on from step 10.
        QCOMPARE(m_dlg->stepIndex(), 10);
        m_dlg->hide();
        QVERIFY(!m_dlg->isRunning());
        m_dlg->show();
        QCOMPARE(text(), QStringLiteral("0%"));
        QVERIFY(!m_dlg->isRunning());
    }

    void veryShortDurationIsComplete()
    {
        m_dlg->startBarAuto(50);
        // 50 / 100 gives no steps at all, so there is no fraction to compute; the first tick has
        // to stop the run and show 100%.
        QCOMPARE(m_dlg->stepRange(), 0);
        m_dlg->onBarTimeout();
        QVERIFY(!m_dlg->isRunning());
        QCOMPARE(text(), QStringLiteral("100%"));
    }

    void sharedInstanceBlocksMessages()
    {
        m_window->show();
        DialogSingleton::getInstance()->init(m_window.get());
        auto* bar = qobject_cast<ProcessBarDialog*>(
            DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg));
        QVERIFY(bar);
        bar->setTitle("Restarting");
        bar->show();
        QVERIFY(DialogSingleton::getInstance()->isOtherDlgShow());
        // While the progress dialog is up, the service refuses a message and returns false.
        QVERIFY(!DialogSingleton::getInstance()->showInfoDlg("q", "OK", "Cancel"));
        DialogSingleton::getInstance()->hideDlg();
        QVERIFY(!bar->isVisible());
        QCOMPARE(bar->title(), QStringLiteral("Restarting"));
    }
};

TQ_TEST_MAIN(TestProcessBarDialog)
#include "tst_processbardialog.moc"
