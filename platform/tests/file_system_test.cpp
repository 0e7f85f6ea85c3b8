// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/get_system_directory.h"
#include "platform/home_folder.h"
#include "platform/host_path.h"
#include "platform/replacing_file.h"
#include "platform/system_directory.h"
#include "scratch_home.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ErrorCode;

namespace {

std::optional<ErrorCode> codeOf(const std::optional<platform::Error>& error) {
    return error ? std::optional(error->code) : std::nullopt;
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended: no writer runs under it.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(HomeFolder, IsHomeWhenAbsoluteElseThePasswordDatabasesNeverRelative) {
    ScratchHome scratch;
    const fs::path fromDatabase = ::getpwuid(::getuid())->pw_dir;
    ASSERT_TRUE(fromDatabase.is_absolute());
    const struct {
        const char* home; // nullptr: unset
        fs::path expected;
    } cases[] = {
        {"/srv/anna", "/srv/anna"}, {"", fromDatabase},      {".", fromDatabase},
        {"anna", fromDatabase},     {nullptr, fromDatabase},
    };
    for (const auto& c : cases) {
        if (c.home)
            ::setenv("HOME", c.home, 1);
        else
            ::unsetenv("HOME");
        const char* shown = c.home ? c.home : "(unset)";
        EXPECT_EQ(platform::homeFolder(), c.expected) << shown;
        EXPECT_EQ(platform::systemDirectory(), c.expected / ".local" / "lib") << shown;
        EXPECT_EQ(platform::hostPath("c:\\solitari"), c.expected / "solitari") << shown;
    }
}

// A backslash in the name of the home folder is a character of that name, not a separator:
// the system directory stays inside the home, and only the program's own text is converted.
TEST(HostPath, HostPathsReturnedByTheSystemKeepTheirBackslashes) {
    ScratchHome scratch;
    const fs::path home = scratch.home() / "u\\..\\..\\..\\x";
    ::setenv("HOME", home.c_str(), 1);
    const std::string system = platform::systemDirectory().string();
    ASSERT_EQ(system, home.string() + "/.local/lib");
    const struct {
        std::string windows;
        fs::path host;
    } cases[] = {
        {system + "\\mci32.ocx", home / ".local" / "lib" / "mci32.ocx"},
        {system, home / ".local" / "lib"},
        {"c:\\solitari\\bump.mid", home / "solitari" / "bump.mid"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::hostPath(c.windows), c.host) << c.windows;
}

TEST(SystemDirectory, OnlyCreatingItMakesFolders) {
    ScratchHome scratch;
    EXPECT_EQ(platform::systemDirectory(), scratch.home() / ".local" / "lib");
    EXPECT_TRUE(fs::is_empty(scratch.home()));
    EXPECT_EQ(codeOf(platform::createSystemDirectory()), std::nullopt);
    EXPECT_TRUE(fs::is_directory(scratch.home() / ".local" / "lib"));
    EXPECT_EQ(codeOf(platform::createSystemDirectory()), std::nullopt) << "already there";

    fs::remove_all(scratch.home() / ".local");
    writeFile(scratch.home() / ".local", "a file where a folder should be");
    EXPECT_EQ(codeOf(platform::createSystemDirectory()), ErrorCode::PathNotFound);
}

TEST(HostPath, WindowsTextsBecomeHostPaths) {
    ScratchHome scratch;
    const fs::path home = scratch.home();
    const struct {
        const char* windows;
        fs::path host;
    } cases[] = {
        {"c:\\solitari", home / "solitari"},
        {"C:\\solitari\\tolvenare.exe", home / "solitari" / "tolvenare.exe"},
        {"c:\\", home},
        {"bump.mid", "bump.mid"},
        {"..\\..\\Desktop", "../../Desktop"},
        {"/opt/lib\\mci32.ocx", "/opt/lib/mci32.ocx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::hostPath(c.windows), c.host) << c.windows;
}

TEST(GetSystemDirectoryA, FillsTheBufferOnlyWhenThePathAndItsNulFit) {
    ScratchHome scratch;
    const std::string dir = platform::systemDirectory().string();
    const auto length = static_cast<uint32_t>(dir.size());

    platform::createSystemDirectory();
    std::string buffer(255, '\0');
    EXPECT_EQ(platform::GetSystemDirectoryA(buffer.data(), 255), length);
    EXPECT_EQ(std::string(buffer.c_str()), dir);

    std::string tight(length, 'x');
    EXPECT_EQ(platform::GetSystemDirectoryA(tight.data(), length), length + 1);
    EXPECT_EQ(tight, std::string(length, 'x'));
}

TEST(MakeDirectory, OnlyAnExistingNameIsPathFileAccess) {
    ScratchHome scratch;
    EXPECT_EQ(codeOf(platform::makeDirectory("c:\\solitari")), std::nullopt);
    EXPECT_TRUE(fs::is_directory(scratch.home() / "solitari"));
    EXPECT_EQ(codeOf(platform::makeDirectory("c:\\solitari")), ErrorCode::PathFileAccess);
    writeFile(scratch.home() / "file", "x");
    EXPECT_EQ(codeOf(platform::makeDirectory("c:\\file")), ErrorCode::PathFileAccess);
    EXPECT_EQ(codeOf(platform::makeDirectory("c:\\missing\\sub")), ErrorCode::PathNotFound);
}

TEST(CopyFile, CopiesBytesAndPermissionsOverAnOldFile) {
    ScratchHome scratch;
    fs::create_directory(scratch.home() / "solitari");
    const std::string bytes(200 * 1024 + 7, '\x5a');
    writeFile("tolvenare.exe", bytes);
    fs::permissions("tolvenare.exe", fs::perms(0755));
    writeFile(scratch.home() / "solitari" / "tolvenare.exe", "old");

    EXPECT_EQ(codeOf(platform::copyFile("tolvenare.exe", "c:\\solitari\\tolvenare.exe")),
              std::nullopt);
    const fs::path installed = scratch.home() / "solitari" / "tolvenare.exe";
    EXPECT_EQ(readFile(installed), bytes);
    EXPECT_NE(fs::status(installed).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(namesIn(scratch.home() / "solitari"), std::vector<std::string>{"tolvenare.exe"});
}

TEST(CopyFile, OnlyAProgramIsMadeExecutable) {
    ScratchHome scratch;
    fs::create_directory(scratch.home() / "solitari");
    for (const char* name : {"tolvenare.exe", "SETUP.EXE", "vb5stkit.dll", "carta.wav"}) {
        writeFile(name, "bytes");
        fs::permissions(name, fs::perms(0640));
        EXPECT_EQ(codeOf(platform::copyFile(name, std::string("c:\\solitari\\") + name)),
                  std::nullopt);
    }
    auto mode = [&](const char* name) {
        return fs::status(scratch.home() / "solitari" / name).permissions();
    };
    EXPECT_EQ(mode("tolvenare.exe"), fs::perms(0750));
    EXPECT_EQ(mode("SETUP.EXE"), fs::perms(0750));
    EXPECT_EQ(mode("vb5stkit.dll"), fs::perms(0640));
    EXPECT_EQ(mode("carta.wav"), fs::perms(0640));
}

TEST(CopyFile, FailuresAreReportedAndLeaveNothingBehind) {
    ScratchHome scratch;
    fs::create_directory(scratch.home() / "solitari");
    writeFile("carta.wav", "RIFF");
    fs::create_directory("folder.mid");
    fs::create_directory(scratch.home() / "solitari" / "taken.wav");
    ASSERT_EQ(::mkfifo("fifo.wav", 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", "zero.wav"), 0);
    const struct {
        const char* source;
        const char* destination;
        ErrorCode code;
    } cases[] = {
        {"missing.wav", "c:\\solitari\\missing.wav", ErrorCode::FileNotFound},
        {"carta.wav", "c:\\nowhere\\carta.wav", ErrorCode::PathNotFound},
        {"folder.mid", "c:\\solitari\\folder.mid", ErrorCode::PermissionDenied},
        {"fifo.wav", "c:\\solitari\\fifo.wav", ErrorCode::DeviceIo},
        {"zero.wav", "c:\\solitari\\zero.wav", ErrorCode::DeviceIo},
        {"carta.wav", "c:\\solitari\\taken.wav", ErrorCode::PermissionDenied},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeOf(platform::copyFile(c.source, c.destination)), c.code) << c.source;
    EXPECT_EQ(namesIn(scratch.home() / "solitari"), std::vector<std::string>{"taken.wav"});
}

// The temporary file of a copy killed half-way is removed by the next copy of that target; a
// writer still running and other files keep theirs.
TEST(ReplacingFile, RemovesTemporariesOfWritersThatNoLongerRun) {
    ScratchHome scratch;
    const std::string dead = std::to_string(endedProcess());
    const std::vector<std::string> stale = {".tolvenare.exe.tmp" + dead + "-0",
                                            ".tolvenare.exe.tmp" + dead + "-3"};
    const std::vector<std::string> kept = {
        ".tolvenare.exe.tmp1-0",        // process 1 runs
        ".carta.wav.tmp" + dead + "-0", // another target's
        ".tolvenare.exe.tmp" + dead,    // not the pattern
        ".tolvenare.exe.tmp" + dead + "-0x",
        "tolvenare.exe.tmp" + dead + "-0",
    };
    for (const auto& name : stale)
        writeFile(name, "half a copy");
    for (const auto& name : kept)
        writeFile(name, "keep");

    platform::ReplacingFile file(scratch.cwd() / "tolvenare.exe", 0644);
    file.write("new", 3);
    EXPECT_EQ(file.commit(), 0);
    std::vector<std::string> expected = kept;
    expected.push_back("tolvenare.exe");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(scratch.cwd()), expected);
}

TEST(Errors, EachCodeHasItsItalianDescription) {
    const struct {
        int code;
        const char* description;
    } cases[] = {
        {75, "Errore di accesso al percorso/file"},
        {52, "Nome o numero di file non valido"},
        {53, "Impossibile trovare il file"},
        {76, "Impossibile trovare il percorso"},
        {70, "Autorizzazione negata"},
        {61, "Disco pieno"},
        {57, "Errore di I/O della periferica"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::error(ErrorCode(c.code)).description, c.description) << c.code;
}
