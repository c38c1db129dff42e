// The main-board frame parser: checks, the matching of replies to the
// awaited command, immediate answers, card/heater/version/text handling,
// parameter blocks and the firmware chunk replies. And the reassembly of
// the byte stream into frames.

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/elecuart.h"
#include "Global/testvarsingleton.h"
#include "LogCount.h"
#include "TestSupport.h"
#include "log/Log.h"

#include <QCryptographicHash>
#include <QSignalSpy>

namespace {

// Spaces are stripped before decoding, so expected bytes can be written in groups, as in "7b 02 00
// 07".
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A board frame: header, status byte, payload, CRC.
QByteArray boardFrame(quint16 cmd, quint8 status, const QByteArray& payload, bool badCrc = false)
{
    // The status byte goes in front of the payload, so it sits at offset 6, behind the two head
    // bytes, the two length bytes and the command. With one payload byte the length field counts 2
    // + 1 + 1 + 4 = 8 and the whole frame is 12 bytes.
    QByteArray f = ElecFrame::pack(ElecCommand(cmd), QByteArray(1, char(status)) + payload);
    SerialPortObj::appendCrc32(f);
    // Flipping one bit of the last CRC byte guarantees a mismatch while head, length, command and
    // payload stay intact, so the parser reaches its checksum branch with an otherwise valid
    // frame.
    if (badCrc)
        f[f.size() - 1] = char(f.at(f.size() - 1) ^ 1);
    return f;
}

// An empty result when nothing was sent makes the following compare fail with a readable message,
// where spy.last() on an empty list would abort the program.
QByteArray lastSent(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QByteArray() : spy.last().at(0).toByteArray();
}

} // namespace

// Qt Test runs the private slots as tests, those with a _data partner once per row. init() and
// cleanup() run around each row, so state set in one row must not be relied on in the next.
class TstElecParser : public QObject
{
    Q_OBJECT
private slots:
    // The card status lives in a singleton and outlasts the ElecFrame of a test. Without this
    // reset a test that expects 0, such as cardReportBadCrc, would depend on which test ran before
    // it.
    void init() { TestVarSingleton::getInstance()->cardStatus = 0; }
    // Also runs when a check fails and leaves the test early. The sleeper is global and may hold
    // references to locals of acknowledgementPolls, so it must not survive into another test.
    void cleanup() { BoardTiming::setSleeper({}); }
    void ackRule_data();
    void ackRule();
    void cardReports();
    void cardReportBadCrc();
    void heaterReports_data();
    void heaterReports();
    void versionTexts_data();
    void versionTexts();
    void textLineEvenWithBadCrc();
    void sampleLength();
    void loginRequestResendsSavedFrame();
    void parameterBlocks();
    void firmwareChunks();
    void firmwareImageSizes_data();
    void firmwareImageSizes();
    void firmwarePackageRefused_data();
    void firmwarePackageRefused();
    void reassembly_data();
    void reassembly();
    void receiveQueueBounded();
    void damagedStreamLoggedOncePerRead_data();
    void damagedStreamLoggedOncePerRead();
    void sampleListsBounded();
    void acknowledgementPolls_data();
    void acknowledgementPolls();
};

// ackAfter is the value of Ack::state after one frame: 0 means the awaited command is
// acknowledged, 1 means the sender keeps waiting. Status byte 0x00 marks a good reply, 0xFF a
// report the board sends by itself, and another value such as 0x05 a refusal.
void TstElecParser::ackRule_data()
{
    QTest::addColumn<int>("awaited");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("ackAfter");
    QTest::addColumn<bool>("replyFlag");
    QTest::newRow("reply to awaited") << 0xCD14 << boardFrame(0xCD14, 0x00, {}) << 0 << true;
    // The frame is valid and its status is good; the command alone differs from the awaited one,
    // and that is enough to leave both the state and the flag alone.
    QTest::newRow("reply to another command is dropped") << 0xCD14 << boardFrame(0xCD02, 0x00, hex("00 00 00 00")) << 1 << false;
    QTest::newRow("NAK of awaited keeps waiting") << 0xCD14 << boardFrame(0xCD14, 0x05, {}) << 1 << false;
    QTest::newRow("bad CRC of awaited keeps waiting") << 0xCD14 << boardFrame(0xCD14, 0x00, {}, true) << 1 << false;
    // A report is no answer to the awaited command.
    QTest::newRow("sample report does not acknowledge")
        << 0xCD14 << boardFrame(0xCD16, 0xFF, QByteArray(69, '\0')) << 1 << false;
    QTest::newRow("card report does not acknowledge") << 0xCD0C << boardFrame(0xCD0A, 0xFF, hex("01")) << 1 << false;
    // The exception to the matching rule: 0xCD14 is awaited, yet a log-in reply 0xCD01 releases
    // the wait and sets the flag.
    QTest::newRow("log-in always sets the state") << 0xCD14 << boardFrame(0xCD01, 0x00, hex("00")) << 0 << true;
    // Length 6 is used up by the command (2) and the CRC (4), so there is no status byte to judge.
    // The awaited command in the frame must not count as an answer.
    QTest::newRow("short frame") << 0xCD14 << hex("7b 02 00 06 cd 14 00 00 00 00") << 1 << false;
    QTest::newRow("unknown awaited reply sets the flag") << 0xCD70 << boardFrame(0xCD70, 0x00, {}) << 0 << true;
}

