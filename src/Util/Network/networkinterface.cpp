#include "Util/Network/networkinterface.h"

#include "SingletonThreads/Cmd/ToolRunner.h"

#include <QRegularExpression>

bool NetWorkInterface::isIPValid(const QString& text)
{
    static const QRegularExpression ip(QRegularExpression::anchoredPattern(
        QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)")));
    return ip.match(text).hasMatch();
}

bool NetWorkInterface::isPortValid(int port)
{
    return port >= 1 && port <= 65534;
}

bool NetWorkInterface::isNetcardRunning(const QString& card)
{
    const ToolRun run = runTool(QStringLiteral("ifconfig"), {card}, 30000);
    return run.output.contains("RUNNING");
}

QString NetWorkInterface::getActiveNetcard()
{
    if (isNetcardRunning(QStringLiteral("eth0")))
        return QStringLiteral("eth0");
    if (isNetcardRunning(QStringLiteral("wlan0")))
        return QStringLiteral("wlan0");
    return QString();
}
