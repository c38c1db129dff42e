/*
 * Plays the main and LED boards of the instrument behind two pseudo-terminals linked into a system
 * root, so the host program opens them as serial ports. Bytes from the host are cut into
 * checksummed frames, recorded and answered by command code, while timers send the unasked
 * reports: measurement frames, heater steps and card changes. Text commands from other threads are
 * queued into the simulator's own thread, where they set faults, cards and speeds that the
 * handlers consult later. A mutex guards the records which other threads read back. The runner at
 * the end owns that thread and creates, starts and deletes the simulator in the order Qt's timers
 * and notifiers need.
 */
#include "boardsim.h"

#include "CardCodes.h"
#include "SyntheticCard.h"
#include "SyntheticFrames.h"
#include "productionplant.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The second byte of a frame names the board. cut() searches for 0x7B followed by this byte, so a
// frame addressed to the other board is not recognised on the wrong line.
constexpr quint8 kMain = 0x02;
constexpr quint8 kLed = 0x03;

// Most significant byte first: 3750 (0x0EA6) goes out as 0E A6. Higher bits are dropped, and a
// negative value goes out as its 16-bit two's complement.
void put16(QByteArray& a, int v)
{
    a.append(char((v >> 8) & 0xFF));
    a.append(char(v & 0xFF));
}

// Opens one pseudo-terminal. The slave end stays open here as well: on Linux, reads of a master
// whose slave ends are all closed fail with EIO, which would happen whenever the host closes its
// port.
bool openPair(int* master, int* slave, QString* name, QString* error)
{
    char buf[256] = {0};
    if (::openpty(master, slave, buf, nullptr, nullptr) != 0) {
        *error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // Raw mode, because a new terminal echoes and translates line ends: the simulator would read
    // its own frames back, and bytes equal to CR or LF would change on the way. The master does
    // not block, which readAllFd() relies on to find the end of the input.
    termios t;
    if (::tcgetattr(*slave, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(*slave, TCSANOW, &t);
    }
    ::fcntl(*master, F_SETFL, ::fcntl(*master, F_GETFL) | O_NONBLOCK);
    *name = QString::fromLocal8Bit(buf);
    return true;
}

// QFile::link() does not replace an existing name, so a link left by an earlier run has to go
// first. Removing it touches the link, not the terminal it points to.
bool linkAt(const QString& target, const QString& link, QString* error)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    QFile::remove(link);
    if (!QFile::link(target, link)) {
        *error = QStringLiteral("cannot link %1 -> %2").arg(link, target);
        return false;
    }
    return true;
}

// Drains the descriptor until a read yields nothing. "No more data", end of file and an error all
// end the loop alike, and what was read so far is returned. A blocking descriptor would hang the
// thread here.
QByteArray readAllFd(int fd)
{
    QByteArray out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, int(n));
            continue;
        }
        break;
    }
    return out;
}

} // namespace

BoardSim::BoardSim(QObject* parent)
    : QObject(parent), m_plant(new ProductionPlant(this))
{
}

BoardSim::~BoardSim()
{
    stop();
}

// CRC over 32-bit words with the polynomial 0x04C11DB7, highest bit first, starting from all ones
// and without a final inversion. Ordinary byte-wise CRC-32 routines give other results.
quint32 BoardSim::crc32(const QByteArray& bytes)
{
    // The input is filled with zeros to a multiple of four: a frame of 7 bytes is summed as 8. The
    // zeros are not sent, so both ends must pad alike.
    QByteArray b = bytes;
    while (b.size() % 4)
        b.append('\0');
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < b.size(); i += 4) {
        // Words are assembled least significant byte first, unlike the frame's own fields: 7B 02
        // 00 07 becomes 0x0700027B.
        const quint32 w = quint32(quint8(b[i])) | (quint32(quint8(b[i + 1])) << 8) | (quint32(quint8(b[i + 2])) << 16)
            | (quint32(quint8(b[i + 3])) << 24);
        crc ^= w;
        for (int k = 0; k < 32; ++k)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
    }
    return crc;
}

// Builds head, board, length, command, data and CRC. The length counts everything from the head
// through the data but not the four CRC bytes: two data bytes give length 8 and 12 bytes on the
// wire. cut() takes frames apart by the same rule.
QByteArray BoardSim::frame(quint8 board, quint16 cmd, const QByteArray& data)
{
    QByteArray f;
    f.append(char(0x7B));
    f.append(char(board));
    put16(f, 6 + data.size());
    put16(f, cmd);
    f.append(data);
    // The CRC covers the head and the length too, so it has to be computed after all the data are
    // in and before its own bytes are appended, most significant first.
    const quint32 crc = crc32(f);
    f.append(char(crc >> 24));
    f.append(char(crc >> 16));
    f.append(char(crc >> 8));
    f.append(char(crc));
    return f;
}

// The 140-byte parameter block with its start values. Its 16-bit fields are little-endian, unlike
// the frame fields: the first pump period, 1500 (0x05DC), is stored at offset 32 as DC 05. The
// "param" command uses the same offsets 32 and 70, so a moved field must be moved there too.
QByteArray BoardSim::paramBlock()
{
    QByteArray b(140, '\0');
    for (int i = 0; i < 16; ++i)
        b[i] = char(20 + i);               // LED currents
    for (int i = 0; i < 4; ++i) {          // pump periods x 1000, little-endian
        const int v = 1500 + 100 * i;
        b[32 + 2 * i] = char(v & 0xFF);
        b[33 + 2 * i] = char(v >> 8);
    }
    // NTC calibration 0: a board fresh from the line reads its sensor as it is.
    for (int i = 0; i < 11; ++i) {         // LED feedback brightness
        const int v = 3000 + i;
        b[70 + 2 * i] = char(v & 0xFF);
        b[71 + 2 * i] = char(v >> 8);
    }
    return b;
}

// 36 little-endian 16-bit fields, 72 bytes, the length the 0xCD50 reply announces. Every field
// first gets a distinct filler, 10 for field 0 up to 360 for field 35; the named ones then
// overwrite theirs, so they must come after the loop. A negative value is stored in two's
// complement: -5 becomes FB FF.
QByteArray BoardSim::thresholdBlock()
{
    QByteArray b(72, '\0');
    auto set = [&b](int field, int v) {
        b[2 * field] = char(v & 0xFF);
        b[2 * field + 1] = char((v >> 8) & 0xFF);
    };
    for (int i = 0; i < 36; ++i)
        set(i, 10 * (i + 1));
    set(0, -5);     // c_come_pd_slope
    set(1, 5);      // c_leave_pd_slope
    set(3, 200);    // c_air_ps_th
    set(4, 1000);   // c_null_card_pd_low
    set(5, 4000);   // c_null_card_pd_high
    set(6, 500);    // c_null_card_ps
    return b;
}

// Frame k, counted from 0, of a card check. Values depend on k alone and not on chance, so the
// same faults give the same frames on each run. The index sent in the frame starts at 1.
QByteArray BoardSim::cardCheckPayload(int k, const CardCheckFaults& faults)
{
    QList<double> pa;
    for (int i = 0; i < 5; ++i)
        pa << double(((k + i) % 7) - 3);
    // Replaces the third channel's pressure only; the other four keep their small ripple between
    // -3 and 3.
    if (faults.pressureSet)
        pa[2] = faults.pressure;
    SampleRawData f = tqtest::SyntheticFrames::plainFrame(1, k + 1, pa);
    // The first pump settles after eight frames; the others wander a little.
    f.pwmList[0] = faults.unstable ? 480 + (k % 4) * 10 : (k < 8 ? 300 + 25 * k : 500);
    for (int i = 1; i < 5; ++i)
        f.pwmList[i] = 500 + (k % 3) * i;
    for (int i = 0; i < 11; ++i)
        f.ledList[i] = 2500 + 20 * i + (k % 5);
    // A negative value means no LED fault, since 0 is a reading that may be asked for.
    if (faults.led >= 0)
        f.ledList[4] = faults.led;
    f.heatTemp = 30.0;
    f.ds18b20Temp = 25.0;
    return tqtest::SyntheticFrames::boardPayload(f);
}