void TstElecParser::ackRule()
{
    QFETCH(int, awaited);
    QFETCH(QByteArray, frame);
    QFETCH(int, ackAfter);
    QFETCH(bool, replyFlag);
    ElecFrame f;
    Ack ack;
    // Setting the awaited command by hand stands in for a real send, so the matching can be tested
    // without a port or a waiting thread.
    f.m_curCmd = quint16(awaited);
    f.parseFrame(frame, ack);
    QCOMPARE(ack.state.load(), ackAfter);
    QCOMPARE(f.m_replyFlag.load(), replyFlag);
}

void TstElecParser::cardReports()
{
    ElecFrame f;
    Ack ack;
    QSignalSpy sent(&f, &ElecFrame::sendDataSig);
    QSignalSpy inserted(&f, &ElecFrame::sigInsertCard);
    QSignalSpy pulled(&f, &ElecFrame::sigPullCard);
    f.parseFrame(boardFrame(0xCD0A, 0xFF, hex("01")), ack);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 1);
    QByteArray answer = lastSent(sent);
    // The signal carries the frame without its CRC, though the length field already counts it: 7 =
    // 2 command + 1 data + 4 CRC. Appending it here allows a compare with the complete bytes on
    // the wire.
    SerialPortObj::appendCrc32(answer);
    QCOMPARE(answer.toHex(' '), hex("7b 02 00 07 cd 0a 00 83 8e c2 13").toHex(' '));
    QCOMPARE(sent.last().at(1).toBool(), false);

    // Started before the reports, so the elapsed time checked below cannot come out shorter than
    // the delay of the pull signals.
    QElapsedTimer t;
    t.start();
    // No events run between the reports and the look: neither pull is due.
    f.parseFrame(boardFrame(0xCD0A, 0xFF, hex("00")), ack);
    f.parseFrame(boardFrame(0xCD0A, 0xFF, hex("00")), ack);
    QCOMPARE(pulled.count(), 0);
    // QTRY_COMPARE runs the event loop, which lets the delayed signals arrive. Two pull reports
    // give two signals; they are not merged into one.
    QTRY_COMPARE(pulled.count(), 2);
    QVERIFY(t.elapsed() >= 100);
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
    QCOMPARE(inserted.count(), 1);

    // The card-state reply sets the status without a signal.
    f.m_curCmd = ELEC_CARD_STATE;
    // This is a reply with status 0x00, not a report, so m_curCmd has to name the command first;
    // otherwise the frame would be dropped as an answer to something else.
    f.parseFrame(boardFrame(0xCD0B, 0x00, hex("01")), ack);
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 1);
    QCOMPARE(inserted.count(), 1);
    QVERIFY(f.m_replyFlag.load());
}

void TstElecParser::cardReportBadCrc()
{
    ElecFrame f;
    Ack ack;
    ack.state = 0;
    QSignalSpy sent(&f, &ElecFrame::sendDataSig);
    QSignalSpy inserted(&f, &ElecFrame::sigInsertCard);
    f.parseFrame(boardFrame(0xCD0A, 0xFF, hex("01"), true), ack);
    QByteArray answer = lastSent(sent);
    SerialPortObj::appendCrc32(answer);
    // The data byte is 01 where a good report is answered with 00. The damaged report still gets
    // its answer, but neither the signal nor the card status follows from it.
    QCOMPARE(answer.toHex(' '), hex("7b 02 00 07 cd 0a 01 82 56 6e 94").toHex(' '));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 0);
}

// The first byte is the heater state, the next two the temperature in hundredths of a degree, high
// byte first: 0e 74 is 3700, shown as "37.00", and 0e a6 is 3750. If the temperature bytes are
// absent the text is "0.00".
void TstElecParser::heaterReports_data()
{
    QTest::addColumn<QByteArray>("baData");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<bool>("stopSent");
    QTest::newRow("heating 37.00") << hex("01 0e 74") << "1" << "37.00" << false;
    QTest::newRow("finished 37.50") << hex("02 0e a6") << "2" << "37.50" << true;
    QTest::newRow("status only") << hex("01") << "1" << "0.00" << false;
}

