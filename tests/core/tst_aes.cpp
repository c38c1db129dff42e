// AES-128-ECB: the standard's known answer, the 0x48 padding rule and the
// buffer helpers' length checks.

#include "TestSupport.h"
#include "TestKeys.h"

#include "Config/aes.h"

#include <QtConcurrent>

// Runs the AES helpers on fixed blocks, lengths and keys and compares whole buffers, not just
// return values. The key file is provisioned once, before the first test, because tests that pass
// no key or call getAesKey() or getConfigKey() depend on it; the known-answer test brings its own
// key. The helpers work in place, so a test that needs the plain text again keeps or rebuilds it.
// Decryption leaves the padding on, and round trips therefore expect the padded bytes back.
class TestAes : public QObject
{
    Q_OBJECT

private slots:
    // If provisioning fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(tqtest::provisionTestKeys()); }

    void knownAnswerOfTheStandard()
    {
        const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        QByteArray block = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        AES_ctx ctx;
        AES_init_ctx(&ctx, reinterpret_cast<const uint8_t*>(key.constData()));
        QVERIFY(AES_ECB_encrypt(&ctx, reinterpret_cast<uint8_t*>(block.data())));
        QCOMPARE(block.toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
        QVERIFY(AES_ECB_decrypt(&ctx, reinterpret_cast<uint8_t*>(block.data())));
        QCOMPARE(block.toHex(), QByteArray("00112233445566778899aabbccddeeff"));

        // The buffer helper over the same block gives the same answer.
        QByteArray buf = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        QVERIFY(encrypt_data_ecb(buf, reinterpret_cast<const unsigned char*>(key.constData())));
        QCOMPARE(buf.toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
    }

    void keysComeFromTheKeyFile()
    {
        QVERIFY(getAesKey());
        QVERIFY(getConfigKey());
        // The getters return bare pointers, so the key length of 16 bytes has to be given here.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(getAesKey()), 16), tqtest::testDataKey());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(getConfigKey()), 16), tqtest::testConfigKey());
    }

    void paddedLength_data()
    {
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("1") << 1 << 16;
        QTest::newRow("15") << 15 << 16;
        QTest::newRow("16 gets no extra block") << 16 << 16;
        QTest::newRow("17") << 17 << 32;
        QTest::newRow("336") << 336 << 336;
    }
    void paddedLength()
    {
        QFETCH(int, in);
        QFETCH(int, out);
        QByteArray data(in, 'a');
        QVERIFY(encrypt_data_ecb(data));
        QCOMPARE(data.size(), out);
        QVERIFY(data != QByteArray(out, 'a'));
        QVERIFY(decrypt_data_ecb(data));
        // For 17 bytes in, 32 come back: 17 times 'a', then 15 times 0x48. Nothing marks where the
        // data ends, so a caller must know its length.
        QCOMPARE(data, QByteArray(in, 'a') + QByteArray(out - in, char(0x48)));
    }

    void oneBytePadsWithH()
    {
        QByteArray data("\x07", 1);
        QVERIFY(encrypt_data_ecb(data));
        // Padding by hand and enciphering one block directly checks the padding without relying on
        // decrypt_data_ecb.
        QByteArray expected = QByteArray("\x07", 1) + QByteArray(15, 'H');
        AES_ctx ctx;
        AES_init_ctx(&ctx, getAesKey());
        QVERIFY(AES_ECB_encrypt(&ctx, reinterpret_cast<uint8_t*>(expected.data())));
        QCOMPARE(data, expected);
    }

    void nullKeyIsTheDataKey()
    {
        QByteArray a("some raw frame text, 33 bytes ..");
        QByteArray b = a;
        QVERIFY(encrypt_data_ecb(a, nullptr));
        QVERIFY(encrypt_data_ecb(b, getAesKey()));
        QCOMPARE(a, b);
        // By now a holds cipher text, so c starts from the text again.
        QByteArray c("some raw frame text, 33 bytes ..");
        QVERIFY(encrypt_data_ecb(c, getConfigKey()));
        QVERIFY(c != a);
    }

    void equalBlocksGiveEqualBlocks()
    {
        QByteArray data = QByteArray(16, 'x') + QByteArray(16, 'x');
        QVERIFY(encrypt_data_ecb(data));
        QCOMPARE(data.left(16), data.mid(16));
    }

    // The CSV writer enciphers from thread-pool tasks.
    void manyThreadsAtOnce()
    {
        QByteArray expected("frame line 1234567");
        QVERIFY(encrypt_data_ecb(expected));
        QList<QByteArray> inputs;
        for (int i = 0; i < 64; ++i)
            inputs.append(QByteArray("frame line 1234567"));
        // The lambda drops the result, but a failed call would still show below: 18 bytes of plain
        // text cannot equal the 32 enciphered ones.
        QtConcurrent::blockingMap(inputs, [](QByteArray& d) { encrypt_data_ecb(d); });
        for (const QByteArray& d : qAsConst(inputs))
            QCOMPARE(d, expected);
    }

    void badLengthsAreRefusedUntouched()
    {
        QByteArray empty;
        QVERIFY(!encrypt_data_ecb(empty));
        QVERIFY(empty.isEmpty());
        QVERIFY(!decrypt_data_ecb(empty));

        // 335 is one byte short of 21 blocks.
        QByteArray odd(335, 'q');
        QVERIFY(!decrypt_data_ecb(odd));
        QCOMPARE(odd, QByteArray(335, 'q'));

        QByteArray whole(336, 'q');
        QVERIFY(decrypt_data_ecb(whole));
        QCOMPARE(whole.size(), 336);
    }
};

TQ_TEST_MAIN(TestAes)
#include "tst_aes.moc"
