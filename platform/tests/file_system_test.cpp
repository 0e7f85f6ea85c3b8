#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/get_system_directory.h"
#include "platform/host_path.h"
#include "platform/system_directory.h"
#include "scratch_home.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

} // namespace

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

TEST(CopyFile, FailuresAreReportedAndLeaveNothingBehind) {
    ScratchHome scratch;
    fs::create_directory(scratch.home() / "solitari");
    writeFile("carta.wav", "RIFF");
    fs::create_directory("folder.mid");
    fs::create_directory(scratch.home() / "solitari" / "taken.wav");
    const struct {
        const char* source;
        const char* destination;
        ErrorCode code;
    } cases[] = {
        {"missing.wav", "c:\\solitari\\missing.wav", ErrorCode::FileNotFound},
        {"carta.wav", "c:\\nowhere\\carta.wav", ErrorCode::PathNotFound},
        {"folder.mid", "c:\\solitari\\folder.mid", ErrorCode::PermissionDenied},
        {"carta.wav", "c:\\solitari\\taken.wav", ErrorCode::PermissionDenied},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeOf(platform::copyFile(c.source, c.destination)), c.code) << c.source;
    EXPECT_EQ(namesIn(scratch.home() / "solitari"), std::vector<std::string>{"taken.wav"});
}

TEST(Errors, EachCodeHasItsItalianDescription) {
    const struct {
        int code;
        const char* description;
    } cases[] = {
        {75, "Errore di accesso al percorso/file"},
        {53, "Impossibile trovare il file"},
        {76, "Impossibile trovare il percorso"},
        {70, "Autorizzazione negata"},
        {61, "Disco pieno"},
        {57, "Errore di I/O della periferica"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::error(ErrorCode(c.code)).description, c.description) << c.code;
}