void TstElecParser::heaterReports()
{
    QFETCH(QByteArray, baData);
    QFETCH(QString, status);
    QFETCH(QString, temp);
    QFETCH(bool, stopSent);
    ElecFrame f;
    Ack ack;
    QList<int> order;
    WidgetParam got;
    // One callback for each of the three widget types. op is captured by value because the loop
    // variable is gone by the time the callback runs; the results are captured by reference and
    // outlive the parse call.
    for (int op = 1; op <= 3; ++op)
        f.AddWidgetOPCallback(WidgetOPType(op), [&, op](WidgetParam p) {
            order << op;
            got = p;
        });
    QSignalSpy sent(&f, &ElecFrame::sendDataSig);
    f.parseFrame(boardFrame(0xCD0E, 0xFF, baData), ack);
    // One report reaches all three callbacks, once each and in ascending order of type.
    QCOMPARE(order, QList<int>({1, 2, 3}));
    QCOMPARE(got.status, status);
    QCOMPARE(got.temp, temp);
    QCOMPARE(f.m_heatState.load(), status.toInt());
    // The answer, and for a finished heater the mode-2 command.
    QCOMPARE(sent.count(), stopSent ? 2 : 1);
    // mid(4) skips the head and the length, leaving the command and data: the answer to the report
    // goes out before any heater command.
    QCOMPARE(sent.first().at(0).toByteArray().mid(4).toHex(), QByteArray("cd0e00"));
    if (stopSent)
        QCOMPARE(sent.last().at(0).toByteArray().mid(4).toHex(), QByteArray("cd0dff020ea6"));
}

// The payload is a row of texts, each behind its length byte, and the third is the version. In the
// first row 03 "SN1", 02 "H1", 04 "V1.0" and an empty fourth text give "V1.0".
void TstElecParser::versionTexts_data()
{
    QTest::addColumn<QByteArray>("baData");
    QTest::addColumn<QString>("version");
    QTest::newRow("four texts") << hex("03 53 4e 31 02 48 31 04 56 31 2e 30 00") << "V1.0";
    // The third text is declared four bytes long, 56 32 00 58, but the zero byte ends it, so the
    // "X" behind it is not part of the version.
    QTest::newRow("ends at zero byte") << hex("01 41 01 42 04 56 32 00 58 00") << "V2";
    // The length byte says 9 and two bytes are left: the text is cut to what arrived, and nothing
    // past the end may be read.
    QTest::newRow("length past the end") << hex("01 41 01 42 09 56 33") << "V3";
    // An empty payload is still a valid reply: the version is empty and the reply flag is set.
    QTest::newRow("empty") << QByteArray() << "";
}

void TstElecParser::versionTexts()
{
    QFETCH(QByteArray, baData);
    QFETCH(QString, version);
    ElecFrame f;
    Ack ack;
    f.m_curCmd = ELEC_VERSION;
    f.parseFrame(boardFrame(0xCD02, 0x00, baData), ack);
    QCOMPARE(f.mcuVersion(), version);
    QVERIFY(f.m_replyFlag.load());
}

void TstElecParser::textLineEvenWithBadCrc()
{
    ElecFrame f;
    Ack ack;
    f.m_curCmd = ELEC_TEST_STOP;
    // Written to the "mcu" log; a text line is no acknowledgement.
    f.parseFrame(boardFrame(0xCD40, 0xFF, hex("05 68 65 6c 6c 6f"), true), ack);
    QCOMPARE(ack.state.load(), 1);
    QVERIFY(!f.m_replyFlag.load());
}

// 69 payload bytes are the least a sample report needs. One byte less or a wrong CRC leaves the
// list as it was, and a report that is stored still sets no reply flag.
void TstElecParser::sampleLength()
{
    ElecFrame f;
    Ack ack;
    f.parseFrame(boardFrame(0xCD16, 0xFF, QByteArray(68, '\0')), ack);
    QCOMPARE(f.getAllChRawList().size(), 0);
    f.parseFrame(boardFrame(0xCD16, 0xFF, QByteArray(69, '\0')), ack);
    QCOMPARE(f.getAllChRawList().size(), 1);
    f.parseFrame(boardFrame(0xCD16, 0xFF, QByteArray(69, '\0'), true), ack);
    QCOMPARE(f.getAllChRawList().size(), 1);
    QVERIFY(!f.m_replyFlag.load());
    // A requested sample frame is a reply.
    f.m_curCmd = ELEC_GET_SAMPLE;
    f.parseFrame(boardFrame(0xCD60, 0x00, QByteArray(70, '\0')), ack);
    QCOMPARE(f.getAllChRawList().size(), 2);
    QVERIFY(f.m_replyFlag.load());
}

