// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_entry.h"

#include <gtest/gtest.h>

TEST(DesktopEntry, LauncherStartsTheProgramInItsFolderWithItsIconAndWindowClass) {
    EXPECT_EQ(stkit::desktopEntry("Tolvenare", "tolvenare", "/home/anna/solitari/tolvenare.exe"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Tolvenare\n"
              "Comment=Solitario con le 40 carte del mazzo italiano\n"
              "Icon=tolvenare\n"
              "Exec=\"/home/anna/solitari/tolvenare.exe\"\n"
              "Path=/home/anna/solitari\n"
              "StartupWMClass=tolvenare.exe\n");
}

TEST(DesktopEntry, ReservedCharactersOfThePathAreQuotedAndEscaped) {
    const struct {
        const char* folder;
        const char* exec;
        const char* path;
    } cases[] = {
        {"/home/a b", R"("/home/a b/t.exe")", "/home/a b"},
        {"/home/a\"b", R"("/home/a\\"b/t.exe")", "/home/a\"b"},
        {"/home/$HOME", R"("/home/\\$HOME/t.exe")", "/home/$HOME"},
        {"/home/`id`", R"("/home/\\`id\\`/t.exe")", "/home/`id`"},
        {"/home/a\\b", R"("/home/a\\\\b/t.exe")", R"(/home/a\\b)"},
        {"/home/100%u", R"(env "/home/100%%u/t.exe")", "/home/100%u"},
        {"/home/a\nb", R"("/home/a\nb/t.exe")", R"(/home/a\nb)"},
        {"/home/Niccolò €", R"("/home/Niccolò €/t.exe")", "/home/Niccolò €"},
    };
    for (const auto& c : cases) {
        std::optional<std::string> entry = stkit::desktopEntry(
            "Tolvenare", "tolvenare", std::filesystem::path(c.folder) / "t.exe");
        ASSERT_TRUE(entry) << c.folder;
        EXPECT_NE(entry->find(std::string("\nExec=") + c.exec + "\n"), std::string::npos) << *entry;
        EXPECT_NE(entry->find(std::string("\nPath=") + c.path + "\n"), std::string::npos) << *entry;
    }
}

// Control characters, and bytes that are not UTF-8: Latin-1, a cut sequence, an overlong
// form, a surrogate, a code beyond Unicode.
TEST(DesktopEntry, NoLauncherForWhatADesktopEntryCannotCarry) {
    for (const char* folder : {"/home/a\x01", "/home/anna\xe8", "/home/\xc3", "/home/\xc0\xaf",
                               "/home/\xed\xa0\x80", "/home/\xf4\x90\x80\x80"})
        EXPECT_EQ(
            stkit::desktopEntry("Tolvenare", "tolvenare", std::filesystem::path(folder) / "t.exe"),
            std::nullopt)
            << folder;
    EXPECT_EQ(stkit::desktopEntry("Tol\x1bvenare", "tolvenare", "/home/a/t.exe"), std::nullopt);
}
