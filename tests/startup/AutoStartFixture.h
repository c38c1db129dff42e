#pragma once

// The start script in a temporary tree with stand-in tools: the tree an
// installed instrument has (program, calibration, empty staging folder),
// and a run of the script until it and all it started have ended.

#include "FakeTools.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace autostart {

inline QByteArray md5(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

// A program stand-in that records that it was started, with its name.
inline QByteArray program(const char* name)
{
    return QByteArray("#!/bin/sh\necho ") + name + " >> \"$TQ310_ROOT/started\"\n";
}

class Tree
{
protected:
    // A fresh tree with the carried script installed and the old program.
    bool setUp()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        QFile res(":/Resource/Shell/AutoStart.sh");
        if (!res.open(QIODevice::ReadOnly))
            return false;
        m_script = m_root->path("AutoStart.sh");
        m_scriptText = res.readAll();
        return plant();
    }
    void tearDown() { m_root.reset(); }
    // The tree as setUp() left it.
    bool resetTree()
    {
        return QDir(m_root->root()).removeRecursively() && QDir(m_root->sysroot()).removeRecursively() && plant();
    }

    bool run(const QString& workingFolder = QString())
    {
        QProcess sh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TQ310_AUTOSTART_SLEEP", "0");
        sh.setProcessEnvironment(env);
        sh.setProcessChannelMode(QProcess::MergedChannels);
        if (!workingFolder.isEmpty())
            sh.setWorkingDirectory(workingFolder);
        // The program is started in the background and outlives the script.
        // Every process of the script inherits the write end of this pipe:
        // once the last of them has ended, the pipe reads its end and
        // nothing more can be started or written.
        int tree[2];
        if (::pipe(tree) != 0)
            return false;
        sh.start("sh", {m_script});
        ::close(tree[1]);
        const bool finished = sh.waitForFinished(30000);
        m_output = QString::fromUtf8(sh.readAll());
        const bool treeEnded = finished && readsEnd(tree[0], 30000);
        ::close(tree[0]);
        return treeEnded && sh.exitStatus() == QProcess::NormalExit;
    }
    QByteArray started() const { return tqtest::readFile(m_root->path("started")); }
    // While env lives, the stand-in of tool refuses the one call with
    // exactly these arguments, as a file system that refuses it; every other
    // call runs as usual (an answer folder matches the whole argument list,
    // where _ONLY would match every longer path too).
    bool refuseCall(tqtest::FakeToolEnv& env, const QByteArray& tool, const QStringList& args) const
    {
        const QString folder = QFileInfo(m_root->toolLog()).path() + "/answers-" + QString::fromLatin1(tool);
        QString key = args.join(' ');
        key.replace(' ', '_').replace('/', '_');
        env.set("TQ310_FAKE_" + tool.toUpper() + "_ANSWERS", QFile::encodeName(folder));
        return tqtest::writeFile(folder + "/" + key, QByteArray())
               && tqtest::writeFile(folder + "/" + key + ".exit", "1\n");
    }
    // Every entry below a folder, by its relative path.
    static QStringList files(const QString& folder)
    {
        QStringList all;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            all.append(QDir(folder).relativeFilePath(it.next()));
        all.sort();
        return all;
    }

    std::unique_ptr<tqtest::TestRoot> m_root;
    QString m_script;
    QString m_output;

private:
    bool plant()
    {
        return tqtest::writeFile(m_script, m_scriptText) && tqtest::writeFile(m_root->path("TQ310"), program("old"))
               && tqtest::writeFile(m_root->sysPath("/etc/pointercal"), "calibrated")
               && QDir().mkpath(m_root->path("Upgrade")) && QDir().mkpath(m_root->sysPath("/proc/sys/kernel"));
    }
    static bool readsEnd(int fd, int limitMs)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            const qint64 left = limitMs - t.elapsed();
            if (left <= 0)
                return false;
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, int(left));
            if (n < 0 && errno != EINTR)
                return false;
            if (n <= 0)
                continue;
            char buf[256];
            const ssize_t got = ::read(fd, buf, sizeof buf);
            if (got == 0)
                return true;
            if (got < 0 && errno != EINTR)
                return false;
        }
    }

    QByteArray m_scriptText;
};

} // namespace autostart
