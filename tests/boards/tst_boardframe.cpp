// Frame format, CRC-32, command builders and the sample payload of the main
// board, checked byte for byte.

#include "ElecBox/boardtiming.h"
#include "ElecBox/elecframe.h"
#include "TestSupport.h"

#include <QSignalSpy>

namespace {

// Spaces are dropped before decoding, so a vector may be grouped by bytes or by 16-bit words, as
// the simulated sample row does.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The frame is taken by value, so the caller's copy stays without its CRC. The length field does
// not count the four bytes added here: a frame marked 00 07 is 11 bytes on the wire.
QByteArray withCrc(QByteArray frame)
{
    SerialPortObj::appendCrc32(frame);
    return frame;
}

// The frames an ElecFrame emitted, with their retry flags.
struct Sent
{
    // The spy records only what is emitted after it is made, so a Sent has to exist before the
    // command under test is called.
    explicit Sent(ElecFrame& f) : spy(&f, &ElecFrame::sendDataSig) {}
    QByteArray frame(int i) const { return spy.at(i).at(0).toByteArray(); }
    bool retry(int i) const { return spy.at(i).at(1).toBool(); }
    // The first six bytes are the header: start byte, board byte, two for the length and two for
    // the command. No CRC is cut off, as the emitted frame does not hold one yet.
    QByteArray data(int i) const { return frame(i).mid(6); }
    QSignalSpy spy;
};

// All fields start at zero, so a test sets just the bytes it is about.
QByteArray samplePayload()
{
    QByteArray p(kSamplePayloadSize, '\0');
    return p;
}

// Sample payloads carry the high byte first, unlike the parameter blocks further down. Both bytes
// must already exist in the array.
void put16(QByteArray& a, int off, quint16 v)
{
    a[off] = char(v >> 8);
    a[off + 1] = char(v & 0xFF);
}

} // namespace

// These tests need no serial port: each makes its own ElecFrame, calls it directly and reads what
// it emitted or stored. A slot ending in _data supplies the rows for its namesake.
class TstBoardFrame : public QObject
{
    Q_OBJECT
private slots:
    void crcWords_data();
    void crcWords();
    void frameVectors_data();
    void frameVectors();
    void builders_data();
    void builders();
    void loginDate();
    void heaterStoresMode();
    void stopMcuTestOrder();
    void samplePayloadZero();
    void samplePayloadFields();
    void pumpVoltage_data();
    void pumpVoltage();
    void lostFrames_data();
    void lostFrames();
    void queueOrderAndClear();
    void paramBlockDecoding();
};

void TstBoardFrame::crcWords_data()
{
    QTest::addColumn<QVector<quint32>>("words");
    QTest::addColumn<quint32>("crc");
    QTest::newRow("none") << QVector<quint32>{} << 0xFFFFFFFFu;
    QTest::newRow("0x12345678") << QVector<quint32>{0x12345678u} << 0xDF8A8A2Bu;
    // These are the bytes 7b 02 00 07 cd 02 ff plus one zero to fill the second word, each word
    // read low byte first. The same request appears as a whole frame in frameVectors_data().
    QTest::newRow("version request words") << QVector<quint32>{0x0700027Bu, 0x00FF02CDu} << 0xBEEA983Cu;
}

void TstBoardFrame::crcWords()
{
    QFETCH(QVector<quint32>, words);
    QFETCH(quint32, crc);
    QCOMPARE(SerialPortObj::crc32(words.constData(), words.size()), crc);
    // A negative count must act like an empty input and return the start value, not run through
    // memory.
    QCOMPARE(SerialPortObj::crc32(words.constData(), -1), 0xFFFFFFFFu);
    // The byte-wise form reads the words little-endian.
    QByteArray bytes;
    for (quint32 w : words)
        for (int k = 0; k < 4; ++k)
            bytes.append(char((w >> (8 * k)) & 0xFF));
    QCOMPARE(SerialPortObj::crc32Bytes(bytes), crc);
}

