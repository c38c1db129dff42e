/*
 * Simulates a temperature fixture on a pseudo-terminal and supplies the heater reading of sample
 * frames, both based on the plant's heater temperature. start() opens the terminal and links it
 * into the sysroot; from then on a notifier calls readFixture(), which cuts requests out of the
 * byte stream and passes intact ones to answer(). Commands change the errors and reply faults that
 * fill() and answer() apply. Queued errors and offsets are used up one per reading, after which
 * the constant value applies again. The mutex guards only the list of recorded requests.
 */
#include "plant_ntc.h"

#include "boardsim.h"
#include "productionplant.h"

#include "ElecBox/samplerawdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSocketNotifier>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr quint16 kStatus = 0xCD84;
constexpr quint16 kTemperature = 0xCD85;

// ok is false for an empty list as well as for a bad word, so a command that needs numbers is
// refused when none are given.
QList<double> numbers(const QStringList& words, bool* ok)
{
    QList<double> out;
    *ok = !words.isEmpty();
    for (const QString& w : words) {
        bool good = false;
        out << w.toDouble(&good);
        *ok = *ok && good;
    }
    return out;
}

// The data of a temperature reply: 00, then tenths of a degree, big-endian.
QByteArray temperatureData(double degC)
{
    // 25.0 degrees becomes 250, sent as 00 00 FA. Temperatures below zero are sent as 0, since the
    // field has no sign.
    const long tenths = qBound(0L, std::lround(degC * 10.0), 65535L);
    QByteArray data(1, '\0');
    data.append(char((tenths >> 8) & 0xFF));
    data.append(char(tenths & 0xFF));
    return data;
}

} // namespace

PlantNtc::~PlantNtc()
{
    stop();
}

