// The LED board: lamp frames, the parser, re-synchronising reassembly, and
// the real LedUart against the simulated LED board.

#include "LedBox/leduart.h"
#include "boardfixture.h"
#include "log/Log.h"

#include <QSignalSpy>

using namespace boardtest;

namespace {

// Checks the LED link from single frames up to a running worker. LedFrame hands out frames through
// sendDataSig without their CRC and parses received ones into an Ack, a reply flag and a version;
// LedUart cuts the byte stream into whole frames for its queue. A frame is 7B 03, a two-byte
// length, a two-byte command, a status byte, the payload and a four-byte CRC, and the length
// counts all that follows it. The last three tests wait for the simulated board's version before
// sending lamps.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Builds a frame as it appears on the line. The bad-CRC form flips one bit of the last byte after
// the CRC is added, so head and length stay valid and the checksum alone is wrong.
QByteArray ledFrame(quint16 cmd, quint8 status, const QByteArray& payload, bool badCrc = false)
{
    QByteArray f = LedFrame::pack(LedElecCommand(cmd), QByteArray(1, char(status)) + payload);
    SerialPortObj::appendCrc32(f);
    if (badCrc)
        f[f.size() - 1] = char(f.at(f.size() - 1) ^ 1);
    return f;
}

} // namespace

class TstLedLink : public QObject
{
    Q_OBJECT
private slots:
    void lampFrames_data();
    void lampFrames();
    void lampRequestsInOrder();
    void parser_data();
    void parser();
    void firmwareImage_data();
    void firmwareImage();
    void reassembly_data();
    void reassembly();
    void receiveQueueBounded();
    void againstSimulatedBoard();
    void resyncOnTheLine();
    void unansweredCommandHoldsTwoSeconds();
};

void TstLedLink::lampFrames_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("1 start-up") << 1 << hex("7B 03 00 08 CD 03 FF 01 F9 9E 18 D0");
    // Lamp states and wire bytes are not the same numbers: ready is 2 but goes out as 03, busy is
    // 3 but goes out as 02.
    QTest::newRow("2 ready") << 2 << hex("7B 03 00 08 CD 03 FF 03 45 84 30 09");
    QTest::newRow("3 busy") << 3 << hex("7B 03 00 08 CD 03 FF 02 99 E9 AA BE");
    QTest::newRow("4 fault") << 4 << hex("7B 03 00 08 CD 03 FF 04 59 06 CE 62");
    // States without a lamp send no payload byte, so the length drops from 8 to 7: command 2,
    // status 1, CRC 4.
    QTest::newRow("0 none") << 0 << hex("7B 03 00 07 CD 03 FF 77 DB 54 98");
    QTest::newRow("7 none") << 7 << hex("7B 03 00 07 CD 03 FF 77 DB 54 98");
}

void TstLedLink::lampFrames()
{
    QFETCH(int, state);
    QFETCH(QByteArray, wire);
    LedFrame f;
    QSignalSpy sent(&f, &LedFrame::sendDataSig);
    f.setLedColor(LedFrame::HorseLampStatus(state));
    QCOMPARE(sent.count(), 1);
    QByteArray frame = sent.first().at(0).toByteArray();
    QVERIFY(sent.first().at(1).toBool());
    SerialPortObj::appendCrc32(frame);
    QCOMPARE(frame.toHex(' '), wire.toHex(' '));
}

void TstLedLink::lampRequestsInOrder()
{
    LedFrame f;
    QSignalSpy sent(&f, &LedFrame::sendDataSig);
    f.setHorseLEDColor(LedFrame::LampReady);
    f.setHorseLEDColor(LedFrame::LampFault);
    // Nothing may go out inside the call itself; the requests are sent later, from the event loop.
    QCOMPARE(sent.count(), 0);
    QTRY_COMPARE(sent.count(), 2);
    // Byte 7 is the lamp byte, after head 2, length 2, command 2 and status 1.
    QCOMPARE(quint8(sent.at(0).at(0).toByteArray().at(7)), quint8(3));
    QCOMPARE(quint8(sent.at(1).at(0).toByteArray().at(7)), quint8(4));
}