// Frame k of total for a self-check. Mode 0 is the boot check with a constant pump drive; other
// modes are the card check, whose first half runs at drive 400 and second half at 600. The faults
// are words set by the "fault" command. Where several touch the same value they are applied in the
// order written here, so with both "heatrise" and "heathigh" the temperature is 50.
QByteArray BoardSim::selfCheckPayload(int mode, int k, int total, const QStringList& faults)
{
    const bool card = mode != 0;
    auto has = [&faults](const char* f) { return faults.contains(QLatin1String(f)); };
    const int pwm = card ? (k < total / 2 ? 400 : 600) : 1350;
    double pa = 0.0;
    if (card) {
        // Pressure climbs 15 Pa a frame and holds at 1500 from frame 100. With "leak" it falls 10
        // Pa a frame after frame 160 of the first half: frame 200 reads 1100. A check with fewer
        // than 162 frames per half ends that half before any fall shows.
        const int level = k < total / 2 ? k : k - total / 2;
        pa = qMin(15.0 * k, 1500.0);
        if (has("leak") && k < total / 2 && level >= 160)
            pa = qMax(0.0, 1500.0 - 10.0 * (level - 160));
        // Applied after the leak, so with both faults the pressure is capped at 800 and a leak
        // shows only once it has fallen below that.
        if (has("buildup"))
            pa = qMin(pa, 800.0);
    }
    // The boot check expects a change in brightness: 1000 for the first ten frames, then 3000.
    // "ledflat" takes that step away, and "ledrange" after it wins over both.
    int led = card ? 3000 : (k < 10 ? 1000 : 3000);
    if (has("ledflat"))
        led = 3000;
    if (has("ledrange"))
        led = 4500;
    double heat = card ? qMin(36.0 + 0.01 * k, 40.0) : 25.0;
    if (has("heatrise"))
        heat = 36.0;
    if (has("heatlow"))
        heat = 3.0;
    if (has("heathigh"))
        heat = 50.0;
    double volt = 10.0;
    if (has("pump12"))
        volt = 15.0;
    if (has("pump20"))
        volt = 25.0;

    QByteArray p;
    p.append(char(3));
    put16(p, k);
    for (int i = 0; i < 5; ++i) {
        const double ch = (i == 3 && has("pressure")) ? 200.0 : pa;
        // Turns pascals into the 14-bit reading of the sensor, whose span of -6894.76 to 6894.76
        // Pa covers 10 to 90 percent of full scale. 0 Pa gives 8192 and 1500 Pa gives 9618. The
        // "pressure" fault puts 200 Pa on the fourth channel alone.
        put16(p, qRound(((ch + 6894.76) * 0.8 / 13789.52 + 0.1) * 16384.0));
    }
    for (int i = 0; i < 5; ++i)
        put16(p, pwm);
    for (int i = 0; i < 11; ++i)
        put16(p, led + 10 * i);
    for (int i = 0; i < 5; ++i)
        p.append('\0');
    put16(p, qRound(heat * 100.0));
    // The link reads |(pwm - 1000) / 7 - (first - second)| volts.
    const int d = qRound((pwm - 1000) * 100.0 / 700.0 - volt);
    for (int i = 0; i < 5; ++i) {
        p.append(char(d > 0 ? qMin(d, 255) : 0));
        p.append(char(d < 0 ? qMin(-d, 255) : 0));
    }
    p.append(char(25));
    p.append('\0');
    p.append(char(0x01));
    p.append(char(0x86));
    p.append(char(0xA0));
    put16(p, 2500);
    return p;
}

// A frame of plain sampling, 69 bytes long with status at 0, index at 1, pressures at 3, pump
// drives at 13 and LED readings at 23. The 0xCD71 handler overwrites fields at these offsets, and
// "stream" takes 69 as its shortest line, so a change of layout reaches both.
QByteArray BoardSim::samplePayload(int status, int index)
{
    QByteArray p;
    p.append(char(status));
    put16(p, index);
    for (int i = 0; i < 5; ++i)
        put16(p, 8192 + ((index + i) % 7) - 3);   // about 0 Pa
    for (int i = 0; i < 5; ++i)
        put16(p, 1350);
    for (int i = 0; i < 11; ++i)
        put16(p, 30000 + 100 * i + (index % 5));
    for (int i = 0; i < 5; ++i)
        p.append('\0');
    put16(p, 3750);
    // With the drive of 1350 above, the pair 40, 0 reads as 10 volts, as worked out in
    // selfCheckPayload().
    for (int i = 0; i < 5; ++i) {
        p.append(char(40));
        p.append('\0');
    }
    p.append(char(25));
    p.append('\0');
    p.append(char(0x01));
    p.append(char(0x86));
    p.append(char(0xA0));
    put16(p, 3700);
    return p;
}

// Must run in the thread the object lives in, because it creates notifiers and timers. On failure
// it returns with whatever was already opened; stop() closes that and removes the links.
bool BoardSim::start(const QString& sysroot)
{
    m_sysroot = sysroot;
    QString mainName, ledName;
    if (!openPair(&m_mainMaster, &m_mainSlave, &mainName, &m_error)
        || !openPair(&m_ledMaster, &m_ledSlave, &ledName, &m_error))
        return false;
    if (!linkAt(mainName, sysroot + QStringLiteral("/dev/ttyS5"), &m_error)
        || !linkAt(ledName, sysroot + QStringLiteral("/dev/ttyS3"), &m_error))
        return false;
    // Room for the power switch's files, as the kernel would offer them.
    QDir().mkpath(sysroot + QStringLiteral("/sys/class/gpio/gpio271"));
    // Started before the first pollPower(), which takes the power-on time from this clock. The
    // times in the recorded host frames come from it as well.
    m_clock.start();
    m_mainNotifier = new QSocketNotifier(m_mainMaster, QSocketNotifier::Read, this);
    connect(m_mainNotifier, &QSocketNotifier::activated, this, &BoardSim::readMain);
    m_ledNotifier = new QSocketNotifier(m_ledMaster, QSocketNotifier::Read, this);
    connect(m_ledNotifier, &QSocketNotifier::activated, this, &BoardSim::readLed);
    // The power switch is a plain file in the system root, so it is polled; a change is noticed
    // within about 10 ms.
    m_powerTimer = new QTimer(this);
    connect(m_powerTimer, &QTimer::timeout, this, &BoardSim::pollPower);
    m_powerTimer->start(10);
    // The sample and heater timers are only prepared here. Host requests start them, and the
    // "stream" command may start the sample timer too.
    m_sampleTimer = new QTimer(this);
    m_sampleTimer->setTimerType(Qt::PreciseTimer);
    connect(m_sampleTimer, &QTimer::timeout, this, &BoardSim::sampleTick);
    m_heaterTimer = new QTimer(this);
    connect(m_heaterTimer, &QTimer::timeout, this, &BoardSim::heaterTick);
    // Takes the power state at once, so the board does not count as off until the first timer
    // tick.
    pollPower();
    return m_plant->start(sysroot, &m_error);
}