void TstBoardFrame::frameVectors_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("wire");
    // The filler zero enters the CRC but is not sent. The CRC itself goes out high byte first:
    // 0xBEEA983C becomes be ea 98 3c.
    QTest::newRow("main version, 7 bytes padded")
        << ElecFrame::pack(ELEC_VERSION, hex("ff")) << hex("7b 02 00 07 cd 02 ff be ea 98 3c");
    QTest::newRow("main test start, 8 bytes unpadded")
        << ElecFrame::pack(ELEC_TEST_START, hex("ff ff")) << hex("7b 02 00 08 cd 11 ff ff 01 18 2a 78");
    QTest::newRow("answer to good card report")
        << ElecFrame::pack(ELEC_CARD_STATUS, hex("00")) << hex("7b 02 00 07 cd 0a 00 83 8e c2 13");
    QTest::newRow("answer to failed card report")
        << ElecFrame::pack(ELEC_CARD_STATUS, hex("01")) << hex("7b 02 00 07 cd 0a 01 82 56 6e 94");
    // This frame is written out by hand because ElecFrame::pack puts 02 in the board byte, as the
    // rows above show.
    QTest::newRow("LED version differs by board byte")
        << hex("7b 03 00 07 cd 02 ff") << hex("7b 03 00 07 cd 02 ff a5 c2 95 44");
}

void TstBoardFrame::frameVectors()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, wire);
    // Comparing as spaced hex text makes a failure show the differing bytes.
    QCOMPARE(withCrc(frame).toHex(' '), wire.toHex(' '));
}

void TstBoardFrame::builders_data()
{
    // This number selects the case in builders(), so a row and its case have to be changed
    // together.
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("retry");
    // 3750 is 0x0EA6, sent high byte first after the mode.
    QTest::newRow("heater start") << 0 << int(ELEC_HEAT_START) << hex("ff 01 0e a6") << true;
    QTest::newRow("test stop 3") << 1 << int(ELEC_TEST_STOP) << hex("ff 03") << true;
    QTest::newRow("test stop all") << 2 << int(ELEC_TEST_STOP) << hex("ff ff") << true;
    QTest::newRow("self-check card") << 3 << int(ELEC_HW_SELFCHECK) << hex("ff 01") << true;
    QTest::newRow("check card") << 4 << int(ELEC_CHECK_CARD) << hex("ff") << true;
    QTest::newRow("sample stop") << 5 << int(ELEC_SAMPLE_STOP) << hex("ff") << true;
    QTest::newRow("get sample") << 6 << int(ELEC_GET_SAMPLE) << hex("ff") << true;
    // The simulated sample in the next row is the one command here sent without retry.
    QTest::newRow("simulation on") << 7 << int(ELEC_SIM_STATE) << hex("ff 01") << true;
    QTest::newRow("simulated sample 1..16")
        << 8 << int(ELEC_SIM_DATA)
        << hex("ff 0001 0002 0003 0004 0005 0006 0007 0008 0009 000a 000b 000c 000d 000e 000f 0010") << false;
    // After 0xFF come the save flag 0, the count 1, the id 33 as 0x21 and the value in four bytes,
    // high byte first: -12 is ff ff ff f4. The next row, with no entries, has flag 1 and count 0.
    QTest::newRow("set param id 33 -12")
        << 9 << int(ELEC_SET_PARAM) << hex("ff 00 01 21 ff ff ff f4") << true;
    QTest::newRow("set param empty, saved") << 10 << int(ELEC_SET_PARAM) << hex("ff 01 00") << true;
    QTest::newRow("get param") << 11 << int(ELEC_GET_PARAM) << hex("ff") << true;
    QTest::newRow("get threshold") << 12 << int(ELEC_GET_TH_PARAM) << hex("ff") << true;
    QTest::newRow("update start") << 13 << int(ELEC_UPDATE_START) << hex("ff 00") << true;
    QTest::newRow("test start all") << 14 << int(ELEC_TEST_START) << hex("ff ff") << true;
}

