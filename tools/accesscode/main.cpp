// Sets one service access code of an instrument's settings file:
//
//     tq310-accesscode --settings FILE --role ROLE [--iterations N] [--if-unset] < code
//
// ROLE is basic, page42, page46, production1, production2, production3 or
// extended. The code is the first line of standard input (without its line
// end; spaces belong to the code); on a terminal it is asked for without
// echo. The code is never printed; only its salted hash reaches the file,
// whose other settings stay as they are. With --if-unset a role that has a
// code keeps it (a desktop start must not undo a code changed on the
// instrument).

#include "Config/AccessCodes.h"
#include "Config/Config.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

int usage(const char* why)
{
    std::fprintf(stderr,
                 "tq310-accesscode: %s\n"
                 "usage: tq310-accesscode --settings FILE --role "
                 "basic|page42|page46|production1|production2|production3|extended [--iterations N] [--if-unset]"
                 " < code\n",
                 why);
    return 2;
}

// The first line of standard input, echo off on a terminal.
QByteArray readCode()
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::fprintf(stderr, "code: ");
    }
    QByteArray line;
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line.append(char(c));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fprintf(stderr, "\n");
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString settings, roleName;
    int iterations = 10000;
    bool ifUnset = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--if-unset")) {
            ifUnset = true;
            continue;
        }
        if (i + 1 >= args.size())
            return usage("an option without its value");
        const QString value = args.at(++i);
        if (a == QLatin1String("--settings"))
            settings = value;
        else if (a == QLatin1String("--role"))
            roleName = value;
        else if (a == QLatin1String("--iterations")) {
            bool ok = false;
            iterations = value.toInt(&ok);
            if (!ok || iterations < 1)
                return usage("--iterations takes a positive number");
        } else
            return usage("unknown option");
    }
    if (settings.isEmpty())
        return usage("no --settings FILE");
    const int role = AccessCodes::roleNamed(roleName);
    if (role < 0)
        return usage("no or unknown --role");

    const QByteArray line = readCode();
    // Every byte of the line, a NUL too: such a code is refused below.
    const QString code = QString::fromUtf8(line.constData(), line.size());
    if (code.isEmpty()) {
        std::fprintf(stderr, "tq310-accesscode: no code on standard input; nothing written\n");
        return 1;
    }
    if (AccessCodes::holdsControl(code)) {
        std::fprintf(stderr, "tq310-accesscode: the code holds a control character; nothing written\n");
        return 1;
    }
    if (ifUnset
        && !Config::readIniPara(AccessCodes::group(), AccessCodes::key(AccessCodes::Role(role)), QString(), settings)
                .isEmpty()) {
        std::printf("tq310-accesscode: %s has a code in %s, kept\n", qPrintable(roleName), qPrintable(settings));
        return 0;
    }
    if (!AccessCodes::store(AccessCodes::Role(role), code, settings, iterations)) {
        std::fprintf(stderr, "tq310-accesscode: cannot write %s\n", qPrintable(settings));
        return 1;
    }
    std::printf("tq310-accesscode: %s code set in %s [%s/%s]\n", qPrintable(roleName), qPrintable(settings),
                qPrintable(AccessCodes::group()), qPrintable(AccessCodes::key(AccessCodes::Role(role))));
    return 0;
}