// May be called again: pointers are nulled and descriptors set to -1, so a second call finds
// nothing left to close. The destructor depends on this after an explicit stop.
void BoardSim::stop()
{
    m_plant->stop();
    // The notifiers go before their descriptors are closed; otherwise they would watch a closed
    // number, or one the system has handed out again.
    delete m_mainNotifier;
    m_mainNotifier = nullptr;
    delete m_ledNotifier;
    m_ledNotifier = nullptr;
    for (int* fd : {&m_mainMaster, &m_mainSlave, &m_ledMaster, &m_ledSlave}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    // With an empty root these paths would be /dev/ttyS5 and /dev/ttyS3 of the machine itself. The
    // root is set by start() and cleared here, so a stop without a start, or a second one, does
    // not touch them.
    if (!m_sysroot.isEmpty()) {
        QFile::remove(m_sysroot + QStringLiteral("/dev/ttyS5"));
        QFile::remove(m_sysroot + QStringLiteral("/dev/ttyS3"));
        m_sysroot.clear();
    }
}

// May be called from another thread. The line is posted to the simulator's thread and this returns
// before it has been carried out; lines posted by one caller run in their order.
void BoardSim::command(const QString& line)
{
    // Counted when asked, while m_pullsSent is counted when the pull has been handled; the
    // difference is the number of pulls still waiting in the queue.
    if (line.trimmed().split(QLatin1Char(' ')).value(0) == QLatin1String("pull"))
        ++m_pullsAsked;
    // The handler is found by its name at run time, so renaming handleCommand() without this
    // string still compiles but the commands stop working.
    QMetaObject::invokeMethod(this, "handleCommand", Qt::QueuedConnection, Q_ARG(QString, line));
}

// Returns a copy made under the lock, since the simulator's thread may append to the list
// meanwhile. The other getters that take this mutex work the same way.
QList<BoardSim::HostFrame> BoardSim::mainFrames() const
{
    QMutexLocker l(&m_mutex);
    return m_mainFrames;
}

QList<BoardSim::HostFrame> BoardSim::ledFrames() const
{
    QMutexLocker l(&m_mutex);
    return m_ledFrames;
}

QList<int> BoardSim::ledColours() const
{
    QMutexLocker l(&m_mutex);
    return m_colours;
}

// Asks the timer in the simulator's own thread and waits for the answer. Calling this from that
// thread would deadlock, and it does not return while the thread's event loop is not running.
// Before start() there is no timer and the answer is false.
bool BoardSim::reporting() const
{
    bool on = false;
    QMetaObject::invokeMethod(
        const_cast<BoardSim*>(this), [this, &on] { on = m_sampleTimer && m_sampleTimer->isActive(); },
        Qt::BlockingQueuedConnection);
    return on;
}

int BoardSim::powerOnCount() const
{
    QMutexLocker l(&m_mutex);
    return m_powerOns;
}

// Milliseconds of the simulator's clock, so it can be compared directly with the ms of a recorded
// host frame.
qint64 BoardSim::lastPowerOnMs() const
{
    QMutexLocker l(&m_mutex);
    return m_powerOnMs;
}

bool BoardSim::powered() const
{
    QMutexLocker l(&m_mutex);
    return m_powered;
}

int BoardSim::chunksReceived() const
{
    QMutexLocker l(&m_mutex);
    return m_chunks;
}

void BoardSim::takeStandInVersion(int chunks)
{
    static const QByteArray head("TQ310 control-board firmware stand-in ");
    static const QRegularExpression version(QStringLiteral("^V[0-9]+(\\.[0-9]+)*$"));
    QMutexLocker l(&m_mutex);
    if (m_chunks != chunks || !m_image.startsWith(head))
        return;
    const int end = m_image.indexOf('\n', head.size());
    // At most 32 bytes after the heading are looked at. Without a line end the version is empty,
    // which the pattern refuses.
    const QByteArray v = end < 0 ? QByteArray() : m_image.mid(head.size(), qMin(end - head.size(), 32));
    if (version.match(QString::fromLatin1(v)).hasMatch())
        m_firmwareVersion = v;
}

QByteArray BoardSim::firmwareImage() const
{
    QMutexLocker l(&m_mutex);
    return m_image;
}

int BoardSim::zeroBytesWhileOff() const
{
    QMutexLocker l(&m_mutex);
    return m_zeros;
}

QString BoardSim::lastCardCode() const
{
    QMutexLocker l(&m_mutex);
    return m_cardCode;
}

QString BoardSim::lastCardPicture() const
{
    QMutexLocker l(&m_mutex);
    return m_cardPicture;
}

// Forgets the recorded frames and colours. The counters, the received image and the last card stay
// as they are.
void BoardSim::clearRecords()
{
    QMutexLocker l(&m_mutex);
    m_mainFrames.clear();
    m_ledFrames.clear();
    m_colours.clear();
}

// Replaces what the simulated camera shows. An empty image names no picture at all, which stands
// for an empty slot. With a second picture the control file gets, for example, "image a.png" and
// "then 50000 b.png".
void BoardSim::showInCamera(const QString& image, int thenMs, const QString& thenImage)
{
    QStringList add;
    if (!image.isEmpty())
        add << QStringLiteral("image ") + image;
    if (!image.isEmpty() && thenMs >= 0 && !thenImage.isEmpty())
        add << QStringLiteral("then %1 %2").arg(thenMs).arg(thenImage);
    // Both kinds of line are dropped even when one is added, otherwise the "then" of an earlier
    // card would later swap the picture of this one.
    rewriteCameraControl({QStringLiteral("image "), QStringLiteral("then ")}, add);
}

// The dropped words are compared as line beginnings and include their blank, so "rate " does not
// match a longer word that starts with rate. A missing control file counts as empty and is
// created.
void BoardSim::rewriteCameraControl(const QStringList& dropped, const QStringList& added)
{
    // Keeps every other line of the simulated camera's control file.
    QFile f(m_sysroot + QStringLiteral("/tmp/camsim.ctl"));
    QStringList lines;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString t = l.trimmed();
            if (std::none_of(dropped.begin(), dropped.end(), [&t](const QString& d) { return t.startsWith(d); }))
                lines << l;
        }
        f.close();
    }
    lines << added;
    // Written aside and renamed on commit, so the camera sees either the old file or the new one
    // and not half of it.
    QSaveFile out(f.fileName());
    if (out.open(QIODevice::WriteOnly)) {
        out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        out.commit();
    }
}