void TstElecParser::loginRequestResendsSavedFrame()
{
    ElecFrame f;
    Ack ack;
    QSignalSpy sent(&f, &ElecFrame::sendDataSig);
    // Packed without a CRC, as the sending signal carries it, so the frame sent again can be
    // compared byte for byte.
    const QByteArray stop = ElecFrame::pack(ELEC_TEST_STOP, hex("ff ff"));
    f.m_curCmd = ELEC_TEST_STOP;
    f.m_curCmdData = stop;
    // Status 0xFF with data 01 is the board asking for a log-in. The parser sends the log-in at
    // once and holds back the saved stop until the log-in is answered.
    f.parseFrame(boardFrame(0xCD01, 0xFF, hex("01")), ack);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.last().at(0).toByteArray().mid(4, 2).toHex(), QByteArray("cd01"));
    QCOMPARE(sent.last().at(1).toBool(), true);
    // The log-in reply releases the saved frame. The same reply a second time must send nothing,
    // or a command already carried out would run again.
    f.parseFrame(boardFrame(0xCD01, 0x00, hex("00")), ack);
    QCOMPARE(sent.count(), 2);
    QCOMPARE(sent.last().at(0).toByteArray(), stop);
    QCOMPARE(sent.last().at(1).toBool(), false);
    f.parseFrame(boardFrame(0xCD01, 0x00, hex("00")), ack);
    QCOMPARE(sent.count(), 2); // sent once only
}

void TstElecParser::parameterBlocks()
{
    ElecFrame f;
    Ack ack;
    // 140 is the 00 8c put in front of the block below; these two length bytes are not part of
    // what is stored.
    QByteArray block(140, '\0');
    block[0] = 9;
    // Bytes 50 and 51 hold the first pressure calibration value. With both at FF it must read as
    // -1, which proves the offset and the sign without depending on the byte order.
    block[50] = char(0xFF);
    block[51] = char(0xFF);
    f.m_curCmd = ELEC_GET_PARAM;
    f.parseFrame(boardFrame(0xCD20, 0x00, hex("00 8c") + block), ack);
    QCOMPARE(f.getElecParamBytes(), block);
    QCOMPARE(int(f.getElecParam().pressuerSensorCaliValue[0]), -1);
    QVERIFY(f.m_replyFlag.load());
    // Each stored block counts, so a waiting caller can tell it is fresh.
    QCOMPARE(f.paramReplyCount(), 1u);

    // Only the length: nothing stored, no flag.
    f.m_replyFlag = false;
    f.m_curCmd = ELEC_GET_TH_PARAM;
    f.parseFrame(boardFrame(0xCD50, 0x00, hex("00 48")), ack);
    QCOMPARE(f.getElecThParamBytes(), QByteArray(72, '\0'));
    QVERIFY(!f.m_replyFlag.load());

    // A block reply while another command is awaited is dropped.
    f.m_curCmd = ELEC_TEST_STOP;
    // The block is filled with 01 so that storing it by mistake would show in the compare with the
    // earlier one.
    f.parseFrame(boardFrame(0xCD20, 0x00, hex("00 8c") + QByteArray(140, '\x01')), ack);
    QCOMPARE(f.getElecParamBytes(), block);
    QCOMPARE(f.paramReplyCount(), 1u);

    // A short block overwrites only what came.
    f.m_curCmd = ELEC_GET_TH_PARAM;
    // 72 bytes are announced and two arrive. 07 00 reads as 7, so the block's fields have the low
    // byte first, unlike the length 00 48 ahead of them.
    f.parseFrame(boardFrame(0xCD50, 0x00, hex("00 48 07 00")), ack);
    QCOMPARE(int(f.getElecThParam().c_come_pd_slope), 7);
    QCOMPARE(f.paramReplyCount(), 1u); // the threshold block is another block
}

void TstElecParser::firmwareChunks()
{
    tqtest::TestRoot root;
    // 51200 bytes fill exactly 50 chunks of 1024, so the 4-byte CRC added to the image spills into
    // a 51st.
    QByteArray fw(51200, 'x');
    const QString path = root.path(QStringLiteral("fw.bin"));
    QVERIFY(tqtest::writeFile(path, fw));
    ElecFrame f;
    Ack ack;
    QCOMPARE(f.setElecUpdateFile(path), 51);
    QSignalSpy sent(&f, &ElecFrame::sendDataSig);
    QSignalSpy progress(&f, &ElecFrame::sigElecUpdating);
    f.parseFrame(boardFrame(0xCD31, 0xFF, hex("00")), ack); // ready
    QCOMPARE(sent.count(), 2); // answer, chunk 0
    QCOMPARE(sent.at(0).at(0).toByteArray().mid(4).toHex(), QByteArray("cd3100"));
    // Behind the command come ff, the chunk count 00 33 (51) and the chunk index 00 00, both high
    // byte first.
    QCOMPARE(sent.at(1).at(0).toByteArray().mid(6, 5).toHex(), QByteArray("ff00330000"));
    f.m_curCmd = ELEC_UPDATE_TRAN;
    // The reply to chunk i triggers chunk i + 1, and the reply to chunk 50 sends no further frame.
    // With the answer and chunk 0 from before, that makes 2 + 50 = 52 frames.
    for (int i = 0; i < 51; ++i) {
        QByteArray idx;
        idx.append(char(i >> 8)).append(char(i & 0xFF));
        f.parseFrame(boardFrame(0xCD32, 0x00, idx), ack);
    }
    // 51 chunks, the last holding only the CRC, then the end signal.
    QCOMPARE(sent.count(), 52);
    // 6 bytes of head, length and command, 5 bytes of count and index, and the 4 CRC bytes that
    // are all the last chunk holds.
    QCOMPARE(sent.last().at(0).toByteArray().size(), 6 + 5 + 4);
    QCOMPARE(progress.last().at(0).toInt(), 51);
    // A reply with the wrong index sends nothing.
    QCOMPARE(f.setElecUpdateFile(path), 51);
    // Chunk 5 is taken as the last one sent, so a reply for index 4 does not match and must not
    // move the transfer on.
    f.m_lastFrameIndex = 5;
    const int before = sent.count();
    f.parseFrame(boardFrame(0xCD32, 0x00, hex("00 04")), ack);
    QCOMPARE(sent.count(), before);
}

