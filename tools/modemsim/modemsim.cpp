/*
 * Plays the modem's side of a serial line on the master end of a pseudo-terminal. The notifier
 * wakes readPort(), which cuts the input into commands, records them and passes each to answer();
 * that builds the reply and sends it through writeOut(), holds it back or delays it. Control lines
 * reach handleControl() in the simulator's thread and change the state answer() works from. The
 * mutex guards only the command record and the control counter; the other state belongs to that
 * thread. ModemSimRunner supplies such a thread and forwards calls to it, so its start() must come
 * before control().
 */
#include "modemsim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

ModemSim::ModemSim(QObject* parent) : QObject(parent) {}

ModemSim::~ModemSim()
{
    stop();
}

bool ModemSim::start(const QString& sysroot)
{
    char name[256] = {0};
    // Both ends stay open until stop(). While the slave is held here, a host closing the port does
    // not make reads on the master fail with EIO, so hosts can come and go.
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // Raw mode keeps the terminal driver from echoing replies back as if they were commands and
    // from translating CR and LF.
    termios t;
    if (::tcgetattr(m_slave, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(m_slave, TCSANOW, &t);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    const QString link = sysroot + QStringLiteral("/dev/ttyUSB3");
    QDir().mkpath(QFileInfo(link).absolutePath());
    // stop() leaves the link in place, and QFile::link() fails on an existing name, so the one
    // from an earlier run goes first.
    QFile::remove(link);
    if (!QFile::link(QString::fromLocal8Bit(name), link)) {
        m_error = QStringLiteral("cannot link %1").arg(link);
        stop();
        return false;
    }
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ModemSim::readPort);
    return true;
}

// May be called repeatedly or after a failed start. The notifier goes before the descriptor it
// watches is closed.
void ModemSim::stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

void ModemSim::command(const QString& line)
{
    QMetaObject::invokeMethod(this, "handleControl", Qt::QueuedConnection, Q_ARG(QString, line));
}

QStringList ModemSim::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

int ModemSim::controlsHandled() const
{
    QMutexLocker lock(&m_mutex);
    return m_controls;
}

void ModemSim::clearRecords()
{
    // The control counter is left running, so a caller comparing counts is not upset by clearing
    // the commands.
    QMutexLocker lock(&m_mutex);
    m_received.clear();
}

void ModemSim::handleControl(const QString& line)
{
    const QString trimmed = line.trimmed();
    const QString word = trimmed.section(QLatin1Char(' '), 0, 0);
    const QString rest = trimmed.section(QLatin1Char(' '), 1);
    if (word == QLatin1String("iccid")) {
        m_iccid = rest.toLatin1();
    } else if (word == QLatin1String("operator")) {
        m_operator = rest == QLatin1String("none") ? QByteArray() : rest.toLatin1();
    } else if (word == QLatin1String("csq")) {
        // toInt() gives 0 for a missing or unreadable number: "csq 12" sets the values 12 and 0.
        m_rssi = rest.section(QLatin1Char(' '), 0, 0).toInt();
        m_ber = rest.section(QLatin1Char(' '), 1, 1).toInt();
    } else if (word == QLatin1String("echo")) {
        m_echo = rest == QLatin1String("on");
    } else if (word == QLatin1String("silent")) {
        m_silent = rest == QLatin1String("on");
    } else if (word == QLatin1String("late")) {
        m_holdNext = true;
        m_heldGapMs = qMax(0, rest.toInt());
    } else if (word == QLatin1String("hold")) {
        m_holdAll = rest.section(QLatin1Char(' '), 0, 0) == QLatin1String("on");
        // The gap is shared with "late". "hold off" without a number sets it to 0, while "hold on
        // 500" leaves it as it was.
        if (!m_holdAll)
            m_heldGapMs = qMax(0, rest.section(QLatin1Char(' '), 1, 1).toInt());
    } else if (word == QLatin1String("release")) {
        // Only the held bytes go out; a "hold on" or a "late" not yet used stays in force.
        writeOut(m_held);
        m_held.clear();
    } else if (word == QLatin1String("say")) {
        QByteArray text = line.section(QLatin1Char(' '), 1).toLatin1();
        text.replace("\\r", "\r").replace("\\n", "\n");
        writeOut(text);
    }
    // Counted after the line has taken effect, unknown words included, so a caller that sees the
    // count rise can rely on the new state.
    QMutexLocker lock(&m_mutex);
    ++m_controls;
}

void ModemSim::readPort()
{
    char buf[1024];
    ssize_t n;
    // The master is non-blocking, so the loop ends when the port is drained. An unfinished command
    // stays in m_in: "AT+C" now and "SQ\r" later make one command.
    while ((n = ::read(m_master, buf, sizeof buf)) > 0)
        m_in.append(buf, int(n));
    int cr;
    while ((cr = m_in.indexOf('\r')) >= 0) {
        QByteArray cmd = m_in.left(cr);
        m_in.remove(0, cr + 1);
        cmd.replace('\n', QByteArray());
        if (cmd.trimmed().isEmpty())
            continue;
        {
            // Recorded before answering, so commands met in silent mode are kept too. The lock
            // ends with this block because answer() may wait on a full pty.
            QMutexLocker lock(&m_mutex);
            m_received.append(QString::fromLatin1(cmd));
        }
        answer(cmd);
    }
}

void ModemSim::answer(const QByteArray& cmd)
{
    // Returns before the hold state is touched, so a pending "late" waits for the next command
    // that is answered.
    if (m_silent)
        return;
    QByteArray reply;
    if (m_echo)
        reply += cmd + "\r\n";
    const QByteArray c = cmd.trimmed().toUpper();
    if (c == "AT+QCCID") {
        reply += "+QCCID: " + m_iccid + "\r\n\r\nOK\r\n";
    } else if (c == "AT+COPS?") {
        if (m_operator.isEmpty())
            reply += "+COPS: 0\r\n\r\nOK\r\n";
        else
            reply += "+COPS: 0,0,\"" + m_operator + "\",7\r\n\r\nOK\r\n";
    } else if (c == "AT+CSQ") {
        reply += "+CSQ: " + QByteArray::number(m_rssi) + "," + QByteArray::number(m_ber) + "\r\n\r\nOK\r\n";
    } else if (c == "AT") {
        reply += "OK\r\n";
    } else {
        reply += "ERROR\r\n";
    }
    // Takes precedence over "late", which stays armed meanwhile.
    if (m_holdAll) {
        m_held += reply;
        return;
    }
    if (m_holdNext) {
        // A reply held back earlier goes out now, late for its exchange.
        m_holdNext = false;
        writeOut(m_held);
        m_held = reply;
        return;
    }
    // After "late 200", the reply to the first command is held; the second command sends it at
    // once and its own reply 200 ms later. With this as the timer's context, a destroyed simulator
    // gets no call.
    if (!m_held.isEmpty() && m_heldGapMs > 0) {
        writeOut(m_held);
        m_held.clear();
        QTimer::singleShot(m_heldGapMs, this, [this, reply] { writeOut(reply); });
        return;
    }
    if (!m_held.isEmpty()) {
        reply.prepend(m_held);
        m_held.clear();
    }
    writeOut(reply);
}

void ModemSim::writeOut(const QByteArray& bytes)
{
    if (m_master < 0)
        return;
    int done = 0;
    // A host that reads nothing fills the pty; give up after about a second.
    for (int tries = 0; done < bytes.size() && tries < 1000; ++tries) {
        // write() may take only part of the bytes; done marks where the next try goes on. An error
        // other than a full pty or an interruption drops the rest.
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += int(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        } else {
            ::usleep(1000);
        }
    }
}

ModemSimRunner::~ModemSimRunner()
{
    stop();
}

bool ModemSimRunner::start(const QString& sysroot)
{
    m_thread = new QThread();
    m_sim = new ModemSim();
    m_sim->moveToThread(m_thread);
    m_thread->start();
    bool ok = false;
    // The notifier must be created in the thread whose event loop serves it, so start() runs
    // there. The blocking call keeps the reference to ok valid. After false the thread still runs
    // until stop().
    QMetaObject::invokeMethod(
        m_sim, [this, sysroot, &ok] { ok = m_sim->start(sysroot); }, Qt::BlockingQueuedConnection);
    return ok;
}

void ModemSimRunner::control(const QString& line)
{
    // Blocks until the line is handled, so calling it from the simulator's own thread would
    // deadlock. The inner call goes by name because the slot is private.
    QMetaObject::invokeMethod(
        m_sim, [this, line] { QMetaObject::invokeMethod(m_sim, "handleControl", Qt::DirectConnection,
                                                        Q_ARG(QString, line)); },
        Qt::BlockingQueuedConnection);
}

void ModemSimRunner::stop()
{
    if (!m_thread)
        return;
    // The simulator is deleted in its own thread, where its notifier lives, and before quit(),
    // since the blocking call needs a running event loop.
    QMetaObject::invokeMethod(
        m_sim, [this] { delete m_sim; }, Qt::BlockingQueuedConnection);
    m_sim = nullptr;
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}
