#include "SingletonThreads/Copy/CopyFileThread.h"

#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QFileInfo>

CopyFileThread::CopyFileThread() : QThread(nullptr) {}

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
    bool ok = true;
    for (int i = 0; i < m_src.size() && ok; ++i) {
        if (isInterruptionRequested()) {
            LOG_INFO("main", QStringLiteral("Copy thread stopped before %1").arg(m_src.at(i)));
            ok = false;
            break;
        }
        const QString& src = m_src.at(i);
        const QString& dst = m_dst.at(i);
        if (QFileInfo(src).isDir()) {
            ok = TQFileInterface::copyDirFile(src, dst, QStringList());
            if (!ok)
                LOG_INFO("main", QStringLiteral("Copy dir in thread faild src:%1 dst:%2").arg(src, dst));
        } else {
            ok = TQFileInterface::copyFile(src, dst);
            if (!ok)
                LOG_INFO("main", QStringLiteral("Copy file in thread faild src:%1 dst:%2").arg(src, dst));
        }
    }
    m_ok = ok;
    emit sigCopyEnd(ok);
    LOG_INFO("main", QStringLiteral("Copy thread end"));
}
