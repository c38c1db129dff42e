/*
 * Reads Data Matrix text from an image, parses a card code into project and production date, finds
 * saved tests below a folder and formats their results as text and CSV lines. The functions keep
 * no state between calls except the decode time limit, an atomic shared by all threads. Failures
 * come back as empty strings, false or skipped folders, with the reason at most logged. The folder
 * scan passes each path through the same path check that outside callers can use before anything
 * is added to the task list.
 */
#include "Analyse/BloodType/bloodtypesimulationsupport.h"

#include "Analyse/BloodType/bloodlog.h"
#include "Util/file/csvcell.h"
#include "log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <QObject>

#include <dmtx.h>

#include <atomic>
#include <memory>

// BloodResultNone and numbers outside the enum give a null string, so "no verdict" stays distinct
// from the text for an invalid test.
QString BloodTypeSimulationSupport::ResultText(EBloodTypeResult result)
{
    switch (int(result)) {
    case BloodResultDeaPositive:
        return QObject::tr("DEA1.1+型");
    case BloodResultDeaNegative:
        return QObject::tr("DEA1.1-型");
    case BloodResultA:
        return QObject::tr("A型");
    case BloodResultB:
        return QObject::tr("B型");
    case BloodResultAB:
        return QObject::tr("AB型");
    case BloodResultInvalid:
        return QObject::tr("无效");
    default:
        return QString();
    }
}

namespace {

// QChar::isDigit also accepts digits of other scripts, for which the subtraction in twoDigits
// would give a wrong number.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Checks nothing itself: the caller must have made sure that `at` and `at + 1` exist and are ASCII
// digits. "07" gives 0 * 10 + 7 = 7.
int twoDigits(const QString& s, int at)
{
    return (s.at(at).unicode() - '0') * 10 + (s.at(at + 1).unicode() - '0');
}

} // namespace

// Both outputs are reset first and set only after the last check, so on false they hold
// BloodProjectNone and a null date. Example: "2021CE1503" has species '2', a cat card, year C =
// 2022 + 2 = 2024, month E = 5, day 15 and the closing number 03.
bool BloodTypeSimulationSupport::ParseProject(const QString& code, EBloodTypeProject& project, QDate& productionDate)
{
    project = BloodProjectNone;
    productionDate = QDate();

    // Only the text before the first underscore and the first line break counts; without either
    // the whole code is the field.
    QString field = code.section(QLatin1Char('_'), 0, 0);
    field = field.section(QLatin1Char('\n'), 0, 0);

    // The length test comes first because the checks below index up to position 9. Longer fields
    // pass and their extra characters are ignored.
    if (field.size() < 10 || !field.startsWith(QLatin1String("20")))
        return false;
    const QChar species = field.at(2);
    if ((species != QLatin1Char('1') && species != QLatin1Char('2')) || field.at(3) != QLatin1Char('1'))
        return false;
    const QChar year = field.at(4);
    const QChar month = field.at(5);
    if (year < QLatin1Char('A') || year > QLatin1Char('Z') || month < QLatin1Char('A') || month > QLatin1Char('L'))
        return false;
    for (int i = 6; i < 10; ++i)
        if (!isAsciiDigit(field.at(i)))
            return false;

    // Letters A to Z cover the years 2022 to 2047. The day is checked only here, by QDate, which
    // turns down day 00 or a 30th of February.
    const QDate date(2022 + (year.unicode() - 'A'), month.unicode() - 'A' + 1, twoDigits(field, 6));
    if (!date.isValid())
        return false;
    // The last two digits must be 01 to 99; the number is checked but not handed back.
    if (twoDigits(field, 8) <= 0)
        return false;

    project = species == QLatin1Char('1') ? BloodProjectDog : BloodProjectCat;
    productionDate = date;
    return true;
}

namespace {

// Every message of the decoder goes to standard output and the "main" log;
// the "main" logger prints it to standard output itself.
#define DMTX_LOG(message) LOG_INFO("main", (message))

// The libdmtx destroy functions take the address of a pointer; the by-value parameter supplies
// one.
struct DmtxDeleter
{
    void operator()(DmtxImage* p) const { dmtxImageDestroy(&p); }
    void operator()(DmtxDecode* p) const { dmtxDecodeDestroy(&p); }
    void operator()(DmtxRegion* p) const { dmtxRegionDestroy(&p); }
    void operator()(DmtxMessage* p) const { dmtxMessageDestroy(&p); }
};

template <typename T>
using DmtxPtr = std::unique_ptr<T, DmtxDeleter>;

} // namespace

namespace {
// Read on the camera thread.
std::atomic<int> g_decodeLimitMs {1000};
} // namespace