void TstBoardFrame::builders()
{
    QFETCH(int, which);
    QFETCH(int, cmd);
    QFETCH(QByteArray, data);
    QFETCH(bool, retry);
    ElecFrame f;
    Sent sent(f);
    switch (which) {
    case 0: QVERIFY(f.elecHeatStartCmd(1, 3750)); break;
    case 1: QVERIFY(f.elecTestStopCmd(3)); break;
    case 2: QVERIFY(f.elecTestStopCmd(255)); break;
    case 3: QVERIFY(f.elecHWSelfCheckCmd(1)); break;
    case 4: QVERIFY(f.elecCheckCardCmd()); break;
    case 5: QVERIFY(f.elecSampleStopCmd()); break;
    case 6: QVERIFY(f.getSampleDataCmd()); break;
    case 7: QVERIFY(f.simulationTestStateCmd(1)); break;
    case 8: {
        // Numbering the fields 1 to 16 shows in the bytes that the five pressures go first and the
        // eleven values follow without a gap.
        DownSampleData d;
        for (int i = 0; i < 5; ++i)
            d.pressure[i] = quint16(i + 1);
        for (int i = 0; i < 11; ++i)
            d.values[i] = quint16(i + 6);
        QVERIFY(f.simulationTestDataCmd(d));
        break;
    }
    case 9: QVERIFY(f.setElecParamCmd(false, {qMakePair(McuParamId(33), -12)})); break;
    case 10: QVERIFY(f.setElecParamCmd(true, {})); break;
    case 11: QVERIFY(f.getElecParamCmd()); break;
    case 12: f.getElecThParamCmd(); break;
    case 13: f.elecUpdateStartCmd(0); break;
    // The counter is set to 7 beforehand so that the 0 afterwards proves that a test start resets
    // it.
    case 14: f.lostFrameCount = 7; QVERIFY(f.elecTestStartCmd(255)); QCOMPARE(f.lostFrameCount.load(), 0); break;
    }
    QCOMPARE(sent.spy.count(), 1);
    const QByteArray frame = sent.frame(0);
    QCOMPARE(frame.left(2), hex("7b 02"));
    // The length counts the whole frame as emitted, header included.
    QCOMPARE((quint8(frame.at(2)) << 8) | quint8(frame.at(3)), frame.size());
    QCOMPARE((quint8(frame.at(4)) << 8) | quint8(frame.at(5)), cmd);
    QCOMPARE(sent.data(0).toHex(' '), data.toHex(' '));
    QCOMPARE(sent.retry(0), retry);
}

void TstBoardFrame::loginDate()
{
    ElecFrame f;
    Sent sent(f);
    // Whole seconds of the local clock: the frame holds the local time as the
    // board shows it, whatever the time zone.
    const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    {
        // Nobody answers, so the log-in waits until it gives up. The smaller scale shortens that
        // wait and ends with this block.
        tqtest::TimingScale fast(0.01);
        f.m_replyFlag = true;
        QVERIFY(!f.loginCmd()); // the flag is cleared first: nobody replies
    }
    const QDateTime after = QDateTime::currentDateTime();
    const QByteArray d = sent.data(0);
    QCOMPARE(d.size(), 7);
    QCOMPARE(quint8(d.at(0)), quint8(0xFF));
    QCOMPARE(int(quint8(d.at(1))), (before.date().year() - 2000) & 0xFF);
    // After 0xFF the bytes are year less 2000, month, day, hour, minute and second. The stamp has
    // no milliseconds, so a lower bound of 12:00:05.600 would wrongly reject one taken at
    // 12:00:05.700 and sent as 12:00:05.
    const QDateTime stamped(QDate(2000 + quint8(d.at(1)), d.at(2), d.at(3)), QTime(d.at(4), d.at(5), d.at(6)));
    QVERIFY2(stamped.isValid(), qPrintable(d.toHex(' ')));
    QVERIFY2(before <= stamped && stamped <= after,
             qPrintable(before.toString(Qt::ISODate) + " <= " + stamped.toString(Qt::ISODate) + " <= "
                        + after.toString(Qt::ISODate)));
    QVERIFY(sent.retry(0));
}

void TstBoardFrame::heaterStoresMode()
{
    ElecFrame f;
    f.elecHeatStartCmd(2, 3750);
    QCOMPARE(f.m_heatState.load(), 2);
    // The second call has a lower mode, which shows that the latest one is stored and not the
    // highest.
    f.elecHeatStartCmd(1, 3750);
    QCOMPARE(f.m_heatState.load(), 1);
}

void TstBoardFrame::stopMcuTestOrder()
{
    ElecFrame f;
    Sent sent(f);
    QElapsedTimer t;
    QList<qint64> times;
    // The slot runs inside the emit, as both ends are in this thread, so each time is that of the
    // frame itself.
    connect(&f, &ElecFrame::sendDataSig, &f, [&] { times << t.elapsed(); });
    t.start();
    f.stopMcuTest();
    QCOMPARE(sent.spy.count(), 2);
    QCOMPARE(quint8(sent.frame(0).at(5)), quint8(0x17));
    QCOMPARE(quint8(sent.frame(1).at(5)), quint8(0x14));
    // The two frames must be sent in this order with a pause between them. Only the lower bound is
    // checked, so a busy machine cannot fail the test.
    QVERIFY2(times.at(1) - times.at(0) >= 190, qPrintable(QString::number(times.at(1) - times.at(0))));
}

