/*
 * Holds the simulated board's parameters as two byte blocks, one in use and one saved, and decides
 * what happens to each parameter frame. The fate methods count frames against the armed drops,
 * setParams() changes the blocks, and the pressure and pump areas read the values back through
 * param() when a frame is built. Control lines arm the counters or go on to an area. m_mutex
 * guards the store, counters and records; it must be free when an area is called, because param()
 * locks it again.
 */
#include "productionplant.h"

#include "boardsim.h"
#include "plant_led.h"
#include "plant_ntc.h"
#include "plant_pressure.h"
#include "plant_pump.h"

#include "ElecBox/samplerawdata.h"
#include "SyntheticFrames.h"

#include <QMutexLocker>

namespace {

// Offset and width of a parameter id in the 140-byte block; width 0 for an
// id the board does not have.
struct Field
{
    // An id's place in the block; isSigned matters only when a value narrower than four bytes is
    // read back.
    int offset = 0;
    int width = 0;
    bool isSigned = false;
};

// The ranges follow each other without gaps from byte 0 to byte 105. Id 33, for example, is two
// signed bytes at 50 + 2 x 1 = 52.
Field fieldOf(int id)
{
    if (id >= 1 && id <= 16)
        return {id - 1, 1, false};
    if (id >= 17 && id <= 20)
        return {16 + 4 * (id - 17), 4, true};
    if (id >= 21 && id <= 24)
        return {32 + 2 * (id - 21), 2, false};
    if (id == 25)
        return {40, 4, true};
    if (id >= 26 && id <= 31)
        return {44 + (id - 26), 1, false};
    if (id >= 32 && id <= 36)
        return {50 + 2 * (id - 32), 2, true};
    if (id >= 37 && id <= 46)
        return {60 + (id - 37), 1, false};
    if (id >= 47 && id <= 57)
        return {70 + 2 * (id - 47), 2, false};
    if (id >= 58 && id <= 65)
        return {92 + (id - 58), 1, false};
    if (id >= 66 && id <= 71)
        return {100 + (id - 66), 1, false};
    return {};
}

} // namespace

ProductionPlant::ProductionPlant(BoardSim* board)
    : m_board(board), m_ram(BoardSim::paramBlock()), m_saved(m_ram), m_pressure(new PlantPressure),
      m_led(new PlantLed), m_pump(new PlantPump), m_ntc(new PlantNtc)
{
}

ProductionPlant::~ProductionPlant()
{
    stop();
}

bool ProductionPlant::start(const QString& sysroot, QString* error)
{
    return m_ntc->start(sysroot, this, error);
}

void ProductionPlant::stop()
{
    m_ntc->stop();
}

// Returns false and leaves the block alone for an unknown id or a block too short for the field.
// The value is not range-checked: 300 in a one-byte field is kept as 44.
bool ProductionPlant::writeField(QByteArray& block, int id, qint32 value)
{
    const Field f = fieldOf(id);
    if (f.width == 0 || block.size() < f.offset + f.width)
        return false;
    // Stored as the board would: the low bytes of the value, least significant first.
    for (int i = 0; i < f.width; ++i)
        block[f.offset + i] = char((quint32(value) >> (8 * i)) & 0xFF);
    return true;
}

// Gives 0 for an unknown id or a short block, which a caller cannot tell from a stored 0.
qint32 ProductionPlant::readField(const QByteArray& block, int id)
{
    const Field f = fieldOf(id);
    if (f.width == 0 || block.size() < f.offset + f.width)
        return 0;
    quint32 v = 0;
    for (int i = 0; i < f.width; ++i)
        v |= quint32(quint8(block.at(f.offset + i))) << (8 * i);
    // Fills the upper bits of a negative value: bytes FB FF read as 0xFFFB, bit 15 is set, and the
    // result is -5. The width test comes first because shifting a 32-bit value by 32 is undefined.
    if (f.isSigned && f.width < 4 && (v & (1u << (8 * f.width - 1))))
        v |= ~((1u << (8 * f.width)) - 1);
    return qint32(v);
}

