/*
 * Checks that SettingsFilePath names Pelutana.ini in the canonical folder of the running test
 * binary.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/settings_path.h"

TEST(SettingsFilePath, IsPelutanaIniInTheFolderOfTheRunningProgram) {
    const std::filesystem::path folder = std::filesystem::canonical(KAZERUNO_TEST_BINARY_DIR);
    EXPECT_EQ(SettingsFilePath(), (folder / "Pelutana.ini").string());
}