void TstElecParser::firmwareImageSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunks");
    QTest::newRow("51200") << "fw.bin" << 51200 << 51;
    // 52220 + 4 CRC bytes = 52224 = 51 * 1024: the last chunk is exactly full and no empty 52nd
    // may be counted.
    QTest::newRow("52220, last chunk full") << "fw.bin" << 52220 << 51;
    QTest::newRow("too small") << "fw.bin" << 51199 << 0;
    // The suffix is compared with regard to case, so a file of an accepted size is refused for its
    // name.
    QTest::newRow("not .bin") << "fw.BIN" << 51200 << 0;
    // The chunk count goes out as 16 bits: 65535 chunks of 1024 bytes hold
    // the file and its 4-byte CRC, one byte more would wrap the count.
    QTest::newRow("65535 chunks, the most") << "fw.bin" << 65535 * 1024 - 4 << 65535;
    // The file and its CRC come to 65535 * 1024 + 1 bytes, which needs a 65536th chunk.
    QTest::newRow("65536 chunks") << "fw.bin" << 65535 * 1024 - 3 << 0;
}

void TstElecParser::firmwareImageSizes()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, chunks);
    tqtest::TestRoot root;
    const QString path = root.path(name);
    // Small images are really written; from 1 MiB on the file is just resized, which spares
    // writing some 64 MB to disk.
    if (size < (1 << 20)) {
        QVERIFY(tqtest::writeFile(path, QByteArray(size, 'y')));
    } else {
        // Sparse: the size is what counts.
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(size));
    }
    ElecFrame f;
    QCOMPARE(f.setElecUpdateFile(path), chunks);
    if (chunks) {
        QCOMPARE(f.m_updateData.size(), size + 4);
        // Chunk 0 carries the count and index 0, big-endian.
        QSignalSpy sent(&f, &ElecFrame::sendDataSig);
        f.elecUpdateTranCmd(0);
        QCOMPARE(sent.count(), 1);
        // The expected start of chunk 0 is built from the count: 51 gives ff 00 33 00 00 and 65535
        // gives ff ff ff 00 00.
        const QByteArray head = QByteArray(1, char(0xFF)) + char(chunks >> 8) + char(chunks & 0xFF) + QByteArray(2, '\0');
        QCOMPARE(lastSent(sent).mid(6, 5).toHex(' '), head.toHex(' '));
    } else {
        // A refused file must leave no image behind that a later transfer could send.
        QVERIFY(f.m_updateData.isEmpty());
    }
    QCOMPARE(f.setElecUpdateFile(QString()), 0);
    QCOMPARE(f.setElecUpdateFile(root.path(QStringLiteral("missing.bin"))), 0);
}

// Packages refused before the board is touched; a cloud package reports
// its status and clears its flags, a USB package reports nothing.
void TstElecParser::firmwarePackageRefused_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("zipName");
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<bool>("withMd5");
    QTest::addColumn<QString>("report"); // empty: none
    // Whether the Upgrade folder is cleared. It is kept when the image is missing, so the MD5 file
    // stays there, and cleared in the other rows.
    QTest::addColumn<bool>("emptied");
    QTest::newRow("zip name without .zip") << true << "Kelvra_3.0.tar" << true << true
                                           << "status:4 errInfo:Zip name error" << true;
    QTest::newRow("zip name empty") << true << "" << true << true << "status:4 errInfo:Zip name error" << true;
    QTest::newRow("image missing") << true << "Kelvra_3.0.zip" << false << true
                                   << "zipName:Kelvra_3.0.zip status:6 errInfo:Mcu upgrade file is not exist" << false;
    QTest::newRow("MD5 missing") << true << "Kelvra_3.0.zip" << true << false
                                 << "zipName:Kelvra_3.0.zip status:4 errInfo:Mcu md5 error" << true;
    QTest::newRow("USB, image missing") << false << "" << false << true << "" << false;
    QTest::newRow("USB, MD5 missing") << false << "" << true << false << "" << true;
}

