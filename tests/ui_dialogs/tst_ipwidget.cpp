// The IPv4 entry: typing rules, focus advance, change reports and parsing.

#include "Keyboard/Code/globalkeyboard.h"
#include "TestSupport.h"

#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"

#include <QLineEdit>

// Drives an IpWidget through key clicks and direct calls, and checks the text, the focus and the
// sigIpChange reports that come out. QtTest calls init() before each test and each data row, so a
// test starts with four empty fields on a page that is shown and active. The keyboard is a
// singleton set up once in initTestCase(), so its state is shared by the tests. Octets are
// numbered from 1 to 4, left to right.
class TestIpWidget : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_page;
    // Owned by m_page as its Qt parent, so it is gone once cleanup() has reset the page.
    IpWidget* m_ip = nullptr;

private slots:
    void initTestCase()
    {
        // The instrument's screen in place of the offscreen one, and a
        // keyboard to open.
        GlobalKeyboard::GetInstance()->setScreenGeometry(QRect(0, 0, 800, 1280));
        GlobalKeyboard::GetInstance()->initKeyBoard();
    }
    void init()
    {
        m_page = std::make_unique<QWidget>();
        m_ip = new IpWidget(m_page.get());
        m_page->show();
        QApplication::setActiveWindow(m_page.get());
        // hasFocus() holds only inside the active window, so without this wait the focus checks
        // could fail by timing.
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    }
    void cleanup()
    {
        m_page.reset();
        // The direction belongs to the application. Restoring it here also covers a check in
        // staysLeftToRight() that fails and returns early.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void setIpParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("plain") << "192.168.1.10" << "192.168.1.10";
        // Empty parts are dropped before counting: "1..2.3.4" leaves 1, 2, 3 and 4. A text that
        // does not leave four parts reads back as "...", four empty fields joined by dots.
        QTest::newRow("empty part dropped") << "1..2.3.4" << "1.2.3.4";
        // setIp() does not apply the 255 limit that typing meets, see typingRules().
        QTest::newRow("not checked") << "300.1.1.1" << "300.1.1.1";
        QTest::newRow("empty") << "" << "...";
        QTest::newRow("three parts") << "1.2.3" << "...";
        QTest::newRow("five parts") << "1.2.3.4.5" << "...";
        QTest::newRow("dots only") << "...." << "...";
    }
    void setIpParsing()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        m_ip->setIp(text);
        QCOMPARE(m_ip->getIp(), result);
    }

    void setIpReportsEachField()
    {
        QSignalSpy spy(m_ip, &IpWidget::sigIpChange);
        m_ip->setIp("192.168.1.10");
        // One report per field, carrying the whole address as it stands at that moment, so a
        // listener sees three partial addresses before the full one.
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("192..."));
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("192.168.1.10"));
        // Three-digit octets move the focus on.
        QVERIFY(m_ip->octet(3)->hasFocus());
    }

    void getIpUnchecked()
    {
        m_ip->octet(1)->setText("10");
        m_ip->octet(3)->setText("0");
        m_ip->octet(4)->setText("1");
        // Empty fields are joined like filled ones, so the result need not be a valid address.
        QCOMPARE(m_ip->getIp(), QStringLiteral("10..0.1"));
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("field1");
        QTest::newRow("255") << "255" << "255";
        // 25 is accepted, but a 6 would make 256, above 255, so that key is dropped and "25"
        // stays.
        QTest::newRow("256 refused at the 6") << "256" << "25";
        QTest::newRow("leading zero") << "05" << "05";
        QTest::newRow("dot refused") << "1." << "1";
        QTest::newRow("letters refused") << "a1b" << "1";
        QTest::newRow("300 refused") << "300" << "30";
        QTest::newRow("199") << "199" << "199";
    }
    void typingRules()
    {
        QFETCH(QString, keys);
        QFETCH(QString, field1);
        m_ip->octet(1)->setFocus();
        // keyClicks() sends every key to field 1, even after a third digit has moved the focus on.
        QTest::keyClicks(m_ip->octet(1), keys);
        QCOMPARE(m_ip->octet(1)->text(), field1);
    }

    void thirdDigitAdvances()
    {
        m_ip->octet(3)->setFocus();
        QTest::keyClicks(m_ip->octet(3), "12");
        QVERIFY(m_ip->octet(3)->hasFocus());
        QTest::keyClicks(m_ip->octet(3), "7");
        QVERIFY(m_ip->octet(4)->hasFocus());
        QCOMPARE(GlobalKeyboard::GetInstance()->boundEdit(), m_ip->octet(4)); // the keyboard follows
        // 255 fills the field and the further 0 is refused.
        QTest::keyClicks(m_ip->octet(4), "2550");
        QCOMPARE(m_ip->octet(4)->text(), QStringLiteral("255"));
        QVERIFY(m_ip->octet(4)->hasFocus()); // the last field never advances
    }

    void clearReportsPerField()
    {
        m_ip->setIp("10.0.0.1");
        QSignalSpy spy(m_ip, &IpWidget::sigIpChange);
        m_ip->clear();
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("..."));
        m_ip->octet(2)->setText("5");
        // Drops the report caused by setText(), so the count below belongs to clear() alone: one
        // filled field, one report.
        spy.clear();
        m_ip->clear();
        QCOMPARE(spy.count(), 1);
    }

    void clearInputFocus()
    {
        m_ip->octet(2)->setFocus();
        m_ip->ClearInputFocus();
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!m_ip->octet(i)->hasFocus());
    }

    void staysLeftToRight()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_ip->resize(861, 58);
        m_page->resize(900, 100);
        // Lets the layouts place the fields, so that the positions compared below are real ones.
        QApplication::processEvents();
        QCOMPARE(m_ip->layoutDirection(), Qt::LeftToRight);
        QVERIFY(m_ip->octet(1)->mapTo(m_ip, QPoint()).x() < m_ip->octet(4)->mapTo(m_ip, QPoint()).x());
        // The name matters elsewhere: IsTechnicalWidget() recognises a line edit such as
        // "lineEdit_ip_4" by its object name.
        QVERIFY(m_ip->octet(1)->objectName() == "lineEdit_ip_1");
    }
};

TQ_TEST_MAIN(TestIpWidget)
#include "tst_ipwidget.moc"
