// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // QImageReader finds Qt's JPEG plugin through the application object.
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