void TstElecParser::firmwarePackageRefused()
{
    QFETCH(bool, cloud);
    QFETCH(QString, zipName);
    QFETCH(bool, withImage);
    QFETCH(bool, withMd5);
    QFETCH(QString, report);
    QFETCH(bool, emptied);
    tqtest::TestRoot root;
    spdlog_init();
    const QString ini = AppPaths::settingsFile();
    const QByteArray image(51200, 'f');
    // The folder exists in all rows, so "image missing" tests the missing file and not a missing
    // folder.
    QVERIFY(QDir().mkpath(root.path(QStringLiteral("Upgrade"))));
    if (withImage)
        QVERIFY(tqtest::writeFile(root.path(QStringLiteral("Upgrade/TQ310_MCU.bin")), image));
    // The MD5 written is the right one for the image, so a row with both files can fail on the zip
    // name alone.
    if (withMd5)
        QVERIFY(tqtest::writeFile(root.path(QStringLiteral("Upgrade/MD5")),
                                  "TQ310_MCU_MD5=" + QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex()));
    // These two settings are all that tells a cloud package from a USB one here; the USB rows
    // leave them unwritten.
    if (cloud)
        tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")},
                             {true, zipName}, ini);

    ElecUart uart;
    QSignalSpy sent(&uart.m_elecFrame, &ElecFrame::sendDataSig);
    uart.elecUprade();

    QCOMPARE(sent.count(), 0);
    QCOMPARE(uart.statusText(), QString());
    const QString cloudLog = tqtest::logText(QStringLiteral("cloud"));
    if (report.isEmpty()) {
        QVERIFY(!cloudLog.contains(QLatin1String("setUpgradeStatus")));
    } else {
        QCOMPARE(cloudLog.count(QLatin1String("setUpgradeStatus")), 1);
        QVERIFY2(cloudLog.contains(report), qPrintable(cloudLog));
        // The fallbacks true and "x" differ from the expected values, so a key that is missing
        // from the file fails the check just as an uncleared one does.
        QCOMPARE(Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("isUpgradeOk"), true, ini), false);
        QCOMPARE(Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("ZipName"), "x", ini), QString());
    }
    QCOMPARE(QDir(root.path(QStringLiteral("Upgrade"))).isEmpty(), emptied);
    spdlog_deinit();
}

void TstElecParser::reassembly_data()
{
    const QByteArray a = boardFrame(0xCD0A, 0xFF, hex("01"));
    const QByteArray b = boardFrame(0xCD0E, 0xFF, hex("01 0e 74"));
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("two frames in one read") << QList<QByteArray>{a + b} << QList<QByteArray>{a, b} << QByteArray();
    // The 12-byte frame is cut after 3 bytes, inside the length field, and again before the CRC.
    // The cutter has to wait both when the length is unknown and when the frame is incomplete.
    QTest::newRow("split across reads")
        << QList<QByteArray>{a.left(3), a.mid(3, 5), a.mid(8)} << QList<QByteArray>{a} << QByteArray();
    QTest::newRow("dirty bytes before head") << QList<QByteArray>{hex("00 11") + a} << QList<QByteArray>{a} << QByteArray();
    // 55 can be dropped at once, but a 7b at the end of a read may be the first half of a head and
    // has to stay for the next read.
    QTest::newRow("lone 7B kept") << QList<QByteArray>{hex("55 7b"), a.mid(1)} << QList<QByteArray>{a} << QByteArray();
    QTest::newRow("no head") << QList<QByteArray>{hex("01 02 03")} << QList<QByteArray>{} << QByteArray();
    QTest::newRow("length 5 resyncs") << QList<QByteArray>{hex("7b 02 00 05") + a} << QList<QByteArray>{a} << QByteArray();
    // 08 01 is 2049, one above the longest length accepted. The false head is skipped and the
    // search goes on right behind it, so the good frame is not swallowed.
    QTest::newRow("length 2049 resyncs") << QList<QByteArray>{hex("7b 02 08 01") + b} << QList<QByteArray>{b} << QByteArray();
    // The shortest length, command and CRC alone. Cutting looks at the length and not at the CRC:
    // receiveQueueBounded gets the same frame through with four zero bytes in its place.
    QTest::newRow("length 6 accepted") << QList<QByteArray>{hex("7b 02 00 06 cd 40 01 02 03 04")}
                                       << QList<QByteArray>{hex("7b 02 00 06 cd 40 01 02 03 04")} << QByteArray();
    // 08 00 is 2048, the longest length accepted, so the six bytes stay in the buffer until the
    // remaining 2046 arrive.
    QTest::newRow("length 2048 waits") << QList<QByteArray>{hex("7b 02 08 00 cd 40")} << QList<QByteArray>{}
                                       << hex("7b 02 08 00 cd 40");
}