void TstBoardFrame::samplePayloadZero()
{
    const SampleRawData r = ElecFrame::decodeSample(samplePayload());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.pressureList.size(), 5);
    for (const auto& p : r.pressureList) {
        QCOMPARE(p.first, 0);
        // A raw pressure of 0 is far below zero pressure, which lies at 0x2000, the value
        // samplePayloadFields() uses.
        QVERIFY(qAbs(p.second - -8618.45) < 0.01);
    }
    QCOMPARE(r.pwmList, QList<int>({0, 0, 0, 0, 0}));
    QCOMPARE(r.ledList, QList<int>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(r.statusList.size(), 5);
    // Zero PWM and zero status give 100000 / 700, the same result as the "0, 0-0" row of
    // pumpVoltage_data().
    for (double v : r.pumpVolList)
        QVERIFY(qAbs(v - 100000.0 / 700.0) < 1e-9);
    QCOMPARE(r.heatTemp, 0.0);
    QCOMPARE(r.envTemp, 0);
    QCOMPARE(r.airPressure, 0);
    QCOMPARE(r.ds18b20Temp, 0.0);
}

void TstBoardFrame::samplePayloadFields()
{
    QByteArray p = samplePayload();
    p[0] = 5;
    put16(p, 1, 10001);
    for (int i = 0; i < 5; ++i)
        put16(p, 3 + 2 * i, 0x2000);
    for (int i = 0; i < 5; ++i)
        put16(p, 13 + 2 * i, quint16(1000 + i));
    // Values above 32767 would turn negative if they were read as signed, and so would the status
    // bytes from 0x80 on if taken as plain char.
    for (int i = 0; i < 11; ++i)
        put16(p, 23 + 2 * i, quint16(60000 + i));
    for (int i = 0; i < 5; ++i)
        p[45 + i] = char(0x80 + i);
    // 0x0EA6 is 3750 hundredths of a degree, so 37.5. Likewise 0x0E74 at 67 is 3700 and gives
    // 37.0.
    p[50] = char(0x0E);
    p[51] = char(0xA6);
    p[62] = char(25);
    p[63] = 0x00;
    p[64] = 0x01;
    p[65] = char(0x86);
    p[66] = char(0xA0);
    p[67] = char(0x0E);
    p[68] = char(0x74);
    p.append("ignored tail");
    const SampleRawData r = ElecFrame::decodeSample(p);
    QCOMPARE(r.status, 5);
    for (const auto& pr : r.pressureList) {
        // The payload holds one index, and each of the five pressures is paired with it.
        QCOMPARE(pr.first, 10001);
        QVERIFY(qAbs(pr.second) < 1e-6);
    }
    QCOMPARE(r.pwmList, QList<int>({1000, 1001, 1002, 1003, 1004}));
    QCOMPARE(r.ledList.first(), 60000);
    QCOMPARE(r.ledList.last(), 60010);
    QCOMPARE(r.statusList, QList<int>({0x80, 0x81, 0x82, 0x83, 0x84}));
    QCOMPARE(r.heatTemp, 37.5);
    QCOMPARE(r.envTemp, 25);
    QCOMPARE(r.airPressure, 100000);
    QCOMPARE(r.ds18b20Temp, 37.0);
}

void TstBoardFrame::pumpVoltage_data()
{
    QTest::addColumn<int>("pwm");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<double>("volt");
    // The rows agree with the size of (pwm - 1000) * 100 / 700 - (first - second): 1350 gives 50 -
    // 40 = 10. In the last row the difference is -5 and must stay signed, giving 5.
    QTest::newRow("1700, 100-0") << 1700 << 100 << 0 << 0.0;
    QTest::newRow("1350, 40-0") << 1350 << 40 << 0 << 10.0;
    QTest::newRow("0, 0-0") << 0 << 0 << 0 << 100000.0 / 700.0;
    QTest::newRow("1000, 0-5 negative difference") << 1000 << 0 << 5 << 5.0;
}

void TstBoardFrame::pumpVoltage()
{
    QFETCH(int, pwm);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(double, volt);
    QVERIFY(qAbs(ElecFrame::adValueToVot(quint16(pwm), quint16(first), quint16(second)) - volt) < 1e-9);
}

