// The USB stick: finding its mount folder, its free space, the folders on
// it and removing files and folders.

#include "FakeStick.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Util/file/TQFileInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <memory>

class TestUsbStick : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<tqtest::TestRoot>(); }
    void cleanup()
    {
        TQFileInterface::setUdiskLookObserver({});
        m_root.reset();
    }

    void findsTheStick()
    {
        tqtest::FakeStick usb;
        QCOMPARE(TQFileInterface::getUdiskPath(1000), m_root->sysPath("/mnt/usb/sda1/"));
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestUsbStick)
#include "tst_usbstick.moc"
