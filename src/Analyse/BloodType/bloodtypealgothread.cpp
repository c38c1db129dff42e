#include "Analyse/BloodType/bloodtypealgothread.h"

#include "log/Log.h"

#include <QCoreApplication>
#include <QMutexLocker>

BloodTypeAlgoThread::BloodTypeAlgoThread(QObject* parent) : QThread(parent)
{
    qRegisterMetaType<SBloodTypeResult>("SBloodTypeResult");
}

BloodTypeAlgoThread::~BloodTypeAlgoThread()
{
    Stop();
    wait();
}

bool BloodTypeAlgoThread::IsAvailable()
{
    return false;
}

void BloodTypeAlgoThread::DeleteOlderImages()
{
    LOG_INFO("main", QStringLiteral("blood-typing photographs: nothing to prune in this build"));
}

bool BloodTypeAlgoThread::Start(const QString& taskId, EBloodTypeProject project, const QImage& cardImage)
{
    if (isRunning() && !wait(500))
        return false;
    if (taskId.isEmpty() || cardImage.isNull()
        || (project != BloodProjectDog && project != BloodProjectCat))
        return false;
    if (!IsAvailable()) {
        LOG_INFO("main", QStringLiteral("BloodTypeAlgoThread::Start refused: blood typing is not part of this build"));
        return false;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_taskId = taskId;
        m_pendingRequest.clear();
        m_pendingError.clear();
    }
    m_interrupt = false;
    start();
    return true;
}

void BloodTypeAlgoThread::Stop()
{
    m_interrupt = true;
    QMutexLocker lock(&m_mutex);
    m_pendingRequest.clear();
}

void BloodTypeAlgoThread::ReceiveImage(const QString& requestId, const QImage& image)
{
    Q_UNUSED(image)
    QMutexLocker lock(&m_mutex);
    if (requestId.isEmpty() || requestId != m_pendingRequest)
        return;
    m_pendingRequest.clear();
}

void BloodTypeAlgoThread::ReceiveCameraError(const QString& taskId, const QString& reason)
{
    QMutexLocker lock(&m_mutex);
    if (taskId.isEmpty() || taskId != m_taskId || !isRunning())
        return;
    LOG_INFO("main", QStringLiteral("Blood camera error: task=%1 reason=%2").arg(taskId, reason));
    m_pendingError = QCoreApplication::translate("BloodTypeAlgoThread", "血型检测拍照失败");
}

void BloodTypeAlgoThread::run()
{
    // Never started in this build (Start refuses every run).
}