void TstLedLink::parser_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("ack");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QByteArray>("answer");
    // The payload is a row of texts, each led by its length: 01 41 is A. The third one, C, is the
    // version.
    QTest::newRow("version ABCD") << ledFrame(0xCD02, 0x00, hex("01 41 01 42 01 43 01 44")) << 0 << true << "C"
                                  << QByteArray();
    QTest::newRow("refused version") << ledFrame(0xCD02, 0x01, hex("01 41 01 42 01 43 01 44")) << 1 << false << ""
                                     << QByteArray();
    QTest::newRow("report leaves flag") << ledFrame(0xCD03, 0xFF, {}) << 0 << false << "" << QByteArray();
    QTest::newRow("status reply") << ledFrame(0xCD03, 0x00, {}) << 0 << true << "" << QByteArray();
    QTest::newRow("exchange with bad CRC answered 01")
        << ledFrame(0xCD11, 0x00, {}, true) << 1 << false << "" << hex("7b 03 00 07 cd 11 01");
    QTest::newRow("update start answered 00")
        << ledFrame(0xCD10, 0xFF, {}) << 0 << false << "" << hex("7b 03 00 07 cd 10 00");
    QTest::newRow("10-byte frame") << hex("7b 03 00 06 cd 03 00 00 00 00") << 1 << true << "" << QByteArray();
    // The texts may run into the CRC bytes: bounded by the frame.
    QTest::newRow("length past texts") << ledFrame(0xCD02, 0x00, hex("01 41 01 42 20 43")) << 0 << true
                                       << "__crc__" << QByteArray();
}

void TstLedLink::parser()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, ack);
    QFETCH(bool, flag);
    QFETCH(QString, version);
    QFETCH(QByteArray, answer);
    LedFrame f;
    Ack a;
    QSignalSpy sent(&f, &LedFrame::sendDataSig);
    f.parseFrame(frame, a);
    QCOMPARE(a.state.load(), ack);
    QCOMPARE(f.m_replyFlag.load(), flag);
    // The third text claims 0x20 = 32 bytes, yet only 43 and the four CRC bytes are left. What
    // follows the C depends on the CRC, so just the start is compared.
    if (version == QLatin1String("__crc__"))
        QVERIFY(f.getLEDVersion().startsWith(QLatin1Char('C')));
    else
        QCOMPARE(f.getLEDVersion(), version);
    if (answer.isEmpty()) {
        QCOMPARE(sent.count(), 0);
    } else {
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.first().at(0).toByteArray().toHex(' '), answer.toHex(' '));
        QCOMPARE(sent.first().at(1).toBool(), false);
    }
}

void TstLedLink::firmwareImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("packets");
    QTest::newRow("5116 refused") << "led.bin" << 5116 << 0;
    // The counts match 1024-byte packets over the image plus four bytes: 5117 + 4 = 5121 needs 6,
    // and 10236 + 4 = 10240 fills exactly 10. A refused file returns 0.
    QTest::newRow("5117 gives 6") << "led.bin" << 5117 << 6;
    QTest::newRow("10236 gives 10") << "led.bin" << 10236 << 10;
    QTest::newRow("upper-case BIN refused") << "led.BIN" << 10236 << 0;
}

void TstLedLink::firmwareImage()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, packets);
    tqtest::TestRoot root;
    QVERIFY(tqtest::writeFile(root.path(name), QByteArray(size, 'z')));
    LedFrame f;
    QCOMPARE(f.setLedUpdateFile(root.path(name)), packets);
    QSignalSpy sent(&f, &LedFrame::sendDataSig);
    // The count in the start frame comes from the argument, not from the chosen file, so even the
    // refused rows expect 0006.
    f.ledUpdateStartCmd(6);
    QCOMPARE(sent.first().at(0).toByteArray().toHex(), QByteArray("7b030009cd10ff0006"));
}

