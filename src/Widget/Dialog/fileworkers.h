#pragma once

#include <QDate>
#include <QObject>

#include <functional>

// A file-work thread as its progress dialog sees it: the object whose
// signals it follows and how a run is started. The dialogs connect to the
// signals by name, so any object with signals of those names will do (the
// tests give stand-ins).
// What the export page asks of one export run.
struct ExportChoice
{
    QDate startDate;
    QDate endDate;
    bool testData = false;
    bool qcData = false;
    bool selfCheckData = false;
    bool database = false;
    bool log = false;
    bool testResult = false;
};

struct FileWorker
{
    QObject* object = nullptr;
    std::function<void()> start;
    // Export only: hands the thread the range and the kinds before a run.
    std::function<void(const ExportChoice&)> prepare;
};

namespace FileWorkers {

// ExportFileThread: sigBarRange(int), sigExporting(int), sigExportEnd(int).
FileWorker exportWorker();
// ImportFileThread and InstallCodeThread: sigBarRange(int),
// sigImporting(int), sigImportMsg(int, QString).
FileWorker dataImportWorker();
FileWorker codeInstallWorker();

} // namespace FileWorkers