// Carries out one text command in the simulator's thread. Missing words read as empty strings, and
// an unknown command is ignored without a message. Most commands only set a flag or value that the
// frame handlers use later.
void BoardSim::handleCommand(const QString& raw)
{
    const QString line = raw.trimmed();
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty())
        return;
    const QString c = w.at(0);
    const QString a = w.value(1);
    if (c == QLatin1String("insert") || c == QLatin1String("pull")) {
        m_card = c == QLatin1String("insert");
        // A plain insert is not a blood-typing card, so sampleTick() goes back to the frames for
        // an ordinary card or an empty slot. makeBloodCard() sets the flag itself.
        m_bloodCard = false;
        // The camera looks into the slot: it sees the inserted card's picture,
        // or an empty slot once the card is out.
        if (!m_card || !a.isEmpty())
            showInCamera(m_card ? line.mid(line.indexOf(a)) : QString());
        // The report is lost if the board is off or still booting, but m_card is kept, so a later
        // 0xCD0B request still gets the true state.
        sendMain(0xCD0A, 0xFF, QByteArray(1, char(m_card ? 1 : 0)));
        if (!m_card)
            ++m_pullsSent;
    } else if (c == QLatin1String("card")) {
        makeCard(w.mid(1));
    } else if (c == QLatin1String("bloodcard")) {
        makeBloodCard(w.mid(1));
    } else if (c == QLatin1String("today")) {
        m_today = QDate::fromString(a, QStringLiteral("yyyyMMdd"));
    } else if (c == QLatin1String("clots")) {
        m_clots.clear();
        // One clotting time in seconds per channel. A missing or unreadable word becomes -1. The
        // four values serve the next test start (0xCD11) that is not a pump test of the plant, and
        // are then used up.
        for (int i = 1; i <= 4; ++i) {
            bool ok = false;
            const double t = w.value(i).toDouble(&ok);
            m_clots << (ok ? t : -1.0);
        }
    } else if (c == QLatin1String("cardcheck")) {
        // These faults add up over several commands until "cardcheck none". A number that cannot
        // be read leaves the earlier setting alone.
        bool ok = false;
        if (a == QLatin1String("none")) {
            m_ccFaults = CardCheckFaults();
        } else if (a == QLatin1String("pressure")) {
            const double pa = w.value(2).toDouble(&ok);
            if (ok) {
                m_ccFaults.pressureSet = true;
                m_ccFaults.pressure = pa;
            }
        } else if (a == QLatin1String("led")) {
            const int v = w.value(2).toInt(&ok);
            if (ok && v >= 0 && v <= 65535)
                m_ccFaults.led = v;
        } else if (a == QLatin1String("unstable")) {
            m_ccFaults.unstable = true;
        }
    } else if (c == QLatin1String("silent")) {
        m_silent = a != QLatin1String("off");
    } else if (c == QLatin1String("ignore")) {
        m_ignore = a.toInt();
    } else if (c == QLatin1String("deaf") && a == QLatin1String("login")) {
        m_deafLogin = w.value(2) != QLatin1String("off");
    } else if (c == QLatin1String("garble")) {
        m_garble = true;
    } else if (c == QLatin1String("drop")) {
        m_drop = true;
    } else if (c == QLatin1String("nak")) {
        m_nak = true;
    } else if (c == QLatin1String("relogin")) {
        // "relogin now" reports a login request at once. Plain "relogin" waits for the next host
        // request other than a login and sends the report in place of its reply.
        if (a == QLatin1String("now"))
            sendMain(0xCD01, 0xFF, QByteArray(1, char(1)));
        else
            m_relogin = true;
    } else if (c == QLatin1String("text")) {
        // The text is preceded by its length in a single byte, hence the limit of 255, counted in
        // UTF-8 bytes and not in characters.
        const QByteArray t = line.mid(5).toUtf8().left(255);
        sendMain(0xCD40, 0xFF, QByteArray(1, char(t.size())) + t);
    } else if (c == QLatin1String("stream")) {
        QFile f(line.mid(7).trimmed());
        if (f.open(QIODevice::ReadOnly)) {
            m_streamPayloads.clear();
            for (const QByteArray& l : f.readAll().split('\n')) {
                // One payload per line in hexadecimal, blanks allowed. Lines shorter than a full
                // measurement of 69 bytes are left out, and if none remains the timer is not
                // started.
                const QByteArray p = QByteArray::fromHex(l.trimmed().replace(' ', QByteArray()));
                if (p.size() >= 69)
                    m_streamPayloads.append(p);
            }
            if (!m_streamPayloads.isEmpty())
                m_sampleTimer->start(pacedMs(m_sampleMs));
        }
    } else if (c == QLatin1String("rate")) {
        // A running timer is restarted so the new rate holds at once. The pump clock must restart
        // with it: sampleTick() divides the elapsed time by the period, and time measured under
        // the old period would make the frame count jump.
        m_sampleMs = qMax(1, a.toInt());
        if (m_sampleTimer->isActive())
            m_sampleTimer->start(pacedMs(m_sampleMs));
        restartPumpClock();
    } else if (c == QLatin1String("pace")) {
        bool ok = false;
        const double f = a.toDouble(&ok);
        // The factor can only shorten times: 0.5 makes everything that goes through pacedMs()
        // twice as fast and sets the camera to 17 ms a frame, and 0.1 would give 3 ms, which is
        // raised to 10.
        if (ok && f > 0.0 && f <= 1.0) {
            m_pace = f;
            if (m_sampleTimer->isActive())
                m_sampleTimer->start(pacedMs(m_sampleMs));
            restartPumpClock();
            // The camera follows the same clock, down to a frame every 10 ms
            // (a frame costs what it costs).
            rewriteCameraControl({QStringLiteral("rate ")},
                                 {QStringLiteral("rate %1").arg(qMax(10, qRound(33 * f)))});
        }
    } else if (c == QLatin1String("checktime")) {
        m_bootCheckMs = qMax(1, a.toInt());
        m_cardCheckMs = qMax(1, w.value(2).toInt());
    } else if (c == QLatin1String("fault")) {
        // "frames" and its number lie next to each other in the fault list. A new limit overwrites
        // the old number, because the self-check reads the first "frames" it finds and would miss
        // one appended later.
        const int limit = m_faults.indexOf(QStringLiteral("frames"));
        if (a == QLatin1String("none"))
            m_faults.clear();
        else if (a == QLatin1String("frames") && limit >= 0)
            m_faults[limit + 1] = w.value(2);
        else
            m_faults << w.mid(1);
    } else if (c == QLatin1String("heatstep")) {
        m_heatMs = qMax(1, a.toInt());
    } else if (c == QLatin1String("heatfrom")) {
        // Sets the temperature at which heating starts, and the present one with it. The second
        // number, degrees per heater tick, is optional and taken only if positive.
        bool ok = false;
        const double from = a.toDouble(&ok);
        if (ok) {
            m_heatFrom = from;
            m_heatTemp = from;
        }
        const double step = w.value(2).toDouble(&ok);
        if (ok && step > 0.0)
            m_heatStep = step;
    } else if (c == QLatin1String("heatreport")) {
        bool okStatus = false;
        bool okTemp = false;
        const int status = a.toInt(&okStatus);
        const double temp = w.value(2).toDouble(&okTemp);
        // The limits are those of the frame: one byte for the status and 16 bits of hundredths of
        // a degree, so at most 655.35. A temperature of 37.5 is sent as 3750.
        if (okStatus && okTemp && status >= 0 && status <= 255 && temp >= 0.0 && temp <= 655.35) {
            QByteArray p(1, char(status));
            put16(p, int(temp * 100.0 + 0.5));
            sendMain(0xCD0E, 0xFF, p);
        }
    } else if (c == QLatin1String("plant") && a == QLatin1String("release") && w.size() == 2) {
        // The two "release" forms are handled here and must stay ahead of the general "plant"
        // branch, which would pass them to the plant's own command parser.
        releaseHeld();
    } else if (c == QLatin1String("plant") && a == QLatin1String("release") && w.size() == 3
               && w.at(2) == QLatin1String("onread")) {
        m_plant->releaseOnRead();
    } else if (c == QLatin1String("plant")) {
        if (!m_plant->command(w.mid(1)))
            qWarning("boardsim: plant line not understood: %s", qPrintable(line));
    } else if (c == QLatin1String("heat")) {
        if (a == QLatin1String("silent"))
            m_heatSilent = w.value(2) != QLatin1String("off");
    } else if (c == QLatin1String("param")) {
        // 16-bit fields only, least significant byte first.
        const int base = a == QLatin1String("pumpOscPeriod") ? 32 : a == QLatin1String("ledFbBrightness") ? 70 : -1;
        // An unknown field name also gets a count here, but its base of -1 fails the test below
        // and nothing is written.
        const int count = base == 32 ? 4 : 11;
        bool okIndex = false;
        bool okValue = false;
        const int index = w.value(2).toInt(&okIndex);
        const int value = w.value(3).toInt(&okValue);
        if (base >= 0 && okIndex && okValue && index >= 0 && index < count && value >= 0 && value <= 65535) {
            // "param pumpOscPeriod 1 1600" writes 40 06 at offset 34 of the block in working
            // memory, which the next 0xCD20 read returns.
            QByteArray bytes(2, '\0');
            bytes[0] = char(value & 0xFF);
            bytes[1] = char(value >> 8);
            m_plant->setRamBlockField(base + 2 * index, bytes);
        }
    } else if (c == QLatin1String("update")) {
        m_updateMode = a;
    } else if (c == QLatin1String("boot")) {
        // Time from power-on until the board answers. It is added in when the supply comes on, so
        // a change takes effect with the next power-on.
        m_bootMs = qMax(0, a.toInt());
    } else if (c == QLatin1String("led")) {
        const QString b = w.value(2);
        if (a == QLatin1String("silent"))
            m_ledSilent = b != QLatin1String("off");
        else if (a == QLatin1String("garble"))
            m_ledGarble = true;
        else if (a == QLatin1String("junk"))
            m_ledJunk = true;
        else if (a == QLatin1String("truncate"))
            m_ledTruncate = true;
    }
}

