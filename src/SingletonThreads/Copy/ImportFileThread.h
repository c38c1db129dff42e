#pragma once

#include <QString>
#include <QStringList>
#include <QThread>

#include "Config/WorkerThread.h"

#include <functional>

// Brings the raw-data CSV files and the database of the newest export on
// the USB stick back onto the instrument, on a thread of its own.
//
// Nothing of the instrument is removed before the new files are known good:
// everything is first copied beside the destinations, the database is
// checked, then each file is put in place by a rename while the file it
// replaces stays as a backup. Any failure puts the old files back; the flag
// that tells the next start the database was imported is written last. The
// database files are swapped with the database's writer held off, and no
// prune or sent mark planned before acts on the file there afterwards.
//
// Reports range first (the number of "*.csv" and "*.db" files), one step per
// copied file, then exactly one message; none when the program's stop or end
// cut the copy (what was copied stays in the work folder, as after a cut run,
// until the next run clears it).
class ImportFileThread : public WorkerThread
{
    Q_OBJECT

public:
    static ImportFileThread* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    // At program exit a run under way is waited for.
    ~ImportFileThread() override;

    // Starts a run; nothing while one is under way.
    void startThread();

    // One whole run (in the calling thread).
    void importFile();

    // Copies the visible tree src into dst, reporting each copied file.
    // Folders are made only when a file goes into them; links are skipped.
    // Ends after the file under way when the thread is asked to stop.
    bool copyDirFile(const QString& src, const QString& dst);

    // Files copied in the current run.
    int m_importIndex = 0;

    // Test seam: asked at every point of a run where the process could
    // die (after each copied file, after the check, after each file put in
    // place, after the flag); true ends the run there at once, leaving
    // everything on disk as a killed process would. Empty: never.
    using DiePoint = std::function<bool()>;
    static void setDiePoint(const DiePoint& diePoint);
    // Test seam: how long the swap waits for the database's writer to give
    // way (30 s; 0 or less puts that back).
    static void setWriterWaitMs(int ms);

signals:
    void sigBarRange(int range);
    void sigImporting(int index);
    void sigImportMsg(int type, QString msg);

protected:
    void run() override;

private:
    ImportFileThread();
    // Asks the test seam; once it said so, the run is dead.
    bool dieHere();

    bool m_died = false;
    // Asked to stop (the program's stop or end) during the copy.
    bool m_stopped = false;
};

// Export folder names, newer stamp first; a stamp that does not parse goes
// after every valid one.
bool pathSort(const QString& a, const QString& b);
