#pragma once

#include "ElecBox/samplerawdata.h"
#include "Global/testvarsingleton.h"

#include <QList>
#include <QRunnable>
#include <QString>
#include <QStringList>

// Writes one run's enciphered CSV file on the global thread pool from a
// snapshot of the run, then keeps the folder's number of files bounded.
class SaveCsvFileTask : public QRunnable
{
public:
    enum CsvType {
        TestCsv = 0,
        QCCsv = 1,
        SelfCheckCsv = 2,   // insert-card self-check
        BootCheckCsv = 3,
        CardCheckCsv = 4,
    };

    struct CsvFileVar
    {
        int csvType = -1;
        QString csvPath;                 // folder of the file
        QList<SampleRawData> rawDataList;
        SampleTestVar sampleVar;         // test files only
        QCTestVar qcVar;                 // QC files only
        int maxFileNum = 0;              // "*.csv" files kept in the folder; 0 no limit
    };

    void setParam(CsvFileVar var);
    void run() override;
    void saveSampleCsv();

    QString getTestCsvFileName();
    QString getQCCsvFileName();
    QString getSelfCsvFileName();
    QString getBootCsvFileName();
    QString getCardCsvFileName();
    QStringList getTestParam();
    QStringList getQCParam();

    // The serial number of the settings, reduced to [A-Za-z0-9_-] so that it
    // can never lead a file out of its folder.
    static QString serialNumber();

private:
    CsvFileVar m_var;
};
