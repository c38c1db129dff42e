/*
 * Proposes the next sample ID and holds small helpers for text and widget layouts. The proposal
 * reads its settings afresh from the settings file on each call, then either counts up an ID
 * through the successor function or starts again at 0001. The text helpers work one UTF-16 unit at
 * a time and, like the layout helper, touch no settings.
 */
#include "Config/Config.h"

#include "Config/AppPaths.h"
#include "log/Log.h"

#include <QLayout>
#include <QWidget>

namespace {

const QString kGroup = QStringLiteral("Personalise");

// Decimal digits of other scripts count too, such as the full-width ones; pidSuccessor takes ASCII
// digits only.
bool isDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    return c.unicode() > 0x7F && c.category() == QChar::Number_DecimalDigit;
}

} // namespace

QString Config::pidSuccessor(const QString& pid)
{
    const QString last = pid.right(4);
    bool ok = false;
    int number = last.toInt(&ok, 10);
    // Only plain decimal text counts; signs and blanks make it 0.
    for (QChar c : last)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            ok = false;
    if (!ok)
        number = 0;
    const QString head = pid.size() > 4 ? pid.left(pid.size() - 4) : QString();
    // Zeros in front, then the last four characters: 99 gives "000100" and so "0100", while 9999
    // gives "00010000" and so "0000". Nothing carries into head, so "A9999" becomes "A0000".
    const QString tail = QStringLiteral("000%1").arg(number + 1).right(4);
    // An ID of zeros only is refused by the sample-entry page, so the wrap
    // after 9999 goes on to 0001 where nothing else would be left.
    if (tail == QLatin1String("0000") && (head.isEmpty() || head.count(QLatin1Char('0')) == head.size()))
        return head + QStringLiteral("0001");
    return head + tail;
}

QString Config::pidAutoNumber(QString pid, int type)
{
    const QString ini = AppPaths::settingsFile();
    LOG_INFO("main", QStringLiteral("pidAutoNumber pid:%1").arg(pid));
    LOG_INFO("main", QStringLiteral("pidAutoNumber type:%1").arg(type));
    const int numberType = readIniPara(kGroup, QStringLiteral("PidNumberType"), 0, ini);
    LOG_INFO("main", QStringLiteral("PidNumberType:%1").arg(numberType));
    if (numberType != 0)
        return QString();
    switch (type) {
    case 0: {
        const int startUp = readIniPara(kGroup, QStringLiteral("PidStartUpType"), 0, ini);
        const QString previous = readIniPara(kGroup, QStringLiteral("PreviousPid"), QString(), ini);
        const QString prefix = readIniPara(kGroup, QStringLiteral("PidPrefix"), QString(), ini);
        LOG_INFO("main", QStringLiteral("PidStartUpType:%1").arg(startUp));
        LOG_INFO("main", QStringLiteral("previousPid:%1").arg(previous));
        LOG_INFO("main", QStringLiteral("prefix:%1").arg(prefix));
        // An empty previous ID must not reach pidSuccessor, which would answer "0001" without the
        // prefix.
        if (startUp != 0 && !previous.isEmpty())
            return pidSuccessor(previous);
        return prefix + QStringLiteral("0001");
    }
    // Counts on from the caller's pid; the stored ID and the prefix play no part.
    case 1:
        return pidSuccessor(pid);
    case 2: {
        const QString prefix = readIniPara(kGroup, QStringLiteral("PidPrefix"), QString(), ini);
        LOG_INFO("main", QStringLiteral("prefix:%1").arg(prefix));
        // The ID returned does not depend on it; a lost write only lets a
        // later start continue after the old ID.
        (void)writeIniPara(kGroup, {QStringLiteral("PreviousPid")}, {QString()}, ini);
        return prefix + QStringLiteral("0001");
    }
    default:
        return QStringLiteral("0001");
    }
}

int Config::chineseTextCount(QString text)
{
    int n = 0;
    for (QChar c : qAsConst(text))
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5)
            ++n;
    return n;
}

QString Config::retainDigits(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (isDigit(c))
            out.append(c);
    return out;
}

// The complement of retainDigits: "A1-2" gives "A-" here and "12" there.
QString Config::retainChars(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (!isDigit(c))
            out.append(c);
    return out;
}

void Config::breakLayout(QWidget* widget)
{
    if (!widget || !widget->layout())
        return;
    QLayout* layout = widget->layout();
    // Taking an item moves the rest down, so index 0 serves until none is left. Deleting a
    // widget's item leaves the widget itself alive.
    while (QLayoutItem* item = layout->takeAt(0))
        delete item;
    // A QWidget accepts no new layout while it still has one, so the emptied one has to go.
    delete layout;
}
