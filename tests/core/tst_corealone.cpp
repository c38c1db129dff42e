// Config belongs wholly to the core library: this test links nothing else,
// so a Config function built into a higher library fails to link here.

#include "Config/Config.h"

#include <QtTest/QtTest>

class TestCoreAlone : public QObject
{
    Q_OBJECT

private slots:
    void configNeedsNoHigherLibrary()
    {
        const QList<void*> functions = {
            reinterpret_cast<void*>(&Config::restartInbar), reinterpret_cast<void*>(&Config::restartApp),
            reinterpret_cast<void*>(&Config::setRestartProgress), reinterpret_cast<void*>(&Config::runCmdInThread),
            reinterpret_cast<void*>(&Config::copyInThread), reinterpret_cast<void*>(&Config::killProcess),
            reinterpret_cast<void*>(&Config::pidAutoNumber), reinterpret_cast<void*>(&Config::removeIniGroup),
        };
        for (void* f : functions)
            QVERIFY(f);
    }
};

QTEST_GUILESS_MAIN(TestCoreAlone)
#include "tst_corealone.moc"
