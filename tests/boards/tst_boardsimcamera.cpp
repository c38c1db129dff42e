// Cards made by the simulated board, read by the real camera service
// through the simulated camera: what the card-check page receives.

#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Util/QRCode/qrcodetool.h"
#include "TestSupport.h"
#include "boardsim.h"
#include "log/Log.h"

#include <QSignalSpy>

// Both tests send text commands to one simulated board, started once in initTestCase and shared by
// every row. They wait until the board's last card code or picture differs from the one saved
// before the command, then check the outcome. One follows the code through the scan signal and the
// parser; the other reads the control file and pictures on disk.
class TstBoardSimCamera : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A preload takes effect only at program start, so it must already be in the environment.
        // A failure here keeps the tests from running.
        QVERIFY2(qgetenv("LD_PRELOAD").contains("camsim"), "the simulated camera must be preloaded");
        qRegisterMetaType<QImage>();
        spdlog_init();
        QVERIFY(m_board.start(QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT"))));
    }

    void cameraReadsTheCard_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("project");
        // Project 0 is expected of the cards that are not for blood typing.
        QTest::newRow("APTT-PT") << "card APTT-PT" << "APTT-PT" << 0;
        QTest::newRow("five items, citrated") << "card APTT-PT-FIB-TT1-TT2 citrated" << "APTT-PT-FIB-TT1-TT2" << 0;
        QTest::newRow("ACT") << "card ACT" << "ACT" << 0;
        QTest::newRow("self-check card") << "card selfcheck" << "InstrumentSelfCheck" << 0;
        QTest::newRow("dog blood-typing card") << "bloodcard dog ch1 yes" << "BloodType" << int(BloodProjectDog);
        QTest::newRow("cat blood-typing card") << "bloodcard cat ch1 no ch2 yes" << "BloodType" << int(BloodProjectCat);
    }
    void cameraReadsTheCard()
    {
        QFETCH(QString, line);
        QFETCH(QString, item);
        QFETCH(int, project);
        const QString before = m_board.sim()->lastCardCode();
        m_board.sim()->command(line);
        // The previous row's code may still be there, so the wait is for a change, not merely for
        // a code that is not empty.
        QTRY_VERIFY(m_board.sim()->lastCardCode() != before);
        // Created after the card has changed but before the scan starts, so that a quick read is
        // not missed.
        QSignalSpy code(QRCodeSingleton::getInstance(), &QRCodeSingleton::sigSendCode);
        QRCodeSingleton::getInstance()->startScan();
        QVERIFY(tqtest::waitForSignals(code, 1, 15000));
        QCOMPARE(code.first().first().toString(), m_board.sim()->lastCardCode());
        TestCardQRcodeInfo info;
        QVERIFY(QRCodeTool().parseQRcode(code.first().first().toString(), info));
        QCOMPARE(info.itemName, item);
        QCOMPARE(int(info.bloodTypeProject), project);
    }

    // A blood-typing card: the camera shows its compare photograph, then at
    // the given time of its stream the finish photograph, until the card is
    // pulled.
    void bloodCardPhotographs()
    {
        const QString sysroot = QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT"));
        const QString before = m_board.sim()->lastCardPicture();
        m_board.sim()->command("bloodcard cat ch1 yes ch2 yes switch 4000 age 10 months 6");
        QTRY_VERIFY(m_board.sim()->lastCardPicture() != before);
        QVERIFY(m_board.sim()->lastCardPicture().endsWith("/compare.png"));
        const QString compare = m_board.sim()->lastCardPicture();
        const QString finish = QFileInfo(compare).absolutePath() + "/finish.png";
        const QStringList ctl = QString::fromUtf8(tqtest::readFile(sysroot + "/tmp/camsim.ctl")).split('\n');
        // The list was split at line ends, so this matches a whole line, not part of one.
        QVERIFY(ctl.contains("image " + compare));
        QVERIFY(ctl.contains("then 4000 " + finish));
        QCOMPARE(QImage(compare).size(), QSize(640, 480));
        QCOMPARE(QImage(finish).size(), QSize(640, 480));
        QVERIFY(QImage(compare) != QImage(finish));
        EBloodTypeProject project = BloodProjectNone;
        QDate made;
        QVERIFY(BloodTypeSimulationSupport::ParseProject(m_board.sim()->lastCardCode(), project, made));
        QCOMPARE(project, BloodProjectCat);
        // The months are two digits at offset 8, padded with zero: 6 gives "06", as 18 ends the
        // lot "1072DB2118".
        QCOMPARE(m_board.sim()->lastCardCode().mid(8, 2), QString("06"));
        QCOMPARE(tqtest::readFile(sysroot + "/tmp/card.txt").trimmed(), m_board.sim()->lastCardCode().toUtf8());

        m_board.sim()->command("pull");
        // Here the search is through the whole text, so an image line with any path keeps the wait
        // going.
        QTRY_VERIFY(!QString::fromUtf8(tqtest::readFile(sysroot + "/tmp/camsim.ctl")).contains("image "));
        // Checked once without waiting: the switch line must be gone no later than the image line.
        QVERIFY(!QString::fromUtf8(tqtest::readFile(sysroot + "/tmp/camsim.ctl")).contains("then "));
    }

private:
    BoardSimRunner m_board;
};

TQ_TEST_MAIN(TstBoardSimCamera)
#include "tst_boardsimcamera.moc"
