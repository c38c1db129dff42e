#include "SingletonThreads/Copy/CopyFileThread.h"

#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDir>
#include <QFileInfo>

CopyFileThread::CopyFileThread() : WorkerThread(QStringLiteral("copy")) {}

void CopyFileThread::setPath(const QStringList& src, const QStringList& dst)
{
    m_src = src;
    m_dst = dst;
}

void CopyFileThread::run()
{
    LOG_INFO("main", QStringLiteral("Copy thread start"));
    m_ok = false;
    if (m_src.size() != m_dst.size()) {
        LOG_INFO("main", QStringLiteral("m_src.size() != m_dst.size()"));
        emit sigCopyEnd(false);
        return;
    }
    // A stop is seen between chunks: a copy that was stopped leaves no
    // partial destination behind and never completes later.
    const TQFileInterface::StopCheck stop = [this] { return isInterruptionRequested(); };
    // A tree as it stands: a root file system keeps its links, hidden files
    // and empty folders (mount points).
    using Tree = TQFileInterface::TreeCopy;
    const Tree tree(Tree::Links::AsLinks, TQFileInterface::Hidden::Take, Tree::Folders::Always,
                    Tree::FolderLog::Quiet, nullptr /* every entry */,
                    Tree::DestinationGone {} /* destinations on the instrument */, stop);
    bool ok = true;
    for (int i = 0; i < m_src.size() && ok; ++i) {
        const QString& src = m_src.at(i);
        const QString& dst = m_dst.at(i);
        if (isInterruptionRequested()) {
            LOG_INFO("main", QStringLiteral("Copy thread stopped before %1").arg(src));
            ok = false;
            break;
        }
        const bool isDir = QFileInfo(src).isDir();
        const bool newFolder = isDir && !QFileInfo::exists(dst);
        ok = isDir ? TQFileInterface::copyDirFile(src, dst, tree)
                   : TQFileInterface::copyFile(src, dst, stop);
        if (ok)
            continue;
        if (isInterruptionRequested()) {
            LOG_INFO("main", QStringLiteral("Copy thread stopped in %1").arg(src));
            // Files copied into a folder that was there before stay.
            if (newFolder)
                QDir(dst).removeRecursively();
        } else if (isDir) {
            LOG_INFO("main", QStringLiteral("Copy dir in thread faild src:%1 dst:%2").arg(src, dst));
        } else {
            LOG_INFO("main", QStringLiteral("Copy file in thread faild src:%1 dst:%2").arg(src, dst));
        }
    }
    m_ok = ok;
    emit sigCopyEnd(ok);
    LOG_INFO("main", QStringLiteral("Copy thread end"));
}