void TstElecParser::reassembly()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QByteArray, left);
    ElecUart uart;
    for (const QByteArray& r : reads)
        uart.cutFrames(r);
    QCOMPARE(uart.m_recQueue, frames);
    QCOMPARE(uart.m_recvBuffer.toHex(), left.toHex());
    // One frame per parse, oldest first.
    for (int i = 0; i < frames.size(); ++i)
        QVERIFY(uart.parseOneFrame());
    // An empty queue is reported as false, which tells the caller that nothing is left to parse.
    QVERIFY(!uart.parseOneFrame());
}

void TstElecParser::receiveQueueBounded()
{
    ElecUart uart;
    const QByteArray tiny = hex("7b 02 00 06 cd 40 00 00 00 00");
    QByteArray flood;
    // One read brings 100 complete frames more than the queue may hold, with no parse in between
    // to make room.
    for (int i = 0; i < ElecUart::kMaxRecQueue + 100; ++i)
        flood += tiny;
    uart.cutFrames(flood);
    QCOMPARE(uart.m_recQueue.size(), ElecUart::kMaxRecQueue);
}

// A damaged stream costs one line of each kind per read, each holding the
// start of the bytes and their length, however many false heads it holds;
// a good frame behind the damage still gets through.
void TstElecParser::damagedStreamLoggedOncePerRead_data()
{
    const QByteArray good = boardFrame(0xCD0A, 0xFF, hex("01"));
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("shown"); // the length the line gives
    // About one second of the line at 115200 baud.
    const QByteArray long65535 = hex("7b 02 ff ff").repeated(2875) + good;
    // 2875 heads of 4 bytes are 11500 bytes, close to the 11520 a second that 115200 baud carries
    // at 10 bits a byte.
    const QByteArray long5 = hex("7b 02 00 05").repeated(2875) + good;
    const QByteArray noise(11500, '\x55');
    QTest::newRow("heads of length 65535") << long65535 << "Frame len error:65535 rec dataArray:7b02ffff7b02ffff" << 1
                                           << long65535.size();
    QTest::newRow("heads of length 5") << long5 << "Frame len error:5 rec dataArray:7b0200057b020005" << 1
                                       << long5.size();
    // The length shown is that of the dropped bytes, 11500. The length-error rows give the whole
    // buffer, 11512 with the good 12-byte frame.
    QTest::newRow("bytes before a head") << noise + good << "Drop dirty data:55 55 55" << 1 << noise.size();
    QTest::newRow("no head") << noise << "Not Contains Head:555555" << 0 << noise.size();
}

void TstElecParser::damagedStreamLoggedOncePerRead()
{
    QFETCH(QByteArray, read);
    QFETCH(QString, message);
    QFETCH(int, frames);
    QFETCH(int, shown);
    tqtest::TestRoot root;
    spdlog_init();
    {
        // Lives in an inner block so that it is gone before spdlog_deinit() shuts the logging
        // down.
        const tqtest::LogCount log("elec");
        QVERIFY(log.attached());
        ElecUart uart;
        // The same link reads the damage twice: the limit holds for one read, so the second read
        // must log its line again.
        for (int i = 1; i <= 2; ++i) {
            uart.cutFrames(read);
            QCOMPARE(uart.m_recQueue.size(), frames * i);
            const QStringList lines = log.linesHolding(message);
            QCOMPARE(lines.size(), i);
            // 200 bytes in hexadecimal and the length of what was in the buffer.
            QVERIFY2(lines.last().endsWith(QStringLiteral("... (%1 bytes)").arg(shown)), qPrintable(lines.last()));
        }
        for (const QString& kind : {QStringLiteral("Frame len error"), QStringLiteral("Drop dirty data"),
                                    QStringLiteral("Not Contains Head")})
            QVERIFY2(log.linesHolding(kind).size() <= 2, qPrintable(kind));
        // 200 bytes as spaced hexadecimal are 599 characters, which leaves about 100 for the
        // message text and the length.
        QVERIFY2(log.longest() < 700, qPrintable(QString::number(log.longest())));
        // Every other line is a frame cut ("R:").
        QVERIFY2(log.bytes() < 4000 + 2 * frames * 200, qPrintable(QString::number(log.bytes())));
        if (frames)
            QCOMPARE(uart.m_recQueue.first(), boardFrame(0xCD0A, 0xFF, hex("01")));
    }
    spdlog_deinit();
}

