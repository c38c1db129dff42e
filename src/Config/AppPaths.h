#pragma once

#include <QString>

// Where the program's files live. Every path below the application folder
// comes from appPath(), every device or system path from sysPath(), so a test
// or a desktop run can move the whole program into a throw-away tree:
//   TQ310_ROOT     the application folder (default "/root/TQ310")
//   TQ310_SYSROOT  prefix of device and system paths (default empty)
// Both are read at each call, never cached.
namespace AppPaths {

// The application folder, without a trailing "/".
QString root();

// root() + "/" + relative; an empty relative gives root() + "/".
QString appPath(const QString& relative);

// TQ310_SYSROOT + absolute, for "/dev/...", "/sys/...", "/etc/...",
// "/mnt/usb", "/tmp/resolv.conf", "/opt/...".
QString sysPath(const QString& absolute);

// The settings file "initFile/init.ini".
QString settingsFile();

// The clinic information file "initFile/hospitalInformation.ini".
QString hospitalInfoFile();

// The log root "logs".
QString logRoot();

} // namespace AppPaths