// Without the save flag only the block in use changes, so a power cycle undoes the write. An
// unknown id changes nothing but still appears in the record.
void ProductionPlant::setParams(bool save, const QList<QPair<int, qint32> >& pairs, qint32 offset)
{
    QMutexLocker lock(&m_mutex);
    for (const auto& p : pairs) {
        writeField(m_ram, p.first, p.second + offset);
        if (save)
            writeField(m_saved, p.first, p.second + offset);
    }
    // The pairs go in without the offset: with an offset of 1, a written 20 is kept as 21 and
    // recorded as 20.
    m_writes.append(qMakePair(save, pairs));
}

qint32 ProductionPlant::param(int id) const
{
    QMutexLocker lock(&m_mutex);
    return readField(m_ram, id);
}

qint32 ProductionPlant::savedParam(int id) const
{
    QMutexLocker lock(&m_mutex);
    return readField(m_saved, id);
}

QByteArray ProductionPlant::ramBlock() const
{
    QMutexLocker lock(&m_mutex);
    return m_ram;
}

void ProductionPlant::setRamBlockField(int offset, const QByteArray& bytes)
{
    QMutexLocker lock(&m_mutex);
    // Bytes that would not fit are ignored as a whole, so the blocks keep their size and the field
    // offsets stay valid.
    if (offset >= 0 && offset + bytes.size() <= m_ram.size()) {
        m_ram.replace(offset, bytes.size(), bytes);
        m_saved.replace(offset, bytes.size(), bytes);
    }
}

QList<QPair<bool, QList<QPair<int, qint32> > > > ProductionPlant::paramWrites() const
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

void ProductionPlant::recordRefused(bool save, const QList<QPair<int, qint32> >& pairs)
{
    QMutexLocker lock(&m_mutex);
    m_writes.append(qMakePair(save, pairs));
}

// With after 1 and count 2, four calls give false, true, true, false. A fresh Drop always gives
// false.
bool ProductionPlant::Drop::take()
{
    if (after > 0) {
        --after;
        return false;
    }
    if (count > 0) {
        --count;
        return true;
    }
    return false;
}

ProductionPlant::Fate ProductionPlant::savedWriteFate()
{
    QMutexLocker lock(&m_mutex);
    // Every drop counts the frame, whichever takes it.
    const bool lost = m_dropSave.take();
    const bool replyLost = m_dropSaveReply.take();
    const bool altered = m_alterSave.take();
    // When several lines hit the same frame, the first in this order wins: a lost frame is never
    // refused or altered, yet it has used up one of their counts.
    if (lost)
        return Fate::Lost;
    if (replyLost)
        return Fate::ReplyLost;
    if (m_refuseSave)
        return Fate::Refused;
    return altered ? Fate::Altered : Fate::Normal;
}

ProductionPlant::Fate ProductionPlant::unsavedWriteFate()
{
    QMutexLocker lock(&m_mutex);
    // Both counters are taken before choosing, so a lost frame also counts for the refusals.
    const bool lost = m_dropWrite.take();
    const bool refused = m_refuseWrite.take();
    return lost ? Fate::Lost : refused ? Fate::Refused : Fate::Normal;
}

void ProductionPlant::releaseOnRead()
{
    QMutexLocker lock(&m_mutex);
    m_releaseOnRead = true;
}

bool ProductionPlant::takeReleaseOnRead()
{
    QMutexLocker lock(&m_mutex);
    const bool release = m_releaseOnRead;
    // Cleared under the same lock as the read, so one request yields true only once.
    m_releaseOnRead = false;
    return release;
}

// Frames of another kind do not count. Armed with 2, the first matching frame leaves 1 and gives
// false, the second reaches 0 and gives true, and later ones stop at the test for 0.
bool ProductionPlant::restartAfter(const QString& kind)
{
    QMutexLocker lock(&m_mutex);
    if (m_restartLeft <= 0 || kind != m_restartKind)
        return false;
    return --m_restartLeft == 0;
}

