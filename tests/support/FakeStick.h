#pragma once

// A USB stick as the program finds it: the mount folder
// $TQ310_SYSROOT/mnt/usb/<node> and a stand-in for its device node
// $TQ310_SYSROOT/dev/<node>. Removed (pulled) when the object goes.

#include <QString>

namespace tqtest {

class FakeStick
{
public:
    // totalBytes / freeBytes, when not negative, are the sizes the program
    // reads for the stick's file system (through TQFileInterface's probe);
    // otherwise it reads the real file system the folder lies on.
    explicit FakeStick(const QString& node = QStringLiteral("sda1"), qint64 totalBytes = -1,
                       qint64 freeBytes = -1);
    ~FakeStick();
    FakeStick(const FakeStick&) = delete;
    FakeStick& operator=(const FakeStick&) = delete;

    // The mount folder with a trailing "/", as getUdiskPath gives it.
    QString path() const;
    // path() + relative.
    QString file(const QString& relative) const;
    QString deviceNode() const;

    void setSizes(qint64 totalBytes, qint64 freeBytes);
    // Pulls the stick: folder and device node go. Safe to call twice.
    void pull();
    bool present() const;

private:
    QString m_node;
    QString m_folder; // without trailing "/"
    QString m_devNode;
};

} // namespace tqtest