// Takes effect with the next decode; one already running keeps the deadline it computed at its
// start.
void BloodTypeSimulationSupport::SetDecodeLimitMs(int ms)
{
    g_decodeLimitMs = ms;
}

int BloodTypeSimulationSupport::DecodeLimitMs()
{
    return g_decodeLimitMs.load();
}

// Decodes the first region found and tries no other. A null image, a timeout, no symbol and an
// unreadable symbol all give an empty string; only the log tells some of them apart.
QString BloodTypeSimulationSupport::DecodeDataMatrix(const QImage& image)
{
    DMTX_LOG(QStringLiteral("dataMatrixDecode"));
    const QImage shallow = image;
    if (shallow.isNull()) {
        DMTX_LOG(QStringLiteral("img.isNull"));
        return QString();
    }

    // libdmtx reads the buffer while we work; a copy keeps the caller's
    // image untouched.
    QImage copy = shallow.copy();
    if (copy.format() == QImage::Format_Mono) {
        copy = copy.convertToFormat(QImage::Format_ARGB32);
        DMTX_LOG(QStringLiteral("convertToFormat： ") + QString::number(int(copy.format())));
    }

    int pack = DmtxPack32bppXRGB;
    int bytesPerPixel = 4;
    // A conversion in the default branch keeps the 32-bit packing and 4 bytes per pixel set above,
    // so these must stay the initial values.
    switch (copy.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        pack = DmtxPack8bppK;
        bytesPerPixel = 1;
        break;
    case QImage::Format_RGB888:
        pack = DmtxPack24bppRGB;
        bytesPerPixel = 3;
        break;
    default:
        // The 32-bit packing would read past the rows of a narrower format.
        if (copy.depth() != 32)
            copy = copy.convertToFormat(QImage::Format_ARGB32);
        break;
    }

    const DmtxTime timeout = dmtxTimeAdd(dmtxTimeNow(), DecodeLimitMs());

    // libdmtx keeps the pointer to the pixels instead of copying them, so `copy` must outlive this
    // object and must not be reassigned or converted from here on.
    DmtxPtr<DmtxImage> dmtxImage(dmtxImageCreate(copy.bits(), copy.width(), copy.height(), pack));
    if (!dmtxImage) {
        DMTX_LOG(QStringLiteral("imgdtx == NULL"));
        return QString();
    }
    // Rows of a QImage are padded to 32 bits; libdmtx has to step over that.
    const int padBytes = copy.bytesPerLine() - copy.width() * bytesPerPixel;
    // A 24-bit image 101 pixels wide uses 303 bytes in a row of 304, so the padding is 1. Left
    // out, each row would be read shifted further than the last.
    dmtxImageSetProp(dmtxImage.get(), DmtxPropRowPadBytes, padBytes);

    // Declared after the image so that it is destroyed before the image it reads.
    DmtxPtr<DmtxDecode> decoder(dmtxDecodeCreate(dmtxImage.get(), 1));
    if (!decoder) {
        DMTX_LOG(QStringLiteral("imgdtx == NULL"));
        return QString();
    }

    DmtxTime limit = timeout;
    DmtxPtr<DmtxRegion> region(dmtxRegionFindNext(decoder.get(), &limit));
    // A null region can mean timeout or nothing found, so the clock is asked first. A region found
    // just as the time ran out is dropped too.
    if (dmtxTimeExceeded(timeout)) {
        DMTX_LOG(QStringLiteral("dmtxTimeExceeded  time out"));
        return QString();
    }
    if (!region)
        return QString();

    QString result;
    DmtxPtr<DmtxMessage> message(dmtxDecodeMatrixRegion(decoder.get(), region.get(), DmtxUndefined));
    if (message) {
        const char* bytes = reinterpret_cast<const char*>(message->output);
        // The length stops at the first zero byte or at the buffer's size, whichever comes first.
        result = QString::fromUtf8(bytes, int(qstrnlen(bytes, uint(message->outputSize))));
        DMTX_LOG(QStringLiteral("decodeStr:") + result);
    }
    return result;
}

// ---- offline re-analysis: tasks and export ----------------------------------------