// The plant is kept as a plain pointer and not owned, so it must outlive the replies. If the link
// fails, the open descriptors stay until stop(), which the destructor also calls.
bool PlantNtc::start(const QString& sysroot, ProductionPlant* plant, QString* error)
{
    m_plant = plant;
    char name[256] = {0};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        *error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    termios t;
    // Raw mode keeps the terminal layer from echoing, translating or line-buffering the binary
    // frames.
    if (::tcgetattr(m_slave, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(m_slave, TCSANOW, &t);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // The slave end stays open here too, so the master never sees a hang-up
    // when the host closes the port between runs.
    const QString link = sysroot + QStringLiteral("/dev/ttyXRUSB1");
    QDir().mkpath(QFileInfo(link).absolutePath());
    // QFile::link() does not replace an existing name, so a link left by an earlier run has to go
    // first.
    QFile::remove(link);
    if (!QFile::link(QString::fromLocal8Bit(name), link)) {
        *error = QStringLiteral("cannot link %1").arg(link);
        return false;
    }
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, [this] { readFixture(); });
    return true;
}

void PlantNtc::stop()
{
    // The notifier goes before the descriptor it watches is closed. Resetting both descriptors to
    // -1 at the end makes a second stop() harmless.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

bool PlantNtc::command(const QStringList& words)
{
    const QString area = words.value(0);
    const QString what = words.value(1);
    const QStringList args = words.mid(2);
    bool ok = false;
    // Parsed up front for all keywords; those that take a word or nothing, such as "silent" and
    // "garble", ignore ok.
    const QList<double> values = numbers(args, &ok);
    if (area == QLatin1String("ntc")) {
        if (what == QLatin1String("bias") && ok && values.size() == 1) {
            m_bias = values.first();
            return true;
        }
        if (what == QLatin1String("errors") && ok) {
            m_errors = values;
            return true;
        }
        return false;
    }
    if (what == QLatin1String("offset") && ok && values.size() == 1) {
        m_offset = values.first();
        return true;
    }
    if (what == QLatin1String("offsets") && ok) {
        m_offsets = values;
        return true;
    }
    if (what == QLatin1String("status") && ok && values.size() == 1) {
        m_status = int(values.first());
        return true;
    }
    if (what == QLatin1String("silent")) {
        // Anything but "off", even no argument, turns silence on; "crc" works the other way round,
        // where only "bad" turns the fault on.
        m_silent = args.value(0) != QLatin1String("off");
        return true;
    }
    if (what == QLatin1String("crc")) {
        m_crcBad = args.value(0) == QLatin1String("bad");
        return true;
    }
    if (what == QLatin1String("garble")) {
        m_garble = true;
        return true;
    }
    if (what == QLatin1String("stale") && ok && values.size() == 1) {
        // Sent at once without a request. The given temperature is used as it stands, with no
        // heater temperature or offset added, and "silent" does not hold it back.
        const QByteArray reply = BoardSim::frame(0x02, kTemperature, temperatureData(values.first()));
        if (m_master < 0 || ::write(m_master, reply.constData(), size_t(reply.size())) < 0)
            qWarning("boardsim: fixture stale reply not written");
        return true;
    }
    return false;
}

void PlantNtc::fill(SampleRawData& frame, const ProductionPlant& plant)
{
    const double error = m_errors.isEmpty() ? m_bias : m_errors.takeFirst();
    // Parameter 25 counts tenths of a degree and is subtracted: a heater at 37.0 with error 0.3
    // and parameter 2 reads 37.1.
    frame.heatTemp = plant.heaterTemperature() + error - plant.param(25) / 10.0;
}

// Restores the settings and drops half-received bytes and recorded requests; the pseudo-terminal
// stays open, so the host can keep its port.
void PlantNtc::reset()
{
    m_bias = 0.0;
    m_errors.clear();
    m_offset = 0.0;
    m_offsets.clear();
    m_status = 1;
    m_silent = false;
    m_crcBad = false;
    m_garble = false;
    m_buffer.clear();
    clearRecords();
}

QList<QByteArray> PlantNtc::fixtureRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void PlantNtc::clearRecords()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

void PlantNtc::readFixture()
{
    char buf[512];
    // The master is non-blocking, so read() returns -1 once the pending bytes are taken, and that
    // ends the loop.
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        m_buffer.append(buf, int(n));
    }
    for (;;) {
        const int at = m_buffer.indexOf(QByteArray::fromHex("7b02"));
        if (at < 0) {
            // The last byte may be the 7b of a marker whose 02 has not arrived yet, so it is kept.
            m_buffer = m_buffer.right(1);
            return;
        }
        m_buffer.remove(0, at);
        if (m_buffer.size() < 4)
            return;
        // The length covers everything before the four CRC bytes. The smallest, 6, is marker,
        // length and command, making a request of 10 bytes with the CRC at 6..9.
        const int length = (quint8(m_buffer.at(2)) << 8) | quint8(m_buffer.at(3));
        if (length < 6 || length > 64) {
            // An impossible length means this was no real header: skip just the marker and search
            // again from the next byte.
            m_buffer.remove(0, 2);
            continue;
        }
        // The partial request stays in m_buffer until the next notification brings more.
        if (m_buffer.size() < length + 4)
            return;
        const QByteArray request = m_buffer.left(length + 4);
        m_buffer.remove(0, length + 4);
        const quint32 crc = (quint32(quint8(request.at(length))) << 24) | (quint32(quint8(request.at(length + 1))) << 16)
            | (quint32(quint8(request.at(length + 2))) << 8) | quint32(quint8(request.at(length + 3)));
        {
            QMutexLocker lock(&m_mutex);
            // Recorded before the CRC check, so fixtureRequests() also shows damaged requests,
            // which get no answer.
            m_requests << request;
        }
        if (crc != BoardSim::crc32(request.left(length)))
            continue;
        answer(quint16((quint8(request.at(4)) << 8) | quint8(request.at(5))));
    }
}

void PlantNtc::answer(quint16 cmd)
{
    // Returning here leaves queued offsets and a pending garble unused, to apply to a later reply.
    if (m_silent || (cmd != kStatus && cmd != kTemperature))
        return;
    QByteArray data(1, '\0');
    if (cmd == kStatus) {
        data.append(char(m_status));
    } else {
        const double offset = m_offsets.isEmpty() ? m_offset : m_offsets.takeFirst();
        data = temperatureData((m_plant ? m_plant->heaterTemperature() : 25.0) + offset);
    }
    QByteArray reply = BoardSim::frame(0x02, cmd, data);
    // XOR with a non-zero value is certain to change the last byte. "crc bad" spoils replies until
    // switched off, while "garble" spoils one and is then cleared.
    if (m_crcBad || m_garble)
        reply[reply.size() - 1] = char(reply.at(reply.size() - 1) ^ 0x5A);
    m_garble = false;
    if (::write(m_master, reply.constData(), size_t(reply.size())) < 0)
        qWarning("boardsim: fixture reply not written");
}
