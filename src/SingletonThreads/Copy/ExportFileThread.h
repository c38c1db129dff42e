#pragma once

#include <QDate>
#include <QDateTime>
#include <QFileInfoList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include "Config/WorkerThread.h"

#include "Util/file/TQFileInterface.h"

// Copies the instrument's data to the USB stick, into a new folder
// "Kelvra_Data_<serial>_<yyyyMMddhhmmss>" per run, and writes the results
// table TestResult/TestResult.csv from the database. The folder is written
// as ".Kelvra_Data_<serial>_<yyyyMMddhhmmss>.part" and takes its name once
// every file is in and flushed: a run cut short (a failed file, a pulled or
// full stick, the program ended) leaves no folder the import takes, and the
// next run removes what it left. The export page writes the public members
// while the thread is not running; the export dialog starts it and receives
// the three signals (range, one step per file, one end).
class ExportFileThread : public WorkerThread
{
    Q_OBJECT

public:
    enum ExportFileType {
        ExportTestCsv = 0,
        ExportQcCsv = 1,
        ExportSelfCheck = 2,
        ExportDatabase = 3,
        ExportLog = 4,
        ExportHttpLog = 5,
        ExportDump = 6,
    };

    static ExportFileThread* getInstance();

    void startExport();

    int m_exportIndex = 0;
    QDate m_startDate;
    QDate m_endDate;
    bool m_bTestData = false;
    bool m_bQualityControlData = false;
    bool m_bSelfCheckData = false;
    bool m_bDatabase = false;
    bool m_bLog = false;
    bool m_bTestResult = false;

    // "Kelvra_Data_" + the serial's [A-Za-z0-9-] characters + "_" + start.
    static QString exportFolderName(const QString& serial, const QDateTime& start);
    // One line of TestResult.csv, every cell spreadsheet-safe (CsvCell).
    static QString resultLine(const QString& pid, const QString& item, const QString& result,
                              const QDateTime& end);

    bool compareFileTime(QDateTime created, ExportFileType type);
    void calcFileCount(QString dir, int& count, ExportFileType type);
    int getDirFileCount(QStringList dirs, ExportFileType type);
    int getExportResultCount(QDate start, QDate end);
    QFileInfoList getBloodTypeTaskDirs() const;
    int getBloodTypeImageCount() const;
    bool copyBloodTypeImages(const QString& dstRoot);
    bool copyDirFile(const QString& src, const QString& dst, ExportFileType type);
    bool exportTestResult(QString dir, QDate start, QDate end);
    void exportFile();

signals:
    void sigBarRange(int range);
    void sigExporting(int index);
    void sigExportEnd(int type);

protected:
    void run() override;

private:
    ExportFileThread();

    // Removes the folders that cut exports left in the stick folder udisk.
    static void removeCutExports(const QString& udisk);
    // Flushes the run's files, renames its folder from inProgress to whole
    // (never over an existing one) and flushes the rename; false when the
    // rename failed.
    static bool nameWholeExport(const QString& inProgress, const QString& whole);
    // The stick folder the status-bar thread saw last is gone.
    static bool stickGone();
    // The program's end cuts a copy between chunks (the file in progress
    // is not left behind).
    TQFileInterface::StopCheck cut();
    // stickGone for a tree copy, logging log when seen before an entry.
    static TQFileInterface::TreeCopy::DestinationGone stickCheck(const QString& log);
    // A rollback journal or WAL file of the database the program has open:
    // never copied, the consistent copy of the database stands for them.
    static bool isOpenDbSideFile(const QFileInfo& file);
    static bool isOpenDb(const QFileInfo& file);
    // A file the count counts and the copy takes: in the date range, and no
    // side file of the open database.
    bool takesFile(const QFileInfo& file, ExportFileType type);
    // A consistent copy of the open database through this thread's
    // connection (VACUUM INTO), written beside dst and renamed.
    static bool copyOpenDb(const QString& dst);
    // Copies one file onto the stick (openDb: the consistent copy of the
    // open database): a same-named file there goes first; a failed copy
    // notes a folder of the run that went meanwhile.
    bool putFile(const QFileInfo& src, const QString& target, const TQFileInterface::StopCheck& stop, bool openDb);
    void step();
    // True when dir is there to copy into: a folder this run made must still
    // be there (a missing one marks the run as ended: m_folderGone); one not
    // made yet is made, its missing parents first, never above the export
    // folder.
    bool dirReady(const QString& dir);

    QString m_exportRoot;
    QSet<QString> m_madeDirs;
    bool m_folderGone = false;
};
