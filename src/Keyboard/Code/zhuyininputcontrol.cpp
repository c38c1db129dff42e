#include "Keyboard/Code/zhuyininputcontrol.h"

#include "Config/AppPaths.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <chewing.h>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tessel {

namespace {

void report(const QString& message)
{
    std::fprintf(stdout, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stdout);
    LOG_INFO("main", message);
}

QString fromChewing(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The user phrases live in a folder of our own (0700), so nobody else can
// put a link in the database's place between this check and libchewing
// opening it. A link in place of the folder or the file is refused: it
// would let libchewing write wherever the link points.
QString prepareUserDatabase()
{
    const QString folder = ZhuyinInputControl::userFolder();
    const QByteArray folderPath = QFile::encodeName(folder);
    struct stat st;
    if (::lstat(folderPath.constData(), &st) != 0) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        ::mkdir(folderPath.constData(), 0700);
        if (::lstat(folderPath.constData(), &st) != 0) {
            report(QStringLiteral("[ZhuyinInputControl] cannot create ") + folder);
            return QString();
        }
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        report(QStringLiteral("[ZhuyinInputControl] user folder refused: ") + folder);
        return QString();
    }
    if ((st.st_mode & 07777) != 0700)
        ::chmod(folderPath.constData(), 0700);

    const QString file = ZhuyinInputControl::userDatabase();
    const QByteArray filePath = QFile::encodeName(file);
    if (::lstat(filePath.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            report(QStringLiteral("[ZhuyinInputControl] user database refused: ") + file);
            return QString();
        }
    } else {
        // An empty file is an empty database; created here so that it is
        // private from the start.
        const int fd = ::open(filePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            report(QStringLiteral("[ZhuyinInputControl] cannot create ") + file);
            return QString();
        }
        ::close(fd);
    }
    return file;
}

} // namespace

ZhuyinInputControl::ZhuyinInputControl(QObject* parent) : QObject(parent)
{
    init();
}

ZhuyinInputControl::~ZhuyinInputControl()
{
    if (m_context) {
        chewing_delete(m_context);
        m_context = nullptr;
    }
}

QString ZhuyinInputControl::userFolder()
{
    return AppPaths::sysPath(QStringLiteral("/tmp/chewing_user"));
}

QString ZhuyinInputControl::userDatabase()
{
    return QDir(userFolder()).filePath(QStringLiteral("chewing.sqlite3"));
}

QString ZhuyinInputControl::systemDataFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ChewingData"));
}

bool ZhuyinInputControl::init()
{
    if (m_context)
        return true;
    const QString database = prepareUserDatabase();
    if (database.isEmpty())
        return false;
    const QByteArray system = systemDataFolder().toLocal8Bit();
    const QByteArray user = QFile::encodeName(database);
    m_context = chewing_new2(system.constData(), user.constData(), nullptr, nullptr);
    if (!m_context) {
        report(QStringLiteral("[ZhuyinInputControl] chewing_new2 failed"));
        return false;
    }
    chewing_set_KBType(m_context, chewing_KBStr2Num("KB_DEFAULT"));
    chewing_set_candPerPage(m_context, 15);
    chewing_set_ChiEngMode(m_context, 1);
    return true;
}

bool ZhuyinInputControl::isValid() const
{
    return m_context != nullptr;
}

bool ZhuyinInputControl::handleKey(int key)
{
    if (!m_context)
        return false;
    m_keyHistory.append(key);
    chewing_handle_Default(m_context, key);
    forgetCommitted();
    return true;
}

void ZhuyinInputControl::handleSpace()
{
    if (!m_context)
        return;
    m_keyHistory.append(SPACE_KEY_MARKER);
    chewing_handle_Space(m_context);
    forgetCommitted();
}

void ZhuyinInputControl::handleBackspace()
{
    if (!m_context)
        return;
    chewing_handle_Backspace(m_context);
    // The key it took back is no longer part of the composition.
    if (!m_keyHistory.isEmpty())
        m_keyHistory.removeLast();
}

void ZhuyinInputControl::handleEnter()
{
    if (!m_context)
        return;
    chewing_handle_Enter(m_context);
    // Enter hands the pre-edit over: nothing of it may be typed again.
    m_keyHistory.clear();
}

void ZhuyinInputControl::handleEscape()
{
    if (!m_context)
        return;
    const QString before = getBuffer();
    chewing_handle_Esc(m_context);
    // Esc may throw away the pending syllable; its keys go with it.
    if (getBuffer() != before)
        m_keyHistory.clear();
}

// Keys of text that libchewing has committed are not replayed by an undo.
void ZhuyinInputControl::forgetCommitted()
{
    if (chewing_commit_Check(m_context))
        m_keyHistory.clear();
}

QString ZhuyinInputControl::getBuffer() const
{
    QString text;
    if (!m_context)
        return text;
    if (chewing_buffer_Check(m_context))
        text += fromChewing(chewing_buffer_String_static(m_context));
    if (chewing_bopomofo_Check(m_context))
        text += fromChewing(chewing_bopomofo_String_static(m_context));
    return text;
}

QString ZhuyinInputControl::getCommitString() const
{
    if (!m_context || !chewing_commit_Check(m_context))
        return QString();
    return fromChewing(chewing_commit_String_static(m_context));
}

int ZhuyinInputControl::candidateCount() const
{
    return m_context ? chewing_cand_TotalChoice(m_context) : 0;
}

QStringList ZhuyinInputControl::getCandidates(int first, int count) const
{
    QStringList out;
    if (!m_context || count <= 0 || first < 0)
        return out;
    const int total = chewing_cand_TotalChoice(m_context);
    const int end = qMin(first + count, total);
    for (int i = first; i < end; ++i) {
        const char* text = chewing_cand_string_by_index_static(m_context, i);
        if (text)
            out << QString::fromUtf8(text);
    }
    return out;
}

void ZhuyinInputControl::openCandidates()
{
    if (!m_context)
        return;
    if (chewing_buffer_Check(m_context) && !chewing_bopomofo_Check(m_context) && !chewing_cand_TotalChoice(m_context))
        chewing_cand_open(m_context);
}

bool ZhuyinInputControl::hasCandidates() const
{
    return candidateCount() > 0;
}

bool ZhuyinInputControl::isBufferEmpty() const
{
    if (!m_context)
        return true;
    return !chewing_buffer_Check(m_context) && !chewing_bopomofo_Check(m_context);
}

bool ZhuyinInputControl::isComposing() const
{
    return m_context && chewing_bopomofo_Check(m_context) > 0;
}

void ZhuyinInputControl::resetContext()
{
    chewing_Reset(m_context);
    // libchewing keeps reporting the old pre-edit and Bopomofo after a
    // reset until the next key; an Esc on the emptied context brings what
    // it reports up to date and does nothing else.
    chewing_handle_Esc(m_context);
}

void ZhuyinInputControl::reset()
{
    if (m_context)
        resetContext();
    m_keyHistory.clear();
}

bool ZhuyinInputControl::undoLastKey()
{
    if (!m_context || m_keyHistory.isEmpty())
        return false;
    m_keyHistory.removeLast();
    const QVector<int> keys = m_keyHistory;
    resetContext();
    m_keyHistory.clear();
    for (int key : keys) {
        if (key == SPACE_KEY_MARKER)
            handleSpace();
        else
            handleKey(key);
    }
    return true;
}

} // namespace Tessel
