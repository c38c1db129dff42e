#pragma once

// TQ_TEST_MAIN with the program's own application object: a signal to the
// test process (after stopOnSignals) is taken as the program takes it.

#include "TestSupport.h"

#include "main/tqapplication.h"

#define TQ_TEST_MAIN_PROGRAM_APP(TestObject)                       \
    int main(int argc, char** argv)                                \
    {                                                              \
        tqtest::ProcessSetup tqSetup;                              \
        TQApplication app(argc, argv);                             \
        initTQResources();                                         \
        app.setAttribute(Qt::AA_Use96Dpi, true);                   \
        TestObject tc;                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        return QTest::qExec(&tc, argc, argv);                      \
    }
