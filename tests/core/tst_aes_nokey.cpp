// Without a valid key file nothing is enciphered and nothing leaks through
// in the clear. Its own process: the keys, once loaded, stay for the process.

#include "TestSupport.h"
#include "TestKeys.h"

#include "Config/aes.h"

class TestAesNoKey : public QObject
{
    Q_OBJECT

private slots:
    void missingOrMalformedKeyFileRefuses_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("one line") << QByteArray("2b7e151628aed2a6abf7158809cf4f3c\n") << true;
        QTest::newRow("short key") << QByteArray("2b7e151628aed2a6abf7158809cf4f\n2b7e151628aed2a6abf7158809cf4f3c\n")
                                   << true;
        QTest::newRow("not hex") << QByteArray("2b7e151628aed2a6abf7158809cf4fzz\n2b7e151628aed2a6abf7158809cf4f3c\n")
                                 << true;
    }
    void missingOrMalformedKeyFileRefuses()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QFile::remove(aesKeyFile());
        if (present)
            QVERIFY(tqtest::writeFile(aesKeyFile(), content));
        QVERIFY(!getAesKey());
        QVERIFY(!getConfigKey());
        QByteArray data("plain text");
        QVERIFY(!encrypt_data_ecb(data));
        QCOMPARE(data, QByteArray("plain text"));
        QByteArray block(32, 'z');
        QVERIFY(!decrypt_data_ecb(block));
        QCOMPARE(block, QByteArray(32, 'z'));
    }

    // Provisioned later, the keys are found at the next use.
    void keysProvisionedLaterAreUsed()
    {
        QVERIFY(tqtest::provisionTestKeys());
        QVERIFY(getAesKey());
        QByteArray data("plain text");
        QVERIFY(encrypt_data_ecb(data));
        QCOMPARE(data.size(), 16);
    }
};

TQ_TEST_MAIN(TestAesNoKey)
#include "tst_aes_nokey.moc"