ProductionPlant::Fate ProductionPlant::readFate()
{
    QMutexLocker lock(&m_mutex);
    // Both count this read; if both hit, the drop wins and no block is held.
    const bool dropped = m_dropBlock.take();
    const bool held = m_holdBlock.take();
    if (dropped)
        return Fate::NoBlock;
    return held ? Fate::Held : Fate::Normal;
}

void ProductionPlant::holdBlock()
{
    QMutexLocker lock(&m_mutex);
    // The list keeps its own value of the block, so later writes to m_ram do not change what is
    // sent late.
    m_held.append(m_ram);
}

QList<QByteArray> ProductionPlant::takeHeld()
{
    QMutexLocker lock(&m_mutex);
    QList<QByteArray> out;
    // The swap empties the list under the lock, so no block is handed out twice.
    out.swap(m_held);
    return out;
}

void ProductionPlant::clearRecords()
{
    QMutexLocker lock(&m_mutex);
    m_writes.clear();
}

bool ProductionPlant::command(const QStringList& words)
{
    const QString area = words.value(0);
    const QStringList rest = words.mid(1);
    if (area == QLatin1String("reset")) {
        {
            QMutexLocker lock(&m_mutex);
            m_ram = m_saved = BoardSim::paramBlock();
            m_writes.clear();
            // Assigning a fresh Drop clears what was still to let through as well as what was
            // still to drop.
            m_dropSave = m_dropSaveReply = m_dropBlock = m_holdBlock = m_alterSave = m_dropWrite = m_refuseWrite = Drop();
            m_releaseOnRead = false;
            m_refuseSave = false;
            m_held.clear();
            m_restartLeft = 0;
        }
        // The areas are reset after the lock is released. PlantPressure::fill() takes its own lock
        // and then this one, so taking them here in the opposite order could deadlock.
        m_pressure->reset();
        m_led->reset();
        m_pump->reset();
        m_ntc->reset();
        return true;
    }
    if (area == QLatin1String("restart")) {
        bool ok = false;
        // A missing word comes back as an empty string, which fails to parse, so ok also covers a
        // line that is too short.
        const int n = rest.value(2).toInt(&ok);
        static const QStringList kinds{QStringLiteral("read"), QStringLiteral("write"), QStringLiteral("save"),
                                       QStringLiteral("sample"), QStringLiteral("test")};
        if (rest.size() != 3 || rest.at(0) != QLatin1String("after") || !kinds.contains(rest.at(1)) || !ok || n < 1)
            return false;
        QMutexLocker lock(&m_mutex);
        m_restartKind = rest.at(1);
        // Replaces an earlier restart line; only one kind is counted at a time.
        m_restartLeft = n;
        return true;
    }
    if (area == QLatin1String("powercycle")) {
        // A board that restarts uses what it keeps and sends nothing it held.
        QMutexLocker lock(&m_mutex);
        // Values written without the save flag are gone after this. Armed drops and the restart
        // counter stay as they are.
        m_ram = m_saved;
        m_held.clear();
        m_releaseOnRead = false;
        return true;
    }
    if (area == QLatin1String("drop") || area == QLatin1String("hold") || area == QLatin1String("alter")) {
        const QString kind = rest.value(0);
        QMutexLocker lock(&m_mutex);
        if (area == QLatin1String("drop") && kind == QLatin1String("none") && rest.size() == 1) {
            // Ends everything that alters the handling of parameter frames, but leaves the stored
            // values, the record and an armed restart alone.
            m_dropSave = m_dropSaveReply = m_dropBlock = m_holdBlock = m_alterSave = m_dropWrite = m_refuseWrite = Drop();
            m_releaseOnRead = false;
            m_refuseSave = false;
            m_held.clear();
            return true;
        }
        // Stays null for a kind the area does not have, and the check below then rejects the line
        // before any counter changes.
        Drop* drop = nullptr;
        if (area == QLatin1String("hold"))
            drop = kind == QLatin1String("block") ? &m_holdBlock : nullptr;
        else if (area == QLatin1String("alter"))
            drop = kind == QLatin1String("save") ? &m_alterSave : nullptr;
        else if (kind == QLatin1String("write"))
            drop = &m_dropWrite;
        else
            drop = kind == QLatin1String("save")        ? &m_dropSave
                   : kind == QLatin1String("savereply") ? &m_dropSaveReply
                   : kind == QLatin1String("block")     ? &m_dropBlock
                                                        : nullptr;
        bool okCount = false;
        bool okAfter = true;
        const int count = rest.value(1).toInt(&okCount);
        const int after = rest.size() > 2 ? rest.at(2).toInt(&okAfter) : 0;
        if (!drop || rest.size() > 3 || !okCount || !okAfter || count < 0 || after < 0)
            return false;
        // The new numbers replace what was left of an earlier line and are not added to it; a
        // count of 0 ends that drop.
        drop->count = count;
        drop->after = after;
        return true;
    }
    // Tested before the plain "refuse" below, because this form takes counts while the other takes
    // only "save on" or "save off".
    if (area == QLatin1String("refuse") && rest.value(0) == QLatin1String("write")) {
        bool okCount = false;
        bool okAfter = true;
        const int count = rest.value(1).toInt(&okCount);
        const int after = rest.size() > 2 ? rest.at(2).toInt(&okAfter) : 0;
        if (rest.size() > 3 || !okCount || !okAfter || count < 0 || after < 0)
            return false;
        QMutexLocker lock(&m_mutex);
        m_refuseWrite.count = count;
        m_refuseWrite.after = after;
        return true;
    }
    if (area == QLatin1String("refuse")) {
        if (rest.size() != 2 || rest.at(0) != QLatin1String("save")
            || (rest.at(1) != QLatin1String("on") && rest.at(1) != QLatin1String("off")))
            return false;
        QMutexLocker lock(&m_mutex);
        m_refuseSave = rest.at(1) == QLatin1String("on");
        return true;
    }
    if (area == QLatin1String("pressure"))
        return m_pressure->command(rest);
    if (area == QLatin1String("led"))
        return m_led->command(rest);
    if (area == QLatin1String("pump"))
        return m_pump->command(rest);
    // Gets all the words, unlike the other areas, because one object serves both names and needs
    // the first word to tell them apart.
    if (area == QLatin1String("ntc") || area == QLatin1String("fixture"))
        return m_ntc->command(words);
    return false;
}