// Makes a card with its code and picture and inserts it. The first word names the panel, the
// others are options in any order; words it does not know are skipped. If the code or the picture
// cannot be made, the slot stays as it was.
void BoardSim::makeCard(const QStringList& words)
{
    const QString panel = tqtest::CardCodes::panelOf(words.value(0));
    if (panel.isEmpty()) {
        qWarning("boardsim: no card panel %s", qPrintable(words.value(0)));
        return;
    }
    int age = 30;
    int months = 12;
    tqtest::CardSample sample = tqtest::CardSample::Fresh;
    for (int i = 1; i < words.size(); ++i) {
        const QString& o = words.at(i);
        if (o == QLatin1String("citrated"))
            sample = tqtest::CardSample::Citrated;
        else if (o == QLatin1String("fresh"))
            sample = tqtest::CardSample::Fresh;
        else if (o == QLatin1String("age") && i + 1 < words.size())
            age = words.at(++i).toInt();
        else if (o == QLatin1String("months") && i + 1 < words.size())
            months = words.at(++i).toInt();
    }
    // The date set by "today" takes the place of the real one, so a card's age can match a host
    // whose clock is set differently.
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    tqtest::CardSpec card = tqtest::CardCodes::card(panel, today, age, sample);
    card.months = months;
    const QString code = tqtest::CardCodes::code(card);
    // A new file per card: the camera reloads when the named file changes.
    const QString picture = QStringLiteral("%1/tmp/cards/card-%2-%3.png")
                                .arg(m_sysroot)
                                .arg(++m_cardCount)
                                .arg(panel);
    if (code.isEmpty() || !tqtest::CardCodes::writePicture(code, picture)) {
        qWarning("boardsim: cannot make the card %s", qPrintable(words.join(QLatin1Char(' '))));
        return;
    }
    // Recorded before the insert is reported, so that whoever reacts to the report finds the code
    // of this card and not of the one before.
    recordCard(code, picture);
    handleCommand(QStringLiteral("insert ") + picture);
}

void BoardSim::recordCard(const QString& code, const QString& picture)
{
    QSaveFile text(m_sysroot + QStringLiteral("/tmp/card.txt"));
    if (text.open(QIODevice::WriteOnly)) {
        text.write(code.toUtf8() + '\n');
        text.commit();
    }
    // The lock covers just the two strings read by other threads; the file is written before it,
    // so a slow disk does not hold up the getters.
    QMutexLocker l(&m_mutex);
    m_cardCode = code;
    m_cardPicture = picture;
}

// Stricter than makeCard(): an unknown option, a missing value or an unreadable number refuses the
// whole card. Options come in pairs, except "noblood", which stands alone and empties both
// channels.
void BoardSim::makeBloodCard(const QStringList& words)
{
    tqtest::BloodCardPlan plan;
    if (!tqtest::SyntheticCard::speciesOf(words.value(0), plan.species)) {
        qWarning("boardsim: no blood-typing card %s", qPrintable(words.value(0)));
        return;
    }
    int age = 30;
    int months = 12;
    int switchMs = 100000;
    bool ok = true;
    for (int i = 1; ok && i < words.size(); ++i) {
        const QString& o = words.at(i);
        const QString v = words.value(i + 1);
        if (o == QLatin1String("noblood")) {
            plan.ch1 = plan.ch2 = tqtest::BloodReaction::Empty;
            plan.reference = false;
            continue;
        }
        // Steps over the option's value, which v already holds. The "noblood" branch has left the
        // loop body before this, as it has no value to skip.
        ++i;
        if (o == QLatin1String("ch1"))
            ok = tqtest::SyntheticCard::reactionOf(v, plan.ch1);
        else if (o == QLatin1String("ch2"))
            ok = tqtest::SyntheticCard::reactionOf(v, plan.ch2);
        else if (o == QLatin1String("switch"))
            switchMs = v.toInt(&ok);
        else if (o == QLatin1String("age"))
            age = v.toInt(&ok);
        else if (o == QLatin1String("months"))
            months = v.toInt(&ok);
        else if (o == QLatin1String("seed"))
            plan.seed = v.toUInt(&ok);
        else
            ok = false;
    }
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    plan.code = tqtest::SyntheticCard::code(plan.species, today.addDays(-age), months);
    const QString folder = QStringLiteral("%1/tmp/cards/bloodcard-%2").arg(m_sysroot).arg(++m_cardCount);
    // The photos are written last in this chain, so a refused card leaves no pictures behind.
    if (!ok || switchMs < 0 || plan.code.isEmpty() || !tqtest::SyntheticCard::writePhotos(plan, folder)) {
        qWarning("boardsim: cannot make the blood-typing card %s", qPrintable(words.join(QLatin1Char(' '))));
        return;
    }
    const QString compare = folder + QStringLiteral("/compare.png");
    // The camera first, so that whoever sees the new card sees it in the camera.
    showInCamera(compare, qRound(switchMs * m_pace), folder + QStringLiteral("/finish.png"));
    recordCard(plan.code, compare);
    m_card = true;
    m_bloodCard = true;
    sendMain(0xCD0A, 0xFF, QByteArray(1, char(1)));
}

// Makes the present pump frame the new origin for counting. It has to be called whenever the frame
// period changes and when a pump test starts.
void BoardSim::restartPumpClock()
{
    m_plantPumpBase = m_plantPumpIndex;
    m_plantPumpClock.start();
}

// Shortens a duration by the pace. At least 1 ms, because sampleTick() divides by the result and a
// timer of 0 ms would fire without pause.
int BoardSim::pacedMs(int ms) const
{
    return qMax(1, qRound(ms * m_pace));
}

// Powered is not enough: until the boot time has passed the board neither answers nor reports.
// Host frames that arrive in that time are still recorded.
bool BoardSim::boardAwake() const
{
    return m_powered && m_clock.elapsed() >= m_awakeAt;
}

void BoardSim::pollPower()
{
    QFile f(m_sysroot + QStringLiteral("/sys/class/gpio/gpio271/value"));
    // Only a file that begins with 0 switches the board off. If the file is missing or empty the
    // supply counts as on, so a run without a power switch works.
    bool on = true;
    if (f.open(QIODevice::ReadOnly))
        on = f.read(1) != "0";
    if (on == m_powered)
        return;
    // Bytes the host wrote before it switched the supply reached the board in
    // its old state: handle them first, however late this poll runs.
    readMain();
    if (!on) {
        powerOff();
        return;
    }
    // The plant is told before m_powered is set, so its state after a power cycle is in place
    // before the board can answer a request.
    m_plant->command({QStringLiteral("powercycle")});
    QMutexLocker l(&m_mutex);
    m_powered = true;
    ++m_powerOns;
    m_powerOnMs = m_clock.elapsed();
    m_awakeAt = m_clock.elapsed() + m_bootMs;
}

// Drops what a board loses with its supply: half a received frame, running checks and the fault
// that made it hang. The card stays in the slot, and faults such as the "fault" list or "nak" stay
// set.
void BoardSim::powerOff()
{
    m_sampleTimer->stop();
    m_heaterTimer->stop();
    m_mainBuf.clear();
    m_streamPayloads.clear();
    m_checkTotal = 0;
    m_cardCheck = false;
    m_run.reset();
    m_silent = false; // a hung board comes back with its supply
    m_ignore = 0;
    QMutexLocker l(&m_mutex);
    m_powered = false;
}

