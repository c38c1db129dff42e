// Megabytes of random and damaged bytes through the receive paths of both
// links (the same code the fuzz targets drive): no crash, buffers bounded,
// and good frames mixed into the garbage still get through.

#include "ElecBox/elecframe.h"
#include "TestSupport.h"
#include "receivepath.h"

#include <QRandomGenerator>

namespace {

// The seed fixes the whole sequence, so the same size, seed and flag give the same bytes and a
// failing row can be replayed exactly.
QByteArray garbage(int size, quint32 seed, bool withHeads)
{
    QRandomGenerator rng(seed);
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char(rng.bounded(256));
    if (withHeads) {
        // Plenty of false starts with plausible lengths.
        for (int i = 0; i + 8 < size; i += 37 + int(rng.bounded(200))) {
            // Heads start 37 to 236 bytes apart, and the i + 8 bound keeps these four writes
            // inside the array. They overwrite random bytes, so the size stays as asked.
            out[i] = 0x7B;
            out[i + 1] = char(rng.bounded(2) ? 0x02 : 0x03);
            out[i + 2] = char(rng.bounded(9));
            out[i + 3] = char(rng.bounded(256));
        }
    }
    return out;
}

// Builds a complete report whose number, 10001 + i, sits high byte first in payload bytes 2 and 3:
// i = 199 gives 10200, stored as 0x27 0xD8. The two bytes hold it up to i = 55534. The checksum is
// appended last, once the packed frame exists.
QByteArray goodMain(int i)
{
    QByteArray p(70, '\0');
    p[0] = char(0xFF);
    p[1] = 5;
    p[2] = char((10001 + i) >> 8);
    p[3] = char((10001 + i) & 0xFF);
    QByteArray f = ElecFrame::pack(ELEC_SAMPLE_REPORT, p);
    SerialPortObj::appendCrc32(f);
    return f;
}

} // namespace

class TstGarbage : public QObject
{
    Q_OBJECT
private slots:
    void mainBoard_data();
    void mainBoard();
    void ledBoard_data();
    void ledBoard();
    void goodFramesSurviveBetweenGarbage();
};

void TstGarbage::mainBoard_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("heads");
    QTest::addColumn<int>("chunk");
    QTest::newRow("random, 4 KiB reads") << 1u << false << 4096;
    QTest::newRow("false heads, 1-byte reads") << 2u << true << 1;
    QTest::newRow("false heads, 61-byte reads") << 3u << true << 61;
}

void TstGarbage::mainBoard()
{
    QFETCH(quint32, seed);
    QFETCH(bool, heads);
    QFETCH(int, chunk);
    ElecUart uart;
    // One-byte reads get 1 MiB, which is already 1,048,576 reads; the larger chunks get 4 MiB.
    const int total = chunk == 1 ? (1 << 20) : (4 << 20);
    const QByteArray junk = garbage(total, seed, heads);
    // Feeding 64 KiB at a time lets the bounds be checked 16 or 64 times along the way, not just
    // at the end.
    for (int off = 0; off < junk.size(); off += 65536) {
        receivepath::feedMain(uart, junk.constData() + off, qMin(65536, junk.size() - off), chunk);
        QVERIFY(uart.m_recvBuffer.size() <= receivepath::kMaxBuffered);
        QVERIFY(uart.m_recQueue.isEmpty());
        uart.m_elecFrame.clearDataQueue();
        // Delivers events posted to this thread during the slice, so they don't pile up over the
        // run.
        QCoreApplication::processEvents();
    }
}

void TstGarbage::ledBoard_data()
{
    // Both links share these rows, so a row added there also runs in ledBoard().
    mainBoard_data();
}

void TstGarbage::ledBoard()
{
    QFETCH(quint32, seed);
    QFETCH(bool, heads);
    QFETCH(int, chunk);
    LedUart uart;
    const int total = chunk == 1 ? (1 << 20) : (4 << 20);
    const QByteArray junk = garbage(total, seed, heads);
    for (int off = 0; off < junk.size(); off += 65536) {
        receivepath::feedLed(uart, junk.constData() + off, qMin(65536, junk.size() - off), chunk);
        QVERIFY(uart.m_recvBuffer.size() <= receivepath::kMaxBuffered);
        QVERIFY(uart.m_recQueue.isEmpty());
        QCoreApplication::processEvents();
    }
}

void TstGarbage::goodFramesSurviveBetweenGarbage()
{
    ElecUart uart;
    QByteArray stream;
    for (int i = 0; i < 200; ++i) {
        // Garbage without a head, so the reassembly can find the next frame.
        QByteArray g = garbage(50, 100u + quint32(i), false);
        g.replace('\x7B', '\x00');
        stream += g + goodMain(i);
    }
    // Each frame carries 70 payload bytes, so 33-byte chunks spread it over at least three reads
    // and exercise reassembly.
    receivepath::feedMain(uart, stream.constData(), stream.size(), 33);
    const QList<SampleRawData> all = uart.m_elecFrame.getAllChRawList();
    // Exactly 200 means that no good frame was dropped and no garbage was taken for one.
    QCOMPARE(all.size(), 200);
    QCOMPARE(all.last().pressureList.first().first, 10200);
    // Garbage skipped between frames must not count as lost frames.
    QCOMPARE(uart.m_elecFrame.lostFrameCount.load(), 0);
}

TQ_TEST_MAIN(TstGarbage)
#include "tst_garbage.moc"
