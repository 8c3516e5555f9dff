#pragma once

#include "platform/ui/Application.h"

#include <QtTest>

// Like QTEST_MAIN, but with the programs' own application object, so errors escaping an
// event handler reach the standard error box as they do in the programs.
#define MARVESTA_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char** argv) {                                                              \
        ui::Application app(argc, argv);                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
