// The screenshot check of the kit's X display tests: the window shows on the X display and its
// screenshot `<build dir>/screenshots/NAME.png` holds more than a blank image.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

#include "zKitTest.h"

inline void expectScreenshot(zWindow* window, const char* name) {
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");
    QWidget* shown = zKitTest::widget(window);
    ASSERT_TRUE(zKitTest::waitShown(shown)) << name;
    const std::string shot = zKitTest::screenshot(shown, name);
    ASSERT_FALSE(shot.empty()) << name;
    EXPECT_GT(std::filesystem::file_size(shot), 3000u) << name;
}
