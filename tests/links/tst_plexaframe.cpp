// The data-hub frames: CRC, layout and scrambling of a built frame (with two
// scrambling bytes from the settings file), the header and CRC checks and
// their log lines, the payloads the instrument sends, the cutting of a long
// message, the taking of frames out of the TCP stream, and the reading of
// the hub's replies and discovery datagrams, short ones included.
// Frames on the receive side are built here by hand, not by the code.

#include "FakeHub.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Plexa/Thread/logininfo.h"
#include "Plexa/Thread/plexaframe.h"
#include "Plexa/Thread/plexaobj.h"
#include "log/Log.h"

#include <ctime>
#include <memory>

using namespace plexaframe;

namespace {

using fakehub::refCrc;

// XOR is its own inverse, so the same call scrambles plain bytes and restores scrambled ones. The
// array comes in by value, so the caller's data stays as it was.
QByteArray xorWith(QByteArray data, quint8 key)
{
    for (char& c : data)
        c = char(quint8(c) ^ key);
    return data;
}

// Reads an unsigned number of up to eight bytes, high byte first: 01 02 gives 1 * 256 + 2 = 258.
// The range from offset to offset + bytes must lie inside f.
quint64 be(const QByteArray& f, int offset, int bytes)
{
    quint64 v = 0;
    // The cast to quint8 matters where char is signed: a byte of FF would otherwise be widened to
    // all ones and overwrite the bytes already collected.
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(f.at(offset + i));
    return v;
}

// A frame as the hub sends it: plain payload scrambled with key, CRC over
// the scrambled bytes, high byte first.
QByteArray hubFrame(quint8 key, const QByteArray& plain, int lengthField = -1)
{
    const QByteArray body = xorWith(plain, key);
    // A negative lengthField means "announce the real size of the body".
    const int len = lengthField < 0 ? body.size() : lengthField;
    QByteArray f;
    f.append(char(0x7E)).append(char(0x7A));
    f.append(8, char(0x11));                 // time stamp, not checked
    f.append(char(0)).append(char(1));       // count
    f.append(char(0)).append(char(1));       // number
    // The length goes out high byte first, so a body of 1025 bytes is announced as 04 01.
    f.append(char(len >> 8)).append(char(len & 0xFF));
    f.append(body);
    // The CRC covers the body alone. A changed head or length therefore leaves it correct, and
    // such frames have to be caught by the header check.
    const quint16 crc = refCrc(body);
    f.append(char(crc >> 8)).append(char(crc & 0xFF));
    return f;
}

// Takes ints because a braced list of char would reject constants such as 0xFF where char is
// signed. Each value is cut to its low eight bits.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// The discovery payload: 40 unread bytes, address, port.
QByteArray discoveryPayload(std::initializer_list<int> ip, int port, int size = 46)
{
    // The address lies at bytes 40 to 43 and the port at 44 and 45, high byte first, which gives
    // the default size of 46.
    QByteArray p(40, 'x');
    p.append(bytes(ip));
    p.append(char(port >> 8)).append(char(port & 0xFF));
    // A larger size is filled up with 'z' (60 gives 14 of them). For a smaller one qMax stops a
    // negative count, and left() then cuts the end off: 45 loses the low byte of the port.
    p.append(qMax(0, size - p.size()), 'z');
    return p.left(size);
}

constexpr quint8 kKey = 0x5A; // the scrambling byte of most cases here

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The tests share the settings file and the log. Tests that need a codec write the
// setting first through codec(), and log checks look only at what was added through logDuring(),
// so they don't depend on what earlier tests left behind.
class TestPlexaFrame : public QObject
{
    Q_OBJECT

    // A codec with ScrambleByte set as given (empty: key absent).
    std::unique_ptr<PlexaObj> codec(const QVariant& setting)
    {
        QSettings s(AppPaths::settingsFile(), QSettings::IniFormat);
        // An invalid QVariant stands for "no setting". The key has to be removed then, or the
        // value of an earlier test would still be in the file.
        if (setting.isValid())
            s.setValue(QStringLiteral("Plexa/ScrambleByte"), setting);
        else
            s.remove(QStringLiteral("Plexa/ScrambleByte"));
        // The value must be written out before the PlexaObj is created, since the codec gets its
        // byte from this file.
        s.sync();
        return std::make_unique<PlexaObj>();
    }

