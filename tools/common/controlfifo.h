#pragma once

// The control FIFO of a simulator program: every line written to it is
// handed to the simulator, one call per line. The FIFO is made afresh and
// removed when this goes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QString>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class ControlFifo
{
public:
    ~ControlFifo()
    {
        m_notifier.reset();
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }

    bool open(const QString& path, std::function<void(const QString&)> onLine)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        m_path = QFile::encodeName(path);
        ::unlink(m_path.constData());
        if (::mkfifo(m_path.constData(), 0600) != 0)
            return false;
        // Read-write, so the FIFO never reports end-of-file between writers.
        m_fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK);
        if (m_fd < 0)
            return false;
        m_notifier.reset(new QSocketNotifier(m_fd, QSocketNotifier::Read));
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this, onLine] {
            char buf[1024];
            ssize_t n;
            while ((n = ::read(m_fd, buf, sizeof buf)) > 0)
                m_pending.append(buf, int(n));
            int nl;
            while ((nl = m_pending.indexOf('\n')) >= 0) {
                onLine(QString::fromUtf8(m_pending.left(nl)));
                m_pending.remove(0, nl + 1);
            }
        });
        return true;
    }

    const char* path() const { return m_path.constData(); }

private:
    QByteArray m_path;
    QByteArray m_pending;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