// Takes the complete frames off the front of buf and leaves an unfinished one for the next read. A
// frame with a wrong CRC is returned too, marked by crcOk, so that it is recorded although it gets
// no answer.
QList<BoardSim::HostFrame> BoardSim::cut(QByteArray& buf, quint8 board, qint64 now, int* zeros)
{
    QList<HostFrame> out;
    const char head[2] = {char(0x7B), char(board)};
    for (;;) {
        const int p = buf.indexOf(QByteArray(head, 2));
        if (p < 0) {
            for (char ch : buf)
                if (ch == 0 && zeros)
                    ++*zeros;
            // No head in what is left, so it is thrown away. A last 0x7B is kept, because its
            // board byte may come with the next read.
            buf = buf.endsWith(char(0x7B)) ? QByteArray(1, char(0x7B)) : QByteArray();
            return out;
        }
        buf.remove(0, p);
        if (buf.size() < 4)
            return out;
        const int len = (quint8(buf[2]) << 8) | quint8(buf[3]);
        // The length includes the six bytes before the data, so less is impossible; the upper
        // limit keeps a damaged length from waiting for data that will not come. Just one byte is
        // dropped, since a true head may follow inside the rejected bytes.
        if (len < 6 || len > 2048) {
            buf.remove(0, 1);
            continue;
        }
        // The four CRC bytes are not part of the length: length 8 needs 12 bytes in the buffer.
        if (buf.size() < len + 4)
            return out;
        HostFrame f;
        f.ms = now;
        f.frame = buf.left(len + 4);
        buf.remove(0, len + 4);
        f.cmd = quint16((quint8(f.frame[4]) << 8) | quint8(f.frame[5]));
        f.data = f.frame.mid(6, len - 6);
        const quint32 crc = (quint32(quint8(f.frame[len])) << 24) | (quint32(quint8(f.frame[len + 1])) << 16)
            | (quint32(quint8(f.frame[len + 2])) << 8) | quint32(quint8(f.frame[len + 3]));
        f.crcOk = crc == crc32(f.frame.left(len));
        out.append(f);
    }
}

// Bytes that reach a board without supply are lost to it; only the zeros among them are counted,
// for zeroBytesWhileOff().
void BoardSim::readMain()
{
    const QByteArray bytes = readAllFd(m_mainMaster);
    if (!m_powered) {
        QMutexLocker l(&m_mutex);
        for (char ch : bytes)
            if (ch == 0)
                ++m_zeros;
        return;
    }
    m_mainBuf.append(bytes);
    const QList<HostFrame> frames = cut(m_mainBuf, kMain, m_clock.elapsed(), nullptr);
    for (const HostFrame& f : frames) {
        {
            // The frame is recorded before it is handled, so whoever sees the answer also finds
            // the request. The lock ends with this block because handleMainFrame() takes the same
            // mutex itself for some commands.
            QMutexLocker l(&m_mutex);
            m_mainFrames.append(f);
        }
        handleMainFrame(f);
    }
}

// The LED line is not tied to the power switch: its frames are read and answered whether the main
// board is on or off.
void BoardSim::readLed()
{
    m_ledBuf.append(readAllFd(m_ledMaster));
    const QList<HostFrame> frames = cut(m_ledBuf, kLed, m_clock.elapsed(), nullptr);
    for (const HostFrame& f : frames) {
        {
            QMutexLocker l(&m_mutex);
            m_ledFrames.append(f);
        }
        handleLedFrame(f);
    }
}

// Writes everything, even when the terminal takes it in pieces. While its buffer is full this
// waits in steps of 200 microseconds, which holds up the simulator's thread until the host reads.
// On any other error the rest is given up.
void BoardSim::writeFd(int fd, const QByteArray& bytes)
{
    int done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += int(n);
        } else if (n < 0 && errno == EAGAIN) {
            QThread::usleep(200);
        } else {
            return;
        }
    }
}

// Sends one frame of the main board. The status byte comes first in the data: 0xFF marks a report
// of the board's own, other values a reply to the host.
void BoardSim::sendMain(quint16 cmd, quint8 status, const QByteArray& payload)
{
    if (!boardAwake())
        return;
    QByteArray f = frame(kMain, cmd, QByteArray(1, char(status)) + payload);
    // Both faults strike one frame and then clear themselves. They are used up only by a board
    // that is awake, and if both are set the first frame is dropped and the next one garbled.
    if (m_drop) {
        m_drop = false;
        return;
    }
    if (m_garble) {
        m_garble = false;
        f[f.size() - 1] = char(f.at(f.size() - 1) ^ 0x5A);
    }
    writeFd(m_mainMaster, f);
}

void BoardSim::sendLed(quint16 cmd, quint8 status, const QByteArray& payload)
{
    QByteArray f = frame(kLed, cmd, QByteArray(1, char(status)) + payload);
    if (m_ledJunk) {
        m_ledJunk = false;
        // The junk ends in a lone 0x7B directly before the real frame, so the reader has to find
        // the true head after a false one. The length is given because the bytes start with a
        // zero, which would end a C string.
        writeFd(m_ledMaster, QByteArray("\x00\x11\x55\x7b", 4));
    }
    if (m_ledTruncate) {
        m_ledTruncate = false;
        // Nine bytes of a frame that announces 27 and would be 31 long with its CRC. The proper
        // reply follows at once, so the host meets it while still waiting for the rest.
        writeFd(m_ledMaster, frame(kLed, 0xCD02, QByteArray(1, '\0') + QByteArray(20, 'x')).left(9));
    }
    if (m_ledGarble) {
        m_ledGarble = false;
        f[f.size() - 2] = char(f.at(f.size() - 2) ^ 0x33);
    }
    writeFd(m_ledMaster, f);
}

