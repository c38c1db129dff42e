// Cards made by the simulated board, read by the real camera service
// through the simulated camera: what the card-check page receives.

#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "Util/QRCode/qrcodetool.h"
#include "TestSupport.h"
#include "boardsim.h"
#include "log/Log.h"

#include <QSignalSpy>

class TstBoardSimCamera : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(qgetenv("LD_PRELOAD").contains("camsim"), "the simulated camera must be preloaded");
        qRegisterMetaType<QImage>();
        spdlog_init();
        QVERIFY(m_board.start(QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT"))));
    }

    void cameraReadsTheCard_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("item");
        QTest::newRow("APTT-PT") << "card APTT-PT" << "APTT-PT";
        QTest::newRow("five items, citrated") << "card APTT-PT-FIB-TT1-TT2 citrated" << "APTT-PT-FIB-TT1-TT2";
        QTest::newRow("ACT") << "card ACT" << "ACT";
        QTest::newRow("self-check card") << "card selfcheck" << "InstrumentSelfCheck";
    }
    void cameraReadsTheCard()
    {
        QFETCH(QString, line);
        QFETCH(QString, item);
        const QString before = m_board.sim()->lastCardCode();
        m_board.sim()->command(line);
        QTRY_VERIFY(m_board.sim()->lastCardCode() != before);
        QSignalSpy code(QRCodeSingleton::getInstance(), &QRCodeSingleton::sigSendCode);
        QRCodeSingleton::getInstance()->startScan();
        QVERIFY(code.wait(15000));
        QCOMPARE(code.first().first().toString(), m_board.sim()->lastCardCode());
        TestCardQRcodeInfo info;
        QVERIFY(QRCodeTool().parseQRcode(code.first().first().toString(), info));
        QCOMPARE(info.itemName, item);
    }

private:
    BoardSimRunner m_board;
};

TQ_TEST_MAIN(TstBoardSimCamera)
#include "tst_boardsimcamera.moc"
