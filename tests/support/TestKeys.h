#pragma once

// Test keys of the cipher: written into the key file of the current
// application folder (TQ310_ROOT), the way an installation provisions its own.

#include <QByteArray>

namespace tqtest {

// The 16 bytes of the test data key and of the test configuration key.
QByteArray testDataKey();
QByteArray testConfigKey();

// Writes "initFile/aes.key" below AppPaths::root() (mode 0600); false when
// it could not be written.
bool provisionTestKeys();

} // namespace tqtest