// The sample queue and the whole-run list are cleared only before a run: a
// board that goes on reporting (a lost stop) cannot fill memory. An hour of
// reports at 50 a second (180000, the ageing's steps per hour, one frame
// each) is kept whole; beyond it the oldest go, from both lists, and the
// loss is logged once until the next clear.
void TstElecParser::sampleListsBounded()
{
    constexpr int hour = 180000;
    tqtest::TestRoot root;
    spdlog_init();
    {
        const tqtest::LogCount log("elec");
        ElecFrame f;
        SampleRawData r;
        // status serves as a serial number, so the checks can tell which frames were kept and
        // which were dropped.
        for (int i = 0; i < hour; ++i) {
            r.status = i;
            f.setDataToQueue(r);
        }
        QCOMPARE(f.getAllChRawList().size(), hour);
        QCOMPARE(f.getAllChRawList().first().status, 0);
        QCOMPARE(log.linesHolding(QStringLiteral("sample list full")).size(), 0);
        // 1000 frames above the limit push out numbers 0 to 999, so the list runs from 1000 to
        // 180999.
        for (int i = hour; i < hour + 1000; ++i) {
            r.status = i;
            f.setDataToQueue(r);
        }
        const QList<SampleRawData> all = f.getAllChRawList();
        QCOMPARE(all.size(), hour);
        QCOMPARE(all.first().status, 1000);
        QCOMPARE(all.last().status, hour + 999);
        SampleRawData out;
        QVERIFY(f.getDataFromQueue(out));
        QCOMPARE(out.status, 1000);
        int queued = 1;
        // The failing last call leaves out untouched, so it still holds the newest frame for the
        // check after the loop.
        while (f.getDataFromQueue(out))
            ++queued;
        QCOMPARE(queued, hour);
        QCOMPARE(out.status, hour + 999);
        QCOMPARE(log.linesHolding(QStringLiteral("sample list full")).size(), 1);
        // A clear starts a new stretch: its loss is logged again.
        f.clearDataQueue();
        // One frame more than the limit, the smallest overflow, is enough to bring the second log
        // line.
        for (int i = 0; i <= hour; ++i)
            f.setDataToQueue(r);
        QCOMPARE(f.getAllChRawList().size(), hour);
        QCOMPARE(log.linesHolding(QStringLiteral("sample list full")).size(), 2);
    }
    spdlog_deinit();
}

// The wait for an acknowledgement is 40 polls, each followed by a 50 ms
// sleep: one arriving in the 39th sleep is seen by the 40th poll, one in the
// 40th sleep comes too late and the frame is written again.
void TstElecParser::acknowledgementPolls_data()
{
    QTest::addColumn<QList<int>>("ackedIn"); // the sleeps during which the board acknowledges
    QTest::addColumn<int>("sleeps");
    QTest::addColumn<int>("writes");
    QTest::newRow("in the 1st sleep") << QList<int>{1} << 1 << 1;
    QTest::newRow("in the 39th sleep") << QList<int>{39} << 39 << 1;
    // The acknowledgement in sleep 40 does not carry over: the second write waits anew and needs
    // its own in sleep 41. That gives 40 + 1 sleeps and two writes.
    QTest::newRow("in the 40th sleep, then the re-write's 1st") << QList<int>{40, 41} << 41 << 2;
}

void TstElecParser::acknowledgementPolls()
{
    QFETCH(QList<int>, ackedIn);
    QFETCH(int, sleeps);
    QFETCH(int, writes);
    tqtest::TestRoot root;
    spdlog_init();
    ElecUart uart;
    QSignalSpy errors(&uart, &SerialPortObj::sendErrSig);
    int slept = 0;
    QVector<unsigned> lengths;
    // The sleeper takes the place of the real sleep and plays the board: it counts the calls and
    // acknowledges in the chosen ones. The wait thus runs through at once, and the count does not
    // depend on the speed of the machine.
    BoardTiming::setSleeper([&](unsigned ms) {
        ++slept;
        lengths << ms;
        if (ackedIn.contains(slept))
            uart.m_ack.state = 0;
    });
    uart.sendDataToUart(ElecFrame::pack(ELEC_CHECK_CARD, hex("ff")), true);
    // Taken out before the checks, since a failing one returns from the function and the lambda
    // refers to its locals.
    BoardTiming::setSleeper({});
    QCOMPARE(slept, sleeps);
    QCOMPARE(lengths, QVector<unsigned>(sleeps, 50u));
    QCOMPARE(errors.count(), 0);
    // Every write is logged: "S:" first, one more S for each re-write.
    const QString log = tqtest::logText(QStringLiteral("elec"));
    // The pattern matches S: and SS: alike and so counts all writes; the next check counts the
    // repeated ones alone.
    QCOMPARE(log.count(QRegularExpression(QStringLiteral("\\] S+:"))), writes);
    QCOMPARE(log.count(QStringLiteral("] SS:")), writes - 1);
    spdlog_deinit();
}

// The .moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
TQ_TEST_MAIN(TstElecParser)
#include "tst_elecparser.moc"