// Answers one host request. The set faults are tried in a fixed order before the command is looked
// at: a silent board does not use up the "ignore" count, and an ignored frame leaves "relogin" and
// "nak" waiting for a later one.
void BoardSim::handleMainFrame(const HostFrame& f)
{
    if (!boardAwake() || !f.crcOk || f.data.isEmpty() || quint8(f.data.at(0)) != 0xFF)
        return; // off, damaged, or the host's answer to a report
    if (m_silent)
        return;
    if (m_ignore > 0) {
        --m_ignore;
        return;
    }
    if (m_deafLogin && f.cmd == 0xCD01)
        return;
    if (m_relogin && f.cmd != 0xCD01) {
        m_relogin = false;
        sendMain(0xCD01, 0xFF, QByteArray(1, char(1)));
        return;
    }
    if (m_nak) {
        m_nak = false;
        sendMain(f.cmd, 0x05, QByteArray());
        return;
    }
    const QByteArray args = f.data.mid(1);
    switch (f.cmd) {
    case 0xCD01:
        sendMain(f.cmd, 0x00, QByteArray(1, '\0'));
        break;
    case 0xCD02: {
        QByteArray p;
        // Four texts, each preceded by its length in one byte. The third is the version that a
        // finished update may have changed.
        for (const QByteArray& t : {QByteArray("SN-SIM-0001"), QByteArray("HW1.0"), m_firmwareVersion, QByteArray("SIM")}) {
            p.append(char(t.size()));
            p.append(t);
        }
        sendMain(f.cmd, 0x00, p);
        break;
    }
    case 0xCD0B:
        sendMain(f.cmd, 0x00, QByteArray(1, char(m_card ? 1 : 0)));
        break;
    case 0xCD03: {
        sendMain(f.cmd, 0x00, QByteArray());
        m_checkMode = args.isEmpty() ? 0 : quint8(args.at(0));
        m_checkSent = 0;
        // The check time divided by the frame period gives the number of frames: 2000 ms at 20 ms
        // make 100. Both are unpaced, so a faster pace shortens the check but not its frame count.
        m_checkTotal = qMax(1, (m_checkMode == 0 ? m_bootCheckMs : m_cardCheckMs) / m_sampleMs);
        const int limit = m_faults.indexOf(QStringLiteral("frames"));
        if (limit >= 0)
            m_checkTotal = qMin(m_checkTotal, qMax(0, m_faults.value(limit + 1).toInt()));
        // A "fault frames 0" leaves the request acknowledged without a single frame following.
        if (m_checkTotal > 0)
            m_sampleTimer->start(pacedMs(m_sampleMs));
        break;
    }
    case 0xCD0C: { // card check: frames until sampling stops (at most 30 s)
        sendMain(f.cmd, 0x00, QByteArray());
        m_checkTotal = 0;
        m_run.reset();
        m_cardCheck = true;
        m_cardCheckSent = 0;
        // Numbers the runs, so the 30 s timer of an earlier card check finds another number and
        // does not stop the one running now.
        const int run = ++m_cardCheckRun;
        m_sampleTimer->start(pacedMs(m_sampleMs));
        QTimer::singleShot(pacedMs(30000), this, [this, run] {
            if (m_cardCheck && m_cardCheckRun == run)
                stopSampling();
        });
        break;
    }
    case 0xCD0D: {
        sendMain(f.cmd, 0x00, QByteArray());
        const int mode = args.isEmpty() ? 0 : quint8(args.at(0));
        if (mode == 1) {
            // The target is in hundredths of a degree: 0E A6 is 37.50, which is also used when the
            // request carries none.
            m_heatTarget = args.size() >= 3 ? (quint8(args.at(1)) << 8) | quint8(args.at(2)) : 3750;
            m_heaterTimer->start(m_heatMs);
        } else {
            m_heaterTimer->stop();
        }
        break;
    }
    case 0xCD11:
        sendMain(f.cmd, 0x00, QByteArray());
        m_checkTotal = 0;
        m_cardCheck = false;
        m_sampleStatus = 5;
        m_sampleIndex = 10001;
        m_run.reset();
        // Three kinds of test follow from here. A pump test of the plant comes first, then a
        // synthetic clotting run if "clots" was given; otherwise sampleTick() sends plain frames
        // with the status and index set above.
        m_plantPump = m_plant->pumpTestStarts();
        if (m_plantPump) {
            m_plantPumpIndex = 1;
            restartPumpClock();
        } else if (!m_clots.isEmpty()) {
            tqtest::SyntheticRun run;
            for (int i = 0; i < 4; ++i)
                run.channels[i].clotSeconds = m_clots.value(i, -1.0);
            // Used up by this run; the next test is a plain one unless "clots" is given again.
            m_clots.clear();
            m_run.reset(new tqtest::SyntheticFrames(run));
            m_runStages.clear();
            for (const SampleRawData& frame : m_run->stageFrames())
                m_runStages << tqtest::SyntheticFrames::boardPayload(frame);
            // The generator's first measuring frame is index 10000; a board
            // counts from 10001.
            m_runNext = 1;
        }
        m_sampleTimer->start(pacedMs(m_sampleMs));
        break;
    case 0xCD14: {
        sendMain(f.cmd, 0x00, QByteArray());
        // The stop of one channel leaves the others measuring.
        const int channel = args.isEmpty() ? 255 : quint8(args.at(0));
        if (channel < 1 || channel > 4)
            stopSampling();
        break;
    }
    case 0xCD17:
        sendMain(f.cmd, 0x00, QByteArray());
        stopSampling();
        break;
    case 0xCD20: {
        // Built as a function because it may run now or 100 ms later. A read whose fate is not
        // normal is answered with a block length of 0 and no block; a held one is also remembered,
        // so releaseHeld() can send its block late.
        const auto answer = [this] {
            QByteArray p;
            const ProductionPlant::Fate fate = m_plant->readFate();
            if (fate != ProductionPlant::Fate::Normal) {
                if (fate == ProductionPlant::Fate::Held)
                    m_plant->holdBlock();
                put16(p, 0);
                sendMain(0xCD20, 0x00, p);
                return;
            }
            put16(p, 140);
            sendMain(0xCD20, 0x00, p + m_plant->ramBlock());
        };
        if (m_plant->takeReleaseOnRead()) {
            // The late blocks first, this read's own answer a moment after.
            releaseHeld();
            QTimer::singleShot(100, this, answer);
            break;
        }
        answer();
        break;
    }
    case 0xCD50: {
        QByteArray p;
        put16(p, 72);
        sendMain(f.cmd, 0x00, p + thresholdBlock());
        break;
    }
    case 0xCD60:
        sendMain(f.cmd, 0x00, m_plant->sampleReply(m_sampleIndex++));
        break;
    case 0xCD21: { // set-parameters: save flag, count, then id + signed 32-bit big-endian value
        const ProductionPlant::Fate fate =
            !args.isEmpty() && args.at(0) != 0 ? m_plant->savedWriteFate() : m_plant->unsavedWriteFate();
        // A lost write gets no reply and changes nothing. With ReplyLost the parameters are still
        // set, so the host cannot tell the two apart without reading the block back.
        if (fate == ProductionPlant::Fate::Lost)
            break;
        if (fate != ProductionPlant::Fate::ReplyLost)
            sendMain(f.cmd, 0x00, QByteArray());
        if (args.size() < 2)
            break;
        const bool save = args.at(0) != 0;
        const int count = quint8(args.at(1));
        QList<QPair<int, qint32> > pairs;
        // Each pair takes five bytes after the two leading ones, so two pairs need 12. With 11
        // bytes only the first is taken, whatever count was announced.
        for (int i = 0; i < count && 2 + 5 * i + 5 <= args.size(); ++i) {
            const int at = 2 + 5 * i;
            const quint32 v = (quint32(quint8(args.at(at + 1))) << 24) | (quint32(quint8(args.at(at + 2))) << 16)
                | (quint32(quint8(args.at(at + 3))) << 8) | quint32(quint8(args.at(at + 4)));
            pairs.append(qMakePair(int(quint8(args.at(at))), qint32(v)));
        }
        if (fate == ProductionPlant::Fate::Refused) {
            m_plant->recordRefused(save, pairs);
        } else if (fate == ProductionPlant::Fate::Altered) {
            m_plant->setParams(save, pairs, 1);
        } else {
            m_plant->setParams(save, pairs);
        }
        break;
    }
    case 0xCD30:
        sendMain(f.cmd, 0x00, QByteArray());
        {
            QMutexLocker l(&m_mutex);
            m_chunks = 0;
            m_image.clear();
        }
        // The report that the board is ready for chunks comes a little after the reply. In the
        // "silent" mode it stays away and the host waits in vain.
        if (m_updateMode != QLatin1String("silent"))
            QTimer::singleShot(50, this, [this] { sendMain(0xCD31, 0xFF, QByteArray(1, '\0')); });
        break;
    case 0xCD32: {
        if (args.size() < 4)
            break;
        const int count = (quint8(args.at(0)) << 8) | quint8(args.at(1));
        const int index = (quint8(args.at(2)) << 8) | quint8(args.at(3));
        {
            QMutexLocker l(&m_mutex);
            // Only the chunk that is next in order is added. One sent again is answered like the
            // first time but not stored twice, so the image keeps its true content.
            if (index == m_chunks) {
                m_image.append(args.mid(4));
                ++m_chunks;
            }
        }
        QByteArray p;
        // In the "badindex" mode chunk 5 is stored, but its reply names chunk 4.
        put16(p, (m_updateMode == QLatin1String("badindex") && index == 5) ? 4 : index);
        sendMain(f.cmd, 0x00, p);
        if (index == count - 1) {
            takeStandInVersion(count);
            QTimer::singleShot(20, this, [this] { sendMain(0xCD33, 0xFF, QByteArray(1, '\0')); });
        }
        break;
    }
    case 0xCD70:
        sendMain(f.cmd, 0x00, QByteArray());
        m_simMode = !args.isEmpty() && quint8(args.at(0)) == 1;
        m_simIndex = 10001;
        break;
    case 0xCD71: // taken without a reply; in the mode it comes back as a measurement
        // The host sends 10 bytes of pressures and 22 of LED readings; they replace the same
        // fields, at offsets 3 and 23, of an otherwise plain frame.
        if (m_simMode && args.size() >= 32) {
            QByteArray p = samplePayload(5, m_simIndex++);
            p.replace(3, 10, args.mid(0, 10));
            p.replace(23, 22, args.mid(10, 22));
            sendMain(0xCD16, 0xFF, p);
        }
        break;
    default:
        sendMain(f.cmd, 0x00, QByteArray());
        break;
    }
    // The names by which the plant can be told to restart the board after a request. This comes
    // after the switch, so the reply has already gone out before the board restarts and asks for a
    // login.
    const QString kind = f.cmd == 0xCD20 ? QStringLiteral("read")
        : f.cmd == 0xCD21 ? (!args.isEmpty() && args.at(0) != 0 ? QStringLiteral("save") : QStringLiteral("write"))
        : f.cmd == 0xCD60 ? QStringLiteral("sample")
        : f.cmd == 0xCD11 ? QStringLiteral("test")
                          : QString();
    if (!kind.isEmpty() && m_plant->restartAfter(kind)) {
        // A restarted board has stopped what it ran.
        stopSampling();
        m_plant->command({QStringLiteral("powercycle")});
        sendMain(0xCD01, 0xFF, QByteArray(1, char(1)));
    }
}

