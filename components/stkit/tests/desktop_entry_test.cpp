#include "desktop_entry.h"

#include <gtest/gtest.h>

TEST(DesktopEntry, LauncherStartsTheProgramInItsFolder) {
    EXPECT_EQ(stkit::desktopEntry("Tolvenare", "/home/anna/solitari/tolvenare.exe"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Tolvenare\n"
              "Exec=\"/home/anna/solitari/tolvenare.exe\"\n"
              "Path=/home/anna/solitari\n");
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
        {"/home/100%u", R"("/home/100%%u/t.exe")", "/home/100%u"},
        {"/home/a\nb", R"("/home/a\nb/t.exe")", R"(/home/a\nb)"},
    };
    for (const auto& c : cases) {
        std::optional<std::string> entry =
            stkit::desktopEntry("Tolvenare", std::filesystem::path(c.folder) / "t.exe");
        ASSERT_TRUE(entry) << c.folder;
        EXPECT_NE(entry->find(std::string("\nExec=") + c.exec + "\n"), std::string::npos) << *entry;
        EXPECT_NE(entry->find(std::string("\nPath=") + c.path + "\n"), std::string::npos) << *entry;
    }
}

TEST(DesktopEntry, NoLauncherForAControlCharacter) {
    EXPECT_EQ(stkit::desktopEntry("Tolvenare", "/home/a\x01/t.exe"), std::nullopt);
    EXPECT_EQ(stkit::desktopEntry("Tol\x1bvenare", "/home/a/t.exe"), std::nullopt);
}
