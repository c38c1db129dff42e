// Blood-typing records, the verdict rule and the blood-typing card-code check.

#include "Analyse/BloodType/bloodresult.h"
#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

#include <opencv2/imgproc.hpp>

namespace {

// Builds a record that passes both validity gates, so the two channel states alone decide the
// verdict. Callers clear one flag at a time to test each gate.
BloodResult located(int ch1, int ch2)
{
    BloodResult r;
    r.valid = true;
    r.locatorValid = true;
    r.channels[0].state = ch1;
    r.channels[1].state = ch2;
    return r;
}

// Exists only to emit the record through a real signal. It is declared in this .cpp, so its
// meta-object code comes from the .moc include at the end.
class Sender : public QObject
{
    Q_OBJECT
signals:
    void done(SBloodTypeResult result);
};

} // namespace

class TestBloodTypeRecords : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds the two channel states and the verdict code expected for dog and for cat. The
    // same states read differently per species: NO NO gives 2 for dog but 6 for cat, and YES YES
    // gives 6 for dog but 5 for cat. Code 6 is the result wherever no other verdict applies.
    void verdictTable_data()
    {
        QTest::addColumn<int>("ch1");
        QTest::addColumn<int>("ch2");
        QTest::addColumn<int>("dog");
        QTest::addColumn<int>("cat");
        QTest::newRow("NO NO") << 0 << 0 << 2 << 6;
        QTest::newRow("YES NO") << 1 << 0 << 1 << 3;
        QTest::newRow("NO YES") << 0 << 1 << 6 << 4;
        QTest::newRow("YES YES") << 1 << 1 << 6 << 5;
        // One unsure channel is enough to force 6, whichever side it is on and whatever the other
        // reads. The pass with 2 adds the both-unsure case under two row names.
        for (int other : {0, 1, 2}) {
            QTest::addRow("NOSURE %d", other) << 2 << other << 6 << 6;
            QTest::addRow("%d NOSURE", other) << other << 2 << 6 << 6;
        }
        // States outside 0 to 2 must also end in 6. Paired with 0, a 3 must not count as YES,
        // which would give dog 1 and cat 3.
        QTest::newRow("state 3 is no state") << 3 << 0 << 6 << 6;
        QTest::newRow("negative state") << 1 << -1 << 6 << 6;
    }
    void verdictTable()
    {
        QFETCH(int, ch1);
        QFETCH(int, ch2);
        QFETCH(int, dog);
        QFETCH(int, cat);
        BloodResult r = located(ch1, ch2);
        // The reference channel and the scores do not enter the rule.
        r.channels[2].state = 2;
        r.referenceValid = false;
        r.channels[0].score = 0.99;
        QCOMPARE(int(mapBloodResult(r, BloodProjectDog)), dog);
        QCOMPARE(int(mapBloodResult(r, BloodProjectCat)), cat);
        // Projects other than dog and cat give 6 for every row, even YES NO, which yields 1 for
        // dog and 3 for cat.
        QCOMPARE(int(mapBloodResult(r, EBloodTypeProject(0))), 6);
        QCOMPARE(int(mapBloodResult(r, EBloodTypeProject(3))), 6);

        // Each copy clears a single flag and leaves the other set, so either flag alone must
        // override the channel states. For YES NO, the dog verdict drops from 1 to 6.
        BloodResult notValid = r;
        notValid.valid = false;
        QCOMPARE(int(mapBloodResult(notValid, BloodProjectDog)), 6);
        QCOMPARE(int(mapBloodResult(notValid, BloodProjectCat)), 6);
        BloodResult notLocated = r;
        notLocated.locatorValid = false;
        QCOMPARE(int(mapBloodResult(notLocated, BloodProjectDog)), 6);
        QCOMPARE(int(mapBloodResult(notLocated, BloodProjectCat)), 6);
    }

    // An unfilled record must not look like a finding. Channels start at 2 (NOSURE) because 0
    // means NO, and two NO channels on a located record would give dog verdict 2.
    void defaultRecords()
    {
        const BloodResult r;
        QVERIFY(!r.valid);
        QVERIFY(!r.locatorValid);
        QVERIFY(r.annotated.empty());
        for (const ChannelResult& c : r.channels) {
            QCOMPARE(c.channel, 0);
            QCOMPARE(c.state, 2);
        }
        QCOMPARE(r.bandVerdicts[0].hct, 1);
        QCOMPARE(r.bandVerdicts[1].state, 2);
        QVERIFY(!r.bandVerdicts[0].decided);
        QCOMPARE(int(mapBloodResult(r, BloodProjectDog)), 6);
        QCOMPARE(int(mapBloodResult(r, BloodProjectCat)), 6);
    }

    // The two fallbacks differ: an unlisted channel state reads UNKNOWN, while an unlisted hct
    // value reads NORMAL.
    void stateTexts()
    {
        QCOMPARE(bloodChannelStateText(0), "NO");
        QCOMPARE(bloodChannelStateText(1), "YES");
        QCOMPARE(bloodChannelStateText(2), "NOSURE");
        QCOMPARE(bloodChannelStateText(3), "UNKNOWN");
        QCOMPARE(bloodChannelStateText(-1), "UNKNOWN");
        QCOMPARE(bloodHctText(0), "LOW");
        QCOMPARE(bloodHctText(1), "NORMAL");
        QCOMPARE(bloodHctText(2), "HIGH");
        QCOMPARE(bloodHctText(7), "NORMAL");
    }

    // A copy shares the annotated pixels; a move takes the texts over.
    void copyAndMove()
    {
        BloodResult source;
        source.annotated = cv::Mat(20, 20, CV_8UC3, cv::Scalar(0, 0, 0));
        source.reason = "band_pair_not_found";
        source.bandVerdicts[0].name = "CH2";
        source.bandVerdicts[0].reason = "agglutinated";
        source.pairEdgeScore = 0.5;
        BloodResult copy = source;
        // Draws through the copy and then reads the source. Index 2 is red in OpenCV's BGR order,
        // so 255 there shows that both records use one pixel buffer. Code needing independent
        // pixels has to clone the Mat.
        cv::circle(copy.annotated, cv::Point(10, 10), 3, cv::Scalar(0, 0, 255), -1);
        QCOMPARE(source.annotated.at<cv::Vec3b>(10, 10)[2], uchar(255));
        QCOMPARE(QString::fromStdString(copy.reason), QStringLiteral("band_pair_not_found"));

        BloodResult moved = std::move(copy);
        QCOMPARE(QString::fromStdString(moved.bandVerdicts[0].reason), QStringLiteral("agglutinated"));
        QCOMPARE(QString::fromStdString(moved.bandVerdicts[0].name), QStringLiteral("CH2"));
        QCOMPARE(moved.pairEdgeScore, 0.5);
        QCOMPARE(moved.annotated.data, source.annotated.data);
    }

    void resultTravelsQueued()
    {
        // A queued connection stores its arguments through the meta-type system, so the type is
        // registered before the signal is emitted.
        qRegisterMetaType<SBloodTypeResult>("SBloodTypeResult");
        Sender sender;
        SBloodTypeResult received;
        bool arrived = false;
        QThread worker;
        QObject receiver;
        receiver.moveToThread(&worker);
        // The receiver is the context object and lives in the worker thread, so the lambda runs in
        // that thread's event loop and not inside the emit.
        QObject::connect(&sender, &Sender::done, &receiver, [&](SBloodTypeResult r) {
            received = r;
            arrived = true;
        }, Qt::QueuedConnection);
        worker.start();
        SBloodTypeResult sent;
        sent.taskId = "20260101120000";
        sent.error = "E003.1";
        sent.imagePath = "/x/BloodTypeImages/20260101120000/finish.png";
        sent.result = 0;
        emit sender.done(sent);
        QTRY_VERIFY_WITH_TIMEOUT(arrived, 30000);
        // Stopping and joining the worker first means the comparisons read the received record
        // after its thread has ended.
        worker.quit();
        worker.wait();
        QCOMPARE(received.taskId, sent.taskId);
        QCOMPARE(received.error, sent.error);
        QCOMPARE(received.imagePath, sent.imagePath);
        QCOMPARE(received.result, 0);
        QCOMPARE(SBloodTypeResult().result, 0);
    }

    // The rows fix the layout of the first ten characters: "20", species digit (1 dog, 2 cat), a
    // fixed "1", year letter from A = 2022, month letter A to L, two-digit day, two-digit
    // validity. So 2011AL3112 is dog, 2022, December, day 31. Validity must not be 00, yet it does
    // not shift the date: 12 and 99 both leave it as coded.
    void parseProject_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("project");
        QTest::addColumn<QDate>("date");
        QTest::newRow("nine characters") << "2011AL311" << false << 0 << QDate();
        QTest::newRow("dog, 31 December 2022") << "2011AL3112" << true << 1 << QDate(2022, 12, 31);
        // Well formed, but B is February and day 30 does not exist, so the calendar check must
        // reject it.
        QTest::newRow("cat, 30 February") << "2021BB3012_xyz" << false << 0 << QDate();
        QTest::newRow("cat, 28 February 2023") << "2021BB2801_xyz" << true << 2 << QDate(2023, 2, 28);
        QTest::newRow("validity 00") << "2021GA0100" << false << 0 << QDate();
        QTest::newRow("letter among digits") << "2021GA010X" << false << 0 << QDate();
        QTest::newRow("lower-case year") << "2011gA0112" << false << 0 << QDate();
        QTest::newRow("month beyond L") << "2011AM0112" << false << 0 << QDate();
        QTest::newRow("species 3") << "2031GG0112" << false << 0 << QDate();
        QTest::newRow("fixed character wrong") << "2012GG0112" << false << 0 << QDate();
        QTest::newRow("day 00") << "2011GA0012" << false << 0 << QDate();
        QTest::newRow("not 20") << "1011GA0112" << false << 0 << QDate();
        QTest::newRow("second line ignored") << "2011GA0112\nanything" << true << 1 << QDate(2028, 1, 1);
        // Joining the lines would give the valid 2011GA0112, so the text must be cut at the line
        // break and not have the break removed.
        QTest::newRow("second line cannot complete the first") << "2011GA01\n12" << false << 0 << QDate();
        QTest::newRow("underscore before ten characters") << "2011GA01_12" << false << 0 << QDate();
        // Z is 25 steps after A, hence 2022 + 25 = 2047, with no letters skipped.
        QTest::newRow("year Z") << "2011ZA0199" << true << 1 << QDate(2047, 1, 1);
        QTest::newRow("tail ignored") << "2021AA0101XYZ" << true << 2 << QDate(2022, 1, 1);
        // The Arabic-Indic digit counts as a digit in Unicode, so the digit check has to be
        // limited to ASCII 0 to 9.
        QTest::newRow("non-ASCII digit") << QStringLiteral("2011GA0١12") << false << 0 << QDate();
    }
    void parseProject()
    {
        QFETCH(QString, code);
        QFETCH(bool, ok);
        QFETCH(int, project);
        QFETCH(QDate, date);
        // Both outputs start with values no failing row expects. A rejected code must therefore
        // reset them to project 0 and a null date, not leave them untouched.
        EBloodTypeProject p = BloodProjectCat;
        QDate d(2000, 1, 1);
        QCOMPARE(BloodTypeSimulationSupport::ParseProject(code, p, d), ok);
        QCOMPARE(int(p), project);
        QCOMPARE(d, date);
    }
};

TQ_TEST_MAIN(TestBloodTypeRecords)
#include "tst_bloodtyperecords.moc"