void TstBoardFrame::lostFrames_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QList<int>>("indexes");
    // A break in the numbering counts once, however wide it is. Entering status 5 at 10001 is no
    // break, while entering at 1 is.
    QTest::addColumn<int>("lost");
    QTest::newRow("10001 10002 10004 after other status")
        << QList<int>{0, 5, 5, 5} << QList<int>{7, 10001, 10002, 10004} << 1;
    QTest::newRow("1 2 3 count the first") << QList<int>{0, 5, 5, 5} << QList<int>{0, 1, 2, 3} << 1;
    // The jump from 10001 to 65535 is one loss, and 0 after 65535 is another, as it is not taken
    // as the next number.
    QTest::newRow("wrap 65535 to 0") << QList<int>{5, 5, 5} << QList<int>{10001, 65535, 0} << 2;
}

void TstBoardFrame::lostFrames()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QList<int>, indexes);
    QFETCH(int, lost);
    ElecFrame f;
    for (int i = 0; i < statuses.size(); ++i) {
        QByteArray p = samplePayload();
        p[0] = char(statuses.at(i));
        put16(p, 1, quint16(indexes.at(i)));
        f.parseSampleData(p);
    }
    QCOMPARE(f.lostFrameCount.load(), lost);
    // Each payload is kept, whatever its status and whether or not a gap came before it.
    QCOMPARE(f.getAllChRawList().size(), statuses.size());
}

void TstBoardFrame::queueOrderAndClear()
{
    ElecFrame f;
    for (int i = 0; i < 3; ++i) {
        SampleRawData r;
        r.status = i;
        f.setDataToQueue(r);
    }
    SampleRawData out;
    QVERIFY(f.getDataFromQueue(out));
    QCOMPARE(out.status, 0);
    QVERIFY(f.getDataFromQueue(out));
    QCOMPARE(out.status, 1);
    QCOMPARE(f.getAllChRawList().size(), 3); // taken records stay in the run list
    // One record is still queued here, so the failed read that follows shows that clearing removed
    // it. The run list is emptied by the same call.
    f.clearDataQueue();
    out.status = 42;
    QVERIFY(!f.getDataFromQueue(out));
    // A read from an empty queue leaves the caller's record as it was.
    QCOMPARE(out.status, 42);
    QVERIFY(f.getAllChRawList().isEmpty());
}

void TstBoardFrame::paramBlockDecoding()
{
    QByteArray b(kMcuParamBlockSize, '\0');
    b[0] = 7;
    // These blocks have the low byte first. The same pair ff ff reads as 65535 here, in an
    // unsigned field, and as -1 at offset 50, in a signed one.
    b[32] = char(0xFF);
    b[33] = char(0xFF);
    // fe ff ff ff is 0xFFFFFFFE, which is -2 as a signed 32-bit value.
    b[40] = char(0xFE);
    b[41] = char(0xFF);
    b[42] = char(0xFF);
    b[43] = char(0xFF);
    b[50] = char(0xFF);
    b[51] = char(0xFF);
    b[70] = char(0x34);
    b[71] = char(0x12);
    b[138] = 1;
    const McuParamBlock p = ElecFrame::decodeParamBlock(b);
    QCOMPARE(int(p.ledCtrlCurrennt[0]), 7);
    QCOMPARE(int(p.pumpOscPeriod[0]), 65535);
    QCOMPARE(p.ntcCaliValue, -2);
    QCOMPARE(int(p.pressuerSensorCaliValue[0]), -1);
    QCOMPARE(int(p.ledFbBrightness[0]), 0x1234);
    QCOMPARE(int(p.record_flag), 1);

    QByteArray t(kMcuThParamBlockSize, '\0');
    // 9c ff is 0xFF9C, or -100 as a signed 16-bit value, and e8 03 is 0x03E8, or 1000.
    t[8] = char(0x9C);  // c_null_card_pd_low = -100
    t[9] = char(0xFF);
    t[10] = char(0xE8); // c_null_card_pd_high = 1000
    t[11] = char(0x03);
    t[70] = 5;          // s5_pwm_sum
    const McuThParamBlock th = ElecFrame::decodeThParamBlock(t);
    QCOMPARE(int(th.c_null_card_pd_low), -100);
    QCOMPARE(int(th.c_null_card_pd_high), 1000);
    QCOMPARE(int(th.s5_pwm_sum), 5);
}

TQ_TEST_MAIN(TstBoardFrame)
#include "tst_boardframe.moc"