void TstLedLink::reassembly_data()
{
    const QByteArray a = ledFrame(0xCD03, 0x00, {});
    const QByteArray b = ledFrame(0xCD02, 0x00, hex("01 41 01 42 01 43 01 44"));
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::newRow("two frames in one read") << QList<QByteArray>{a + b} << QList<QByteArray>{a, b};
    QTest::newRow("junk before a frame") << QList<QByteArray>{hex("00 11") + a} << QList<QByteArray>{a};
    QTest::newRow("no head") << QList<QByteArray>{hex("01 02 03 04 05")} << QList<QByteArray>{};
    QTest::newRow("split 5 + 6") << QList<QByteArray>{a.left(5), a.mid(5)} << QList<QByteArray>{a};
    // Length 5 is less than command and CRC together need (2 + 4), so this head is dropped and the
    // search goes on.
    QTest::newRow("length 5 then good frame") << QList<QByteArray>{hex("7b 03 00 05") + a} << QList<QByteArray>{a};
    // 0801 is 2049. Believing it would hold b back until 2053 bytes had come; the head is
    // discarded instead.
    QTest::newRow("length 2049 then good frame") << QList<QByteArray>{hex("7b 03 08 01") + b} << QList<QByteArray>{b};
    // b needs 19 bytes but stops after 9. Counting alone would take the first 10 bytes of a as its
    // tail and lose a, so a has to be found again inside them.
    QTest::newRow("truncated frame, then good ones")
        << QList<QByteArray>{b.left(9), a, b} << QList<QByteArray>{a, b};
    // a still needs 7 bytes: the 2 junk bytes and the first 5 of b would fill it, yet b must come
    // out whole.
    QTest::newRow("junk while a frame is partial")
        << QList<QByteArray>{a.left(4), hex("99 98"), b} << QList<QByteArray>{b};
}

void TstLedLink::reassembly()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, frames);
    LedUart uart;
    for (const QByteArray& r : reads)
        uart.cutFrames(r);
    QCOMPARE(uart.m_recQueue, frames);
}

// A flood of frames faster than the 50 ms receive tick: the queue keeps the
// newest, and every frame it drops is logged.
void TstLedLink::receiveQueueBounded()
{
    tqtest::TestRoot root;
    spdlog_init();
    LedUart uart;
    const int sent = 3000;
    QList<QByteArray> frames;
    QByteArray flood;
    for (int i = 0; i < sent; ++i) {
        // The running number in two bytes makes every frame distinct, so the queue's ends show
        // which were kept; 300 becomes 01 2C.
        frames << ledFrame(0xCD03, 0x00, QByteArray(1, char(i >> 8)) + QByteArray(1, char(i)));
        flood += frames.last();
    }
    uart.cutFrames(flood);
    const int kept = uart.m_recQueue.size();
    QVERIFY2(kept > 0 && kept < sent, qPrintable(QString::number(kept)));
    // The limit is derived, not written here: were 1000 kept, the first would be frame 2000 and
    // 2000 drops would be logged.
    QCOMPARE(uart.m_recQueue.first(), frames.at(sent - kept));
    QCOMPARE(uart.m_recQueue.last(), frames.last());
    QCOMPARE(tqtest::logText(QStringLiteral("led")).count(QStringLiteral("receive queue full, oldest frame dropped")),
             sent - kept);
    spdlog_deinit();
}