void BoardSim::releaseHeld()
{
    // Late answers to the reads held back: the block each would have had.
    for (const QByteArray& block : m_plant->takeHeld()) {
        QByteArray p;
        put16(p, 140);
        sendMain(0xCD20, 0x00, p + block);
    }
}

// Ends a check, a pump test or a run. Loaded stream lines still play to their end, which is why
// the timer goes on while some are left.
void BoardSim::stopSampling()
{
    if (m_plantPump)
        m_plant->testStopped();
    m_plantPump = false;
    m_checkTotal = 0;
    m_cardCheck = false;
    m_run.reset();
    if (m_streamPayloads.isEmpty())
        m_sampleTimer->stop();
}

// Sends what is due, and the order of the tests is the priority: self-check, stream, card check,
// pump test, clotting run, plain sampling. A board that is not awake skips the tick without losing
// its place.
void BoardSim::sampleTick()
{
    if (!boardAwake())
        return;
    if (m_checkTotal > 0) {
        sendMain(0xCD16, 0xFF, selfCheckPayload(m_checkMode, m_checkSent, m_checkTotal, m_faults));
        if (++m_checkSent >= m_checkTotal) {
            m_checkTotal = 0;
            m_sampleTimer->stop();
        }
        return;
    }
    if (!m_streamPayloads.isEmpty()) {
        sendMain(0xCD16, 0xFF, m_streamPayloads.takeFirst());
        // After the last stream line the timer runs on only for a card check or a clotting run
        // that the stream had covered.
        if (m_streamPayloads.isEmpty() && !m_cardCheck && !m_run)
            m_sampleTimer->stop();
        return;
    }
    if (m_cardCheck) {
        sendMain(0xCD16, 0xFF, cardCheckPayload(m_cardCheckSent++, m_ccFaults));
        return;
    }
    if (m_plantPump) {
        // A real board's frames come at its own rate however busy the host
        // is; a timer tick that came late sends the frames it missed.
        const qint64 due = m_plantPumpBase - 1 + m_plantPumpClock.elapsed() / pacedMs(m_sampleMs);
        // With a period of 20 ms and base 1, a tick that comes at 100 ms finds 5 frames due and
        // sends those still missing up to number 5. At least one and at most 50 go out per tick;
        // what is left follows with the next.
        int n = 0;
        do {
            const QByteArray payload = m_plant->pumpFrame(m_plantPumpIndex++);
            if (!payload.isEmpty())
                sendMain(0xCD16, 0xFF, payload);
        } while (m_plantPumpIndex <= due && ++n < 50);
        return;
    }
    if (m_run) {
        if (!m_runStages.isEmpty())
            sendMain(0xCD16, 0xFF, m_runStages.takeFirst());
        else
            sendMain(0xCD16, 0xFF, tqtest::SyntheticFrames::boardPayload(m_run->measuringFrame(m_runNext++)));
        return;
    }
    // A blood-typing card in the slot reads like a sound card all through its
    // run; an empty slot or a coagulation card without a run reads as no card.
    if (m_bloodCard)
        sendMain(0xCD16, 0xFF,
                 tqtest::SyntheticFrames::boardPayload(tqtest::SyntheticFrames::plainFrame(m_sampleStatus, m_sampleIndex)));
    else
        sendMain(0xCD16, 0xFF, samplePayload(m_sampleStatus, m_sampleIndex));
    // The index has 16 bits in the frame, so 65535 is followed by 0.
    m_sampleIndex = (m_sampleIndex + 1) & 0xFFFF;
}

// One heating step, capped at the target. From 36.9 with a step of 0.5 towards 37.5 the reports
// are 37.4 with status 1 and then 37.5 with status 2. With "heat silent" the temperature still
// climbs, but nothing is reported.
void BoardSim::heaterTick()
{
    const double target = m_heatTarget / 100.0;
    m_heatTemp = qMin(target, m_heatTemp + m_heatStep);
    // The plant's heater holds what it reached until the next run starts.
    m_plant->setHeaterTemperature(m_heatTemp);
    const int v = int(m_heatTemp * 100.0 + 0.5);
    QByteArray p;
    p.append(char(m_heatTemp >= target ? 2 : 1));
    put16(p, v);
    if (!m_heatSilent)
        sendMain(0xCD0E, 0xFF, p);
    if (m_heatTemp >= target) {
        // Heating ends at the target. The temperature goes back to its start value, so the next
        // heating request shows a full climb again.
        m_heaterTimer->stop();
        m_heatTemp = m_heatFrom;
    }
}

// LED requests with a damaged CRC, without data or without the leading 0xFF get no answer, though
// readLed() has already recorded them.
void BoardSim::handleLedFrame(const HostFrame& f)
{
    if (!f.crcOk || f.data.isEmpty() || quint8(f.data.at(0)) != 0xFF || m_ledSilent)
        return;
    switch (f.cmd) {
    case 0xCD02: {
        QByteArray p;
        for (const char* t : {"LED-SN-01", "LHW1", "LED-V1.0", "X"}) {
            p.append(char(qstrlen(t)));
            p.append(t);
        }
        sendLed(f.cmd, 0x00, p);
        break;
    }
    case 0xCD03: {
        QMutexLocker l(&m_mutex);
        // A colour request without a colour byte is noted as -1, so the list still has one entry
        // per request. The lock's block closes before the reply, which may have to wait for the
        // host.
        m_colours.append(f.data.size() > 1 ? quint8(f.data.at(1)) : -1);
    }
        sendLed(f.cmd, 0x00, QByteArray());
        break;
    default:
        sendLed(f.cmd, 0x00, QByteArray());
        break;
    }
}

// ---------------------------------------------------------------- runner

BoardSimRunner::BoardSimRunner() = default;

BoardSimRunner::~BoardSimRunner()
{
    stop();
}

// The simulator is created without a parent, as an object with one cannot be moved to another
// thread. Its start runs in the new thread and this waits for the result, so ok outlives its use.
// After false the thread still runs until stop().
bool BoardSimRunner::start(const QString& sysroot)
{
    m_thread = new QThread();
    m_sim = new BoardSim();
    m_sim->moveToThread(m_thread);
    m_thread->start();
    bool ok = false;
    QMetaObject::invokeMethod(
        m_sim, [this, sysroot, &ok] { ok = m_sim->start(sysroot); }, Qt::BlockingQueuedConnection);
    return ok;
}

void BoardSimRunner::stop()
{
    if (!m_thread)
        return;
    // Deleted in its own thread, because its timers and notifiers must be ended where they live,
    // and before quit(), while the event loop can still run the call. Calling stop() from that
    // thread would deadlock.
    QMetaObject::invokeMethod(
        m_sim, [this] { delete m_sim; }, Qt::BlockingQueuedConnection);
    m_sim = nullptr;
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}