    // The log lines written while f runs.
    template<typename F>
    QString logDuring(F f)
    {
        // Remembers how long the log is, runs f and returns the text behind that point. This
        // relies on the log only growing while f runs.
        const int before = tqtest::logText("plexa").size();
        f();
        return tqtest::logText("plexa").mid(before);
    }

private slots:
    void initTestCase()
    {
        // tzset() makes the C library take over the changed TZ. With a fixed zone the expected
        // times don't depend on the machine.
        qputenv("TZ", "UTC"); // the record request's time is local
        tzset();
        QDir().mkpath(QFileInfo(AppPaths::settingsFile()).absolutePath());
        spdlog_init();
    }
    // Runs after the last test, so the log stays open for every logDuring() call.
    void cleanupTestCase() { spdlog_deinit(); }

    // 0x4B37 is the well-known check value of CRC-16/MODBUS for these nine digits. With no data
    // the CRC is just its start value, 0xFFFF.
    void crc_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("crc");
        QTest::newRow("check digits") << QByteArray("123456789") << 0x4B37;
        QTest::newRow("nothing") << QByteArray() << 0xFFFF;
    }
    void crc()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, crc);
        QCOMPARE(int(PlexaObj::CRC16(data.constData(), ushort(data.size()))), crc);

        // On the wire, high byte first: the payload that scrambles to these
        // bytes gives a frame ending in the CRC.
        auto c = codec(kKey);
        // packetCmd scrambles what it is given. Scrambling the data here first makes the two
        // passes cancel out, so the frame carries the bytes of the table and ends in their CRC.
        QByteArray buffer = xorWith(data, kKey);
        const QByteArray frame = c->packetCmd(buffer.data(), buffer.size(), 1, 1);
        // The 18 bytes around a payload are head 2, time stamp 8, count 2, number 2, length 2 and
        // CRC 2. An empty payload still gives a frame of 18 bytes.
        QCOMPARE(frame.size(), data.size() + 18);
        QCOMPARE(frame.right(2), bytes({crc >> 8, crc & 0xFF}));
    }

    // The whole layout, for two scrambling bytes of the settings file.
    void frameLayout_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("number");
        // The explicit size of 3 is needed because of the zero byte: without it the array would
        // end after 02.
        QTest::newRow("key 5A") << 0x5A << QByteArray("\x02\x00\x01", 3) << 1 << 1;
        // 258 is 01 02 and the length 300 is 01 2C. Both bytes differ from each other, so a
        // swapped byte order would show, which small values with a zero high byte make less plain.
        QTest::newRow("key C3, piece 3 of 258") << 0xC3 << QByteArray(300, 'r') << 258 << 3;
    }
    void frameLayout()
    {
        QFETCH(int, key);
        QFETCH(QByteArray, payload);
        QFETCH(int, count);
        QFETCH(int, number);
        auto c = codec(key);
        QCOMPARE(int(c->scrambleByte()), key);

        // packetCmd works in the buffer it gets, so it is given a copy and payload stays plain for
        // the comparisons below.
        QByteArray buffer = payload;
        // The stamp can't be predicted, so the clock is read before and after the call and the
        // stamp in the frame must lie between the two readings.
        const quint64 before = quint64(QDateTime::currentMSecsSinceEpoch());
        const QByteArray f = c->packetCmd(buffer.data(), buffer.size(), count, number);
        const quint64 after = quint64(QDateTime::currentMSecsSinceEpoch());

        const QByteArray scrambled = xorWith(payload, quint8(key));
        QCOMPARE(f.size(), payload.size() + 18);
        QCOMPARE(f.left(2), bytes({0x7E, 0x7A}));
        const quint64 stamp = be(f, 2, 8);
        QVERIFY2(stamp >= before && stamp <= after, qPrintable(QString::number(stamp)));
        QCOMPARE(int(be(f, 10, 2)), count);
        QCOMPARE(int(be(f, 12, 2)), number);
        QCOMPARE(int(be(f, 14, 2)), payload.size());
        QCOMPARE(f.mid(16, payload.size()), scrambled);
        // The CRC follows the payload directly: at offset 316 for the 300-byte row, whose frame is
        // 318 bytes long.
        QCOMPARE(int(be(f, 16 + payload.size(), 2)), int(refCrc(scrambled)));
        // The caller's buffer keeps the scrambled bytes.
        QCOMPARE(buffer, scrambled);
    }

    // encryption() changes the buffer in place, and a second call with the same byte brings the
    // plain text back.
    void scrambling()
    {
        auto c = codec(0x3C);
        // The nine bytes include a zero and an FF, so neither a stop at the first zero nor a
        // signed char goes unnoticed.
        const QByteArray plain("\x01\x00\x05 hub \xff", 9);
        QByteArray b = plain;
        c->encryption(b.data(), b.size());
        QCOMPARE(b, xorWith(plain, 0x3C));
        c->encryption(b.data(), b.size());
        QCOMPARE(b, plain);
        // Sizes of zero and below must leave the buffer alone. Taken as an unsigned number, -3
        // would run far past its end.
        c->encryption(b.data(), 0);
        c->encryption(b.data(), -3);
        QCOMPARE(b, plain);
    }

    // The setting is read as a decimal number; a missing or unusable one
    // gives the one default (-1 below), with a log line for an unusable one.
    void scrambleSetting_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("expected");
        QTest::newRow("0") << QVariant(0) << 0;
        QTest::newRow("255") << QVariant(255) << 255;
        // Read with C rules for number prefixes, "010" would be octal and give 8.
        QTest::newRow("leading zero is decimal") << QVariant(QStringLiteral("010")) << 10;
        // 256 and -1 lie just outside the range of a byte. A plain cast would turn them into 0 and
        // 255, which are valid settings, instead of the default.
        QTest::newRow("256") << QVariant(256) << -1;
        QTest::newRow("-1") << QVariant(-1) << -1;
        QTest::newRow("text") << QVariant(QStringLiteral("hub")) << -1;
    }
    void scrambleSetting()
    {
        QFETCH(QVariant, setting);
        QFETCH(int, expected);
        // The default is asked from a codec without the key rather than written down here. It is
        // fetched before logDuring() starts, so nothing logged for it can count for the tested
        // setting.
        const int missing = codec(QVariant())->scrambleByte();
        // -2 is neither a byte nor the -1 of the table, so it can't pass for a result.
        int got = -2;
        const QString log = logDuring([&] { got = codec(setting)->scrambleByte(); });
        QCOMPARE(got, expected < 0 ? missing : expected);
        // Checks both ways: an unusable setting must be named in the log, and a usable one must
        // not be.
        QCOMPARE(log.contains("ScrambleByte"), expected < 0);
    }

    // The rows sit on both sides of the limit: lengths from 0 to 1024 pass, 1025 is refused. The
    // log column holds the two expected lines, separated by a newline, and is empty for a valid
    // header.
    void headerCheck_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("log");
        // Builds the 16 header bytes: head, twelve zeros for stamp, count and number, then the
        // length high byte first (1025 gives 04 01).
        const auto h = [](int a, int b, int len) {
            QByteArray f = bytes({a, b});
            f.append(12, '\0');
            return f + bytes({len >> 8, len & 0xFF});
        };
        QTest::newRow("1024") << h(0x7E, 0x7A, 1024) << true << 1024 << QString();
        QTest::newRow("0") << h(0x7E, 0x7A, 0) << true << 0 << QString();
        QTest::newRow("1025") << h(0x7E, 0x7A, 1025) << false << 1025 << "Tag:7e7a\nPackLength:1025";
        QTest::newRow("FFFF") << h(0x7E, 0x7A, 0xFFFF) << false << 65535 << "Tag:7e7a\nPackLength:65535";
        QTest::newRow("head 7E 7B") << h(0x7E, 0x7B, 5) << false << 5 << "Tag:7e7b\nPackLength:5";
        // The head is logged as one hex number without leading zeros, so 00 7A appears as 7a.
        QTest::newRow("head 00 7A") << h(0x00, 0x7A, 3) << false << 3 << "Tag:7a\nPackLength:3";
    }
    void headerCheck()
    {
        QFETCH(QByteArray, header);
        QFETCH(bool, valid);
        QFETCH(int, length);
        QFETCH(QString, log);
        // -1 matches no length of the table, so the check below proves that len is filled in, for
        // a refused header too.
        int len = -1;
        bool got = !valid;
        const QString written = logDuring([&] { got = PlexaObj::isCmdValid(header.data(), len); });
        QCOMPARE(got, valid);
        QCOMPARE(len, length);
        if (log.isEmpty()) {
            QVERIFY2(!written.contains("Tag:"), qPrintable(written));
        } else {
            const QStringList lines = log.split('\n');
            // The newline belongs to the search text: without it "PackLength:5" would also be
            // found in a longer number. The second search starts at the tag, which fixes the order
            // of the lines.
            const int tag = written.indexOf(lines[0] + "\n");
            QVERIFY2(tag >= 0, qPrintable(written));
            QVERIFY2(written.indexOf(lines[1] + "\n", tag) > tag, qPrintable(written));
        }
    }

    // The size passed to checkCRC16 includes the two CRC bytes at the end; the sum is taken over
    // what comes before them.
    void crcCheck()
    {
        QByteArray good = QByteArray("123456789") + bytes({0x4B, 0x37});
        QVERIFY(PlexaObj::checkCRC16(good.data(), good.size()));
        QByteArray bad = QByteArray("123456789") + bytes({0x01, 0x02});
        // QVERIFY inside the lambda leaves only the lambda when it fails. The failure is still
        // recorded for the test. The received 01 02 is logged as 0x102, without a leading zero.
        const QString log = logDuring([&] { QVERIFY(!PlexaObj::checkCRC16(bad.data(), bad.size())); });
        QVERIFY2(log.contains("recCRC:0x102\n") && log.contains("calcCRC:0x4b37\n"), qPrintable(log));
        // Low byte first is wrong.
        QByteArray swapped = QByteArray("123456789") + bytes({0x37, 0x4B});
        QVERIFY(!PlexaObj::checkCRC16(swapped.data(), swapped.size()));
        // With no data the CRC is FFFF, so these two bytes alone are valid. This is how a frame
        // with an empty payload passes.
        QByteArray none = bytes({0xFF, 0xFF});
        QVERIFY(PlexaObj::checkCRC16(none.data(), 2));
    }

    // Bytes above 127 would come out negative if they were read as signed char: 192 would be
    // printed as -64.
    void ipText_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("ip");
        QTest::newRow("high bytes") << bytes({192, 168, 255, 200}) << "192.168.255.200";
        QTest::newRow("zeros") << bytes({0, 0, 0, 0}) << "0.0.0.0";
        QTest::newRow("loopback") << bytes({127, 0, 0, 1}) << "127.0.0.1";
    }
    void ipText()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, ip);
        QCOMPARE(PlexaObj::arrayToIp(reinterpret_cast<uchar*>(raw.data())), ip);
    }

    // The payload has a fixed size of 43 bytes: 3 leading bytes, serial 12, date 8 as yyyyMMdd,
    // reserved text 20. Longer text is cut and shorter text is filled up with zero bytes, so the
    // later fields keep their places.
    void loginPayload_data()
    {
        QTest::addColumn<QString>("sn");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("reserved");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray start = bytes({0x01, 0x00, 0x05});
        QTest::newRow("14-char serial cut to 12")
            << "TQ310A12345678" << QDate(2026, 12, 17) << "R2345678901234567890"
            << start + "TQ310A123456" + "20261217" + "R2345678901234567890";
        QTest::newRow("10-char serial, short reserved")
            << "TQ31000042" << QDate(2027, 1, 5) << "ab"
            << start + "TQ31000042" + QByteArray(2, '\0') + "20270105" + "ab" + QByteArray(18, '\0');
        // The accented letter must take one byte, E9; in UTF-8 it would take two. An invalid date
        // leaves its eight bytes zero.
        QTest::newRow("Latin-1, long reserved cut, no date")
            << QString::fromUtf8("SN\xc3\xa9") << QDate() << QString(25, 'x')
            << start + "SN\xe9" + QByteArray(9, '\0') + QByteArray(8, '\0') + QByteArray(20, 'x');
    }
    void loginPayload()
    {
        QFETCH(QString, sn);
        QFETCH(QDate, date);
        QFETCH(QString, reserved);
        QFETCH(QByteArray, expected);
        // Checks the table itself first, so a miscounted run of zeros there isn't mistaken for an
        // error of the code.
        QCOMPARE(expected.size(), 43);
        // The namespace has to be spelled out, because inside this class the plain name finds the
        // test slot.
        QCOMPARE(plexaframe::loginPayload(LoginInfo{sn, date, reserved}), expected);
    }

    void shortPayloads()
    {
        for (int state : {1, 2, 3})
            QCOMPARE(statusPayload(state), bytes({0x02, 0x00, state}));
        QCOMPARE(recordRequestAnswer(), bytes({0x82, 0x00, 0x02, 0x00}));
    }

    // A piece holds up to 1024 bytes. 1025 leaves a last piece of one byte, while 2048 must give
    // two full pieces and no empty third; for 3000 the rest is 3000 - 2048 = 952.
    void cutting_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("pieces");
        QTest::newRow("1025") << 1025 << QList<int>{1024, 1};
        QTest::newRow("2048") << 2048 << QList<int>{1024, 1024};
        QTest::newRow("1024") << 1024 << QList<int>{1024};
        QTest::newRow("23") << 23 << QList<int>{23};
        QTest::newRow("3000") << 3000 << QList<int>{1024, 1024, 952};
    }
    void cutting()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, pieces);
        auto c = codec(0x77);
        QByteArray message(size, '\0');
        for (int i = 0; i < size; ++i)
            message[i] = char(i * 7 + 3);
        message[0] = char(0x03);
        const QByteArrayList frames = cutIntoFrames(*c, message);
        // Has to come before the loop: QCOMPARE leaves the test on a mismatch, so pieces[k] is
        // never read past its end.
        QCOMPARE(frames.size(), pieces.size());
        QByteArray joined;
        for (int k = 0; k < frames.size(); ++k) {
            const QByteArray& f = frames[k];
            QCOMPARE(int(be(f, 10, 2)), pieces.size());
            // Numbers count from 1, and every piece repeats the total count.
            QCOMPARE(int(be(f, 12, 2)), k + 1);
            QCOMPARE(int(be(f, 14, 2)), pieces[k]);
            QCOMPARE(f.size(), pieces[k] + 18);
            const QByteArray body = f.mid(16, pieces[k]);
            QCOMPARE(int(be(f, 16 + pieces[k], 2)), int(refCrc(body)));
            // Each piece is a complete frame with its own CRC and is descrambled by itself before
            // the message is put together again.
            joined += xorWith(body, 0x77);
        }
        QCOMPARE(joined, message);
    }

    // Reads into an empty buffer; the payloads taken, what was dropped, what
    // stays buffered.
    void receive_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<QByteArray>>("taken");
        QTest::addColumn<int>("droppedNoHead");
        QTest::addColumn<int>("droppedBeforeHead");
        QTest::addColumn<bool>("invalidHeader");
        QTest::addColumn<bool>("crcError");
        QTest::addColumn<int>("leftBuffered");
        const QByteArray login = bytes({0x01, 0x00, 0x00, 0x00, 0x0A, 0x1E});
        const QByteArray status = bytes({0x02, 0x00});
        const QByteArray request = QByteArray(1, char(0x82)) + '\0' + "20261217093000";
        const QByteArray fLogin = hubFrame(kKey, login);
        const QByteArray fStatus = hubFrame(kKey, status);
        const QByteArray fRequest = hubFrame(kKey, request);
        // One flipped bit in the last CRC byte. Header and length stay right, so only the CRC
        // check can refuse this frame.
        QByteArray badCrc = fStatus;
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);
        // The 7E in the junk is followed by 03, so it must not be taken for a head.
        const QByteArray junk("\x01\x02\x7e\x03junk", 8);

        using L = QList<QByteArray>;
        QTest::newRow("two frames in one read, in order")
            << L{fLogin + fStatus} << L{login, status} << 0 << 0 << false << false << 0;
        QTest::newRow("frame split over two reads")
            << L{fRequest.left(20), fRequest.mid(20)} << L{request} << 0 << 0 << false << false << 0;
        QTest::newRow("split inside the header")
            << L{fLogin.left(5), fLogin.mid(5, 7), fLogin.mid(12)} << L{login} << 0 << 0 << false << false << 0;
        QTest::newRow("junk before a frame, empty buffer")
            << L{junk + fStatus} << L{status} << 0 << 8 << false << false << 0;
        QTest::newRow("read without head, empty buffer")
            << L{junk, fStatus} << L{status} << 8 << 0 << false << false << 0;
        QTest::newRow("head split over two reads, empty buffer")
            << L{fStatus.left(1), fStatus.mid(1)} << L{status} << 0 << 0 << false << false << 0;
        // The first read loses the 8 junk bytes but keeps the final 7E, which could be half a
        // head. The next read makes the buffer 7E 7E 7A and so on, so the first 7E is dropped as
        // one byte before the head.
        QTest::newRow("a read ending in 7E, then no 7A")
            << L{junk + fStatus.left(1), fStatus} << L{status} << 8 << 1 << false << false << 0;
        // Once a frame has begun, new bytes are not searched for a head. The frame needs 24 bytes,
        // so 6 of the 8 junk bytes complete it: four as payload and two as CRC. The check fails
        // and the rest goes too.
        QTest::newRow("junk inside a partial frame: CRC fails")
            << L{fLogin.left(18), junk + fLogin.mid(18)} << L{} << 0 << 0 << false << true << 0;
        // The six 7F bytes land in count, number and length. The length reads 7F7F = 32639, above
        // 1024, so the header is refused.
        QTest::newRow("junk inside a partial header: header fails")
            << L{fLogin.left(10), QByteArray(6, char(0x7F)) + fLogin.mid(10)}
            << L{} << 0 << 0 << true << false << 0;
        QTest::newRow("CRC error drops the frames behind it")
            << L{fLogin + badCrc + fRequest} << L{login} << 0 << 0 << false << true << 0;
        QTest::newRow("length 1025 refused")
            << L{hubFrame(kKey, QByteArray(1025, 'q'))} << L{} << 0 << 0 << true << false << 0;
        // The 17 bytes kept are the whole header and the first payload byte of the second frame.
        QTest::newRow("incomplete frame stays buffered")
            << L{fLogin + fRequest.left(17)} << L{login} << 0 << 0 << false << false << 17;
        QTest::newRow("empty payload taken")
            << L{hubFrame(kKey, QByteArray()) + fStatus} << L{QByteArray(), status} << 0 << 0 << false << false
            << 0;
    }
    void receive()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<QByteArray>, taken);
        QFETCH(int, droppedNoHead);
        QFETCH(int, droppedBeforeHead);
        QFETCH(bool, invalidHeader);
        QFETCH(bool, crcError);
        QFETCH(int, leftBuffered);
        auto c = codec(kKey);
        // The same buffer goes through all reads of a row; it carries a partial frame from one
        // call to the next.
        QByteArray buffer;
        QList<ReceivedFrame> frames;
        ReceiveResult all;
        for (const QByteArray& r : reads) {
            const ReceiveResult step = plexaframe::receive(*c, buffer, r);
            frames += step.frames;
            // Each call reports only its own drops and errors, so the counts are added up and a
            // flag stays set once any read has raised it.
            all.droppedNoHead += step.droppedNoHead;
            all.droppedBeforeHead += step.droppedBeforeHead;
            all.invalidHeader |= step.invalidHeader;
            all.crcError |= step.crcError;
        }
        QCOMPARE(frames.size(), taken.size());
        for (int i = 0; i < frames.size(); ++i) {
            QCOMPARE(frames[i].payload, taken[i]);
            // The command is the first payload byte taken as unsigned, so 82 gives 130. An empty
            // payload has none and gives -1.
            QCOMPARE(frames[i].command, taken[i].isEmpty() ? -1 : int(quint8(taken[i].at(0))));
            QCOMPARE(frames[i].frameSize, taken[i].size() + 18);
        }
        QCOMPARE(all.droppedNoHead, droppedNoHead);
        QCOMPARE(all.droppedBeforeHead, droppedBeforeHead);
        QCOMPARE(all.invalidHeader, invalidHeader);
        QCOMPARE(all.crcError, crcError);
        QCOMPARE(buffer.size(), leftBuffered);
    }

    // A frame announcing 1024 bytes, fed one byte at a time after its head,
    // never lets the buffer reach a whole frame's size before it is taken.
    void receiveBound()
    {
        // A whole frame is 1024 + 18 = 1042 bytes. The buffer may hold 1041 at most, because the
        // byte that completes the frame must also get it taken out within the same call.
        auto c = codec(kKey);
        const QByteArray f = hubFrame(kKey, QByteArray(1024, 'b'));
        QByteArray buffer;
        int taken = plexaframe::receive(*c, buffer, f.left(2)).frames.size();
        for (char ch : f.mid(2)) {
            taken += plexaframe::receive(*c, buffer, QByteArray(1, ch)).frames.size();
            QVERIFY(buffer.size() < 1042);
        }
        QCOMPARE(taken, 1);
        QVERIFY(buffer.isEmpty());
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("payload");
        // The first word of the expected text also chooses the parser in replies().
        QTest::addColumn<QString>("parsed"); // "" when refused
        const QByteArray request = QByteArray(1, char(0x82)) + '\0' + "20261217093005";
        QTest::newRow("login 10/30") << bytes({0x01, 0, 0, 0x00, 0x0A, 0x1E}) << "login 10 30";
        // FF FE and C8 must be read as unsigned; as signed numbers they would give -2 and -56.
        QTest::newRow("login unsigned") << bytes({0x01, 0, 0, 0xFF, 0xFE, 0xC8}) << "login 65534 200";
        QTest::newRow("login 5 bytes") << bytes({0x01, 0, 0, 0x00, 0x0A}) << "login refused";
        QTest::newRow("status 0") << bytes({0x02, 0x00}) << "result 0";
        QTest::newRow("ack 0x80") << bytes({0x03, 0x80}) << "result 128";
        QTest::newRow("result 1 byte") << bytes({0x03}) << "result refused";
        // Two leading bytes and 14 digits make 16 bytes, the shortest request that is accepted
        // here; the next row has 15 and is refused.
        QTest::newRow("request") << request << "request 20261217093005 2026-12-17T09:30:05";
        QTest::newRow("request 15 bytes") << request.left(15) << "request refused";
        // The length is enough but the digits are not a date. The request is still accepted with
        // its text, and only the time is invalid.
        QTest::newRow("request not a date") << QByteArray(1, char(0x82)) + '\0' + "2026ab17093005"
                                            << "request 2026ab17093005 invalid";
    }
    void replies()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, parsed);
        QString got;
        const QString kind = parsed.section(' ', 0, 0);
        if (kind == "login") {
            const auto r = parseLoginReply(payload);
            got = r ? QStringLiteral("login %1 %2").arg(r->tcpCycle).arg(r->keepTime) : "login refused";
        } else if (kind == "result") {
            const auto r = parseResultByte(payload);
            got = r ? QStringLiteral("result %1").arg(*r) : "result refused";
        } else {
            const auto r = parseRecordRequest(payload);
            // The parser result is tested before it is used, since a refused payload yields no
            // value to read.
            got = !r ? QStringLiteral("request refused")
                     : QStringLiteral("request %1 %2")
                           .arg(r->text, r->time.isValid() ? r->time.toString(Qt::ISODate) : "invalid");
        }
        QCOMPARE(got, parsed);
    }

    // The rows fail at successive steps: too few bytes for a header, a bad header, a frame cut
    // off, a wrong CRC, a payload too short. A refused datagram gives no address and port 0.
    void discovery_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("crcValid");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("port");
        const QByteArray good = hubFrame(kKey, discoveryPayload({192, 168, 10, 251}, 52060));
        QByteArray badCrc = good;
        badCrc[badCrc.size() - 2] = char(badCrc.at(badCrc.size() - 2) ^ 0x40);
        QByteArray badHead = good;
        badHead[1] = char(0x7B);
        QTest::newRow("valid") << good << int(Discovery::Ok) << true << "192.168.10.251" << 52060;
        // The header's length, not the datagram's end, tells where the CRC lies: the frame is 60 +
        // 18 = 78 bytes, and the four behind it are not looked at.
        QTest::newRow("longer payload, bytes behind ignored")
            << hubFrame(kKey, discoveryPayload({10, 0, 0, 7}, 8080, 60)) + "tail" << int(Discovery::Ok) << true
            << "10.0.0.7" << 8080;
        QTest::newRow("bad CRC") << badCrc << int(Discovery::CrcError) << false << "" << 0;
        QTest::newRow("bad head") << badHead << int(Discovery::InvalidHeader) << false << "" << 0;
        QTest::newRow("length 1025")
            << hubFrame(kKey, QByteArray(1025, 'a')) << int(Discovery::InvalidHeader) << false << "" << 0;
        QTest::newRow("15 bytes") << good.left(15) << int(Discovery::TooShort) << false << "" << 0;
        QTest::newRow("empty") << QByteArray() << int(Discovery::TooShort) << false << "" << 0;
        // The whole frame is 46 + 18 = 64 bytes, so one byte less already counts as truncated.
        QTest::newRow("cut before its CRC") << good.left(good.size() - 1) << int(Discovery::Truncated) << false
                                            << "" << 0;
        QTest::newRow("header only, length 46") << good.left(16) << int(Discovery::Truncated) << false << "" << 0;
        // The frame itself is intact, so crcValid is true although the payload ends inside the
        // port.
        QTest::newRow("payload of 45") << hubFrame(kKey, discoveryPayload({1, 2, 3, 4}, 1, 45))
                                       << int(Discovery::PayloadTooShort) << true << "" << 0;
    }
    void discovery()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(int, status);
        QFETCH(bool, crcValid);
        QFETCH(QString, ip);
        QFETCH(int, port);
        auto c = codec(kKey);
        const QByteArray copy = datagram;
        const Discovery d = parseDiscovery(*c, datagram);
        QCOMPARE(int(d.status), status);
        QCOMPARE(d.ok(), status == int(Discovery::Ok));
        QCOMPARE(d.crcValid, crcValid);
        QCOMPARE(d.ip, ip);
        QCOMPARE(int(d.port), port);
        // The size is that of the whole datagram, for refused ones too.
        QCOMPARE(d.size, datagram.size());
        // Unlike the buffer given to packetCmd, the datagram must keep its bytes.
        QCOMPARE(datagram, copy);
    }

    // The hub's datagram is read with the instrument's scrambling byte: another
    // setting reads another address, so the byte really comes from the file.
    void discoveryNeedsTheSharedByte()
    {
        const QByteArray good = hubFrame(0x21, discoveryPayload({172, 16, 0, 9}, 5000));
        QCOMPARE(parseDiscovery(*codec(0x21), good).ip, QStringLiteral("172.16.0.9"));
        // The CRC covers the scrambled bytes and so passes with the wrong byte too. 0x21 and 0x22
        // differ by 03, which turns the address into 175.19.3.10.
        QVERIFY(parseDiscovery(*codec(0x22), good).ip != QStringLiteral("172.16.0.9"));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the output of moc has to be included behind
// it; without that the link fails for lack of the meta-object code.
TQ_TEST_MAIN(TestPlexaFrame)
#include "tst_plexaframe.moc"