void TstLedLink::againstSimulatedBoard()
{
    Bench b;
    LedLink link;
    link.start(b.ledPort());
    QTRY_COMPARE_WITH_TIMEOUT(link.worker.m_ledFrame.getLEDVersion(), QStringLiteral("LED-V1.0"), 5000);
    for (int s : {1, 2, 3, 4, 0})
        link.worker.m_ledFrame.setHorseLEDColor(LedFrame::HorseLampStatus(s));
    // Colours are the lamp bytes the board saw, hence 3 before 2; -1 stands for the frame without
    // a lamp byte.
    QTRY_COMPARE_WITH_TIMEOUT(b.sim()->ledColours(), QList<int>({1, 3, 2, 4, -1}), 5000);
}

void TstLedLink::resyncOnTheLine()
{
    Bench b;
    LedLink link;
    link.start(b.ledPort());
    QTRY_COMPARE_WITH_TIMEOUT(link.worker.m_ledFrame.getLEDVersion(), QStringLiteral("LED-V1.0"), 5000);
    // Junk before one reply, a cut frame before the next: both replies are
    // still taken, so no command waits out its acknowledgement (1000 ms at
    // this scale, against some 60 ms of ticks when the reply is taken).
    tqtest::TimingScale slower(0.5);
    b.sim()->command(QStringLiteral("led junk"));
    link.worker.m_ledFrame.setHorseLEDColor(LedFrame::LampReady);
    QTRY_COMPARE(b.sim()->ledColours().size(), 1);
    b.sim()->command(QStringLiteral("led truncate"));
    QElapsedTimer t;
    t.start();
    link.worker.m_ledFrame.setHorseLEDColor(LedFrame::LampBusy);
    // Queued behind busy, so the time between these two frames shows whether busy's reply was
    // accepted.
    link.worker.m_ledFrame.setHorseLEDColor(LedFrame::LampFault);
    QTRY_COMPARE_WITH_TIMEOUT(b.sim()->ledColours(), QList<int>({3, 2, 4}), 15000);
    // Without the scaled waits a lost acknowledgement costs 2000 ms; the
    // third frame follows the second at once when the reply was taken.
    const auto frames = b.sim()->ledFrames();
    const qint64 gap = frames.last().ms - frames.at(frames.size() - 2).ms;
    // 40 ticks of 50 ms make 2000 ms, or 1000 ms at scale 0.5; a gap that long means the wait ran
    // out.
    QVERIFY2(gap < 40 * qint64(BoardTiming::scaled(50)), qPrintable(QString::number(gap)));
}

void TstLedLink::unansweredCommandHoldsTwoSeconds()
{
    Bench b;
    LedLink link;
    link.start(b.ledPort());
    QTRY_COMPARE_WITH_TIMEOUT(link.worker.m_ledFrame.getLEDVersion(), QStringLiteral("LED-V1.0"), 5000);
    // Silenced only now, because the version wait above needs an answer.
    b.command(QStringLiteral("led silent on"));
    link.worker.m_ledFrame.setHorseLEDColor(LedFrame::LampReady);
    link.worker.m_ledFrame.setHorseLEDColor(LedFrame::LampFault);
    QTRY_COMPARE_WITH_TIMEOUT(b.sim()->ledFrames().size(), 3, 15000);
    const auto frames = b.sim()->ledFrames();
    // Never written again; the next frame waits the (scaled) 2000 ms.
    QVERIFY(frames.at(2).ms - frames.at(1).ms >= 40 * qint64(BoardTiming::scaled(50)) - 5);
    // A later command as the marker: a copy of an unanswered one would go
    // out before it.
    b.command(QStringLiteral("led silent off"));
    link.worker.m_ledFrame.setHorseLEDColor(LedFrame::LampBusy);
    QTRY_VERIFY_WITH_TIMEOUT(b.sim()->ledColours().contains(2), 5000);
    QCOMPARE(b.sim()->ledColours(), QList<int>({2})); // a silent board keeps none
    // Version request, ready, fault and busy; a repeated command would make a fifth.
    QCOMPARE(b.sim()->ledFrames().size(), 4);
}

TQ_TEST_MAIN(TstLedLink)
#include "tst_ledlink.moc"
