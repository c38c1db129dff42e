#pragma once

#include "ElecBox/samplerawdata.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The instrument's CSV files: the raw-data folders, the day folder of test
// files, the raw-data table (37 columns, one row per measurement frame),
// plain and enciphered text files, and the per-run files written on the
// global thread pool. One instance per process.
//
// Enciphered form: the UTF-8 text padded with 0x48 to a multiple of 16 bytes,
// AES-128-ECB under the data key, written as one line of lower-case hex.
class CsvFile
{
public:
    static CsvFile* getInstance();

    // Creates today's month and day folders of the test files (and the QC
    // folder), keeps the day folder in csvPath, then prunes old months.
    void initCsvPath();
    // Removes month folders 180 days old or more once the test files reach
    // 500 MiB.
    void delOlderTestCsv();
    // Deletes the first "*.csv" file whose name contains the fragment.
    void delCsvFile(QString dir, QString name, bool recursive);
    // The file's lines; empty when it cannot be opened.
    QStringList readCsvFile(QString path);
    // Writes the lines, plain or enciphered; false when the file cannot be
    // written completely (nothing of a failed write is left behind).
    bool saveCsvFile(QString path, QStringList lines, bool encrypt);
    bool saveRawCsv(QString path, const QList<SampleRawData>& frames, bool encrypt);
    // The same on the global thread pool; the caller's events keep running
    // while it waits.
    bool saveCsvInThread(QString path, QStringList lines);
    bool saveRawCsvInThread(QString path, const QList<SampleRawData>& frames, bool encrypt);

    // The run files: a snapshot of the run is written on the global thread
    // pool and the caller returns at once.
    void saveTestCsvInThread();
    void saveQCCsvInThread();
    void saveSelfCheckCsvInThread();
    void saveBootCheckCsvInThread();
    void saveCheckCardCsvInThread();

    // The raw-data table.
    static QString rawHeader();
    static QString rawRow(const SampleRawData& frame);
    static QStringList rawTable(const QList<SampleRawData>& frames);

    // The three folders.
    static QString testRoot();     // <app>/csvFile
    static QString qcRoot();       // <app>/qcCsvFile
    static QString selfCheckRoot(); // <app>/selfCheckFile

    // The clock of the day folder and of the pruning (tests set it).
    void setClock(std::function<QDateTime()> now);

    QString csvPath;

private:
    CsvFile();
    QDateTime now() const;

    std::function<QDateTime()> m_now;
};