namespace {

const QString kComparePhoto = QStringLiteral("compare.png");
const QString kFinishPhoto = QStringLiteral("finish.png");

// The added slash keeps "/a/stick2" from counting as inside "/a/stick".
bool isInside(const QString& canonicalRoot, const QString& canonical)
{
    return canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/'));
}

// Depth first, siblings by name without regard to case. A subfolder holding a photograph becomes a
// task and is not searched further; others are descended into. The root itself is not taken as a
// task.
void collectTasks(const QString& root, const QString& relative, QSet<QString>& visited,
                  QList<BloodTypeSimulationData>& tasks)
{
    const QDir dir(relative.isEmpty() ? root : root + QLatin1Char('/') + relative);
    // A link back up inside the stick would lead round for ever.
    const QString canonical = QFileInfo(dir.path()).canonicalFilePath();
    if (visited.contains(canonical))
        return;
    visited.insert(canonical);

    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString taskId = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        QString problem = BloodTypeSimulationSupport::TaskPathProblem(root, taskId);
        const QDir task(root + QLatin1Char('/') + taskId);
        // One of the two photographs is enough, so a task's other path may name a file that does
        // not exist.
        const bool holdsPhotos = task.exists(kComparePhoto) || task.exists(kFinishPhoto);
        // The photographs are checked separately because each can itself be a link, even in an
        // acceptable folder.
        if (problem.isEmpty() && holdsPhotos) {
            for (const QString& photo : {kComparePhoto, kFinishPhoto}) {
                if (problem.isEmpty())
                    problem = BloodTypeSimulationSupport::TaskPathProblem(root, taskId + QLatin1Char('/') + photo);
            }
        }
        if (!problem.isEmpty()) {
            BLOOD_LOG(QStringLiteral("Task %1 refused: %2").arg(taskId, problem));
            // A refused folder is skipped with everything below it; its siblings are still
            // scanned.
            continue;
        }
        if (!holdsPhotos) {
            collectTasks(root, taskId, visited, tasks);
            continue;
        }
        BloodTypeSimulationData data;
        data.taskId = taskId;
        data.comparePath = task.filePath(kComparePhoto);
        data.finishPath = task.filePath(kFinishPhoto);
        tasks.append(data);
    }
}

} // namespace

QList<BloodTypeSimulationData> BloodTypeSimulationSupport::CollectTasks(const QString& folder)
{
    QList<BloodTypeSimulationData> tasks;
    QSet<QString> visited;
    // The cleaned path has no trailing slash, which the joined paths and the length comparison in
    // TaskPathProblem rely on.
    collectTasks(QDir::cleanPath(folder), QString(), visited, tasks);
    return tasks;
}

// Returns an empty string when the path is acceptable, otherwise the reason. The checks on the
// text run first; links are followed only when a root is given and exists.
QString BloodTypeSimulationSupport::TaskPathProblem(const QString& root, const QString& relative)
{
    if (relative.isEmpty())
        return QStringLiteral("empty path");
    if (QDir::isAbsolutePath(relative) || relative.startsWith(QLatin1Char('\\')))
        return QStringLiteral("absolute path");
    // Splitting on both slashes catches ".." whichever separator was used. Only a whole step
    // counts, so a name such as "a..b" passes.
    const QStringList steps = relative.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (steps.contains(QStringLiteral("..")))
        return QStringLiteral("parent folder in path");
    if (root.isEmpty())
        return QString();

    // The deepest part that exists already decides where the rest would go.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return QString();
    QString probe = QDir::cleanPath(root + QLatin1Char('/') + relative);
    // With root "/r" and relative "a/b/c.png" where only "/r/a" exists, the probe goes from
    // "/r/a/b/c.png" to "/r/a/b" to "/r/a" and is judged there. It stops before the root itself.
    while (probe.size() > root.size()) {
        const QFileInfo info(probe);
        // exists() follows links and is false for a dangling one; isSymLink() catches it, and its
        // empty canonical path then refuses it.
        if (info.exists() || info.isSymLink()) {
            const QString canonical = info.canonicalFilePath();
            if (canonical.isEmpty() || !isInside(canonicalRoot, canonical))
                return QStringLiteral("link leads out of ") + root;
            break;
        }
        probe = info.path();
    }
    return QString();
}

// One header line, then one line per result in the given order, without line ends. The fields must
// stay in the header's order.
QStringList BloodTypeSimulationSupport::ResultsCsv(const QList<BloodTypeSimulationResult>& results)
{
    QStringList lines;
    lines << QStringLiteral("taskId,success,codeReadFailed,result,resultText,error,seconds");
    for (const BloodTypeSimulationResult& r : results) {
        // Free text goes through CsvCell; the numbers need not, as QString::number writes a
        // decimal point in every locale, for example 1.500.
        lines << QStringList {CsvCell::neutralised(r.taskId),
                              r.success ? QStringLiteral("1") : QStringLiteral("0"),
                              r.codeReadFailed ? QStringLiteral("1") : QStringLiteral("0"),
                              QString::number(r.result),
                              CsvCell::neutralised(r.resultText),
                              CsvCell::neutralised(r.error),
                              QString::number(r.seconds, 'f', 3)}
                     .join(QLatin1Char(','));
    }
    return lines;
}
