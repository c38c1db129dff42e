/*
 * Builds the FileWorker records through which the progress dialogs reach the singleton copy and
 * install threads: the object to connect signals to, and a lambda that begins a run. For an
 * export, prepare has to be called before start, because startExport takes no arguments and reads
 * nothing from the caller.
 */
#include "Widget/Dialog/fileworkers.h"

#include "SingletonThreads/Copy/ExportFileThread.h"
#include "SingletonThreads/Copy/ImportFileThread.h"
#include "SingletonThreads/Copy/InstallCodeThread.h"

// The real threads are wired here, and only here.

namespace FileWorkers {

FileWorker exportWorker()
{
    FileWorker w;
    w.object = ExportFileThread::getInstance();
    w.start = [] { ExportFileThread::getInstance()->startExport(); };
    // The choice is copied field by field, so a new kind in ExportChoice needs its own line here
    // to reach the thread.
    w.prepare = [](const ExportChoice& c) {
        ExportFileThread* t = ExportFileThread::getInstance();
        t->m_startDate = c.startDate;
        t->m_endDate = c.endDate;
        t->m_bTestData = c.testData;
        t->m_bQualityControlData = c.qcData;
        t->m_bSelfCheckData = c.selfCheckData;
        t->m_bDatabase = c.database;
        t->m_bLog = c.log;
        t->m_bTestResult = c.testResult;
    };
    return w;
}

// prepare stays empty for both imports; calling an empty std::function throws, so test it first.
FileWorker dataImportWorker()
{
    FileWorker w;
    w.object = ImportFileThread::getInstance();
    w.start = [] { ImportFileThread::getInstance()->startThread(); };
    return w;
}

FileWorker codeInstallWorker()
{
    FileWorker w;
    w.object = InstallCodeThread::getInstance();
    w.start = [] { InstallCodeThread::getInstance()->startThread(); };
    return w;
}

} // namespace FileWorkers