QByteArray ProductionPlant::sampleReply(int index)
{
    // A resting board: pumps off, pressures at their zero, the heater where
    // its model stands.
    SampleRawData f = tqtest::SyntheticFrames::plainFrame(0, index);
    // Set before the areas fill the frame, so whatever they write afterwards stands. No lock is
    // held here, since they call back into this object.
    f.heatTemp = heaterTemperature();
    m_pressure->fill(f, *this);
    m_led->fill(f, *this);
    m_ntc->fill(f, *this);
    // A card the LED area pulls goes after this reply, before the next request.
    if (m_led->takePull())
        m_board->command(QStringLiteral("pull"));
    return tqtest::SyntheticFrames::boardPayload(f);
}

bool ProductionPlant::pumpTestStarts()
{
    return m_pump->testStarts(*this);
}

QByteArray ProductionPlant::pumpFrame(int index)
{
    return m_pump->frame(index, *this);
}

void ProductionPlant::testStopped()
{
    m_pump->testStopped();
}

void ProductionPlant::setHeaterTemperature(double degC)
{
    // Locked on both the write and the read, so another thread never sees a half-written
    // temperature.
    QMutexLocker lock(&m_mutex);
    m_heaterTemp = degC;
}

double ProductionPlant::heaterTemperature() const
{
    QMutexLocker lock(&m_mutex);
    return m_heaterTemp;
}
