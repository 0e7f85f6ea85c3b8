#include "media_folder.h"
#include "platform/system_directory.h"
#include "recording_surface.h"
#include "run/installazione.h"
#include "scripted_ui.h"
#include "small_disk.h"

#include <gtest/gtest.h>

#include <functional>

namespace setup {

namespace fs = std::filesystem;

namespace {

const std::string kQuestion = "Si vuole creare un collegamento sulla scrivania?";
const std::string kCopied = "I files sono stati copiati in 'c:\\solitari\\'";
const std::string kDone = "Set-up completato";

struct Outcome {
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    long beeps = 0;
};

// Runs the installer in the current directory with the question answered `yes` or not.
Outcome install(bool yes) {
    RecordingSurface surface(800, 510);
    ScriptedUi ui(yes);
    Installazione run(surface, ui);
    EXPECT_THROW(run.Form_Activate(), ScriptedUi::ProgramEnded);
    return {ui.questions, ui.messages,
            std::count_if(surface.calls.begin(), surface.calls.end(), [](const auto& call) {
                return call.kind == RecordingSurface::Kind::Beep;
            })};
}

const fs::path kPlantedLinkLibrary = ".local/lib/vb5stkit.dll";

// Every file installed under the home folder, by its path there, with its bytes.
std::map<std::string, std::string> installed(const fs::path& home) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (entry.is_regular_file() && fs::relative(entry.path(), home) != kPlantedLinkLibrary)
            files[fs::relative(entry.path(), home).string()] = readFile(entry.path());
    return files;
}

std::map<std::string, std::string> layout(const std::map<std::string, std::string>& media,
                                          std::initializer_list<const char*> names) {
    std::map<std::string, std::string> files;
    for (std::string name : names)
        files[(name == "mci32.ocx" ? ".local/lib/" : "solitari/") + name] = media.at(name);
    return files;
}

const std::initializer_list<const char*> kFileSet = {"bump.mid",      "10carte.mid", "carta.wav",
                                                     "tolvenare.hlp", "mci32.ocx",   "vb5stkit.dll",
                                                     "tolvenare.exe"};

// Where the installer finds the link library when its own folder has none.
void plantLinkLibrary(const char* module) {
    fs::copy_file(module,
                  platform::systemDirectory().parent_path().parent_path() / kPlantedLinkLibrary);
}

} // namespace

TEST(Run, FirstInstallCopiesTheFileSetAndReportsWhereOnNo) {
    ScratchHome scratch;
    const auto media = writeMediaFolder();
    fs::permissions("tolvenare.exe", fs::perms(0755));

    const Outcome outcome = install(false);
    EXPECT_EQ(installed(scratch.home()), layout(media, kFileSet));
    EXPECT_NE(fs::status(scratch.home() / "solitari" / "tolvenare.exe").permissions() &
                  fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_EQ(outcome.questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{kCopied, kDone}));
    EXPECT_EQ(outcome.beeps, 4);
}

TEST(Run, SecondRunSkipsTheExistingFolderAndCopiesEverythingAgain) {
    ScratchHome scratch;
    const auto media = writeMediaFolder();
    install(false);
    const auto firstInstall = installed(scratch.home());
    const auto newMedia = writeMediaFolder();
    for (const char* name : kFileSet)
        writeFile(name, "new " + newMedia.at(name));

    const Outcome outcome = install(false);
    auto expected = layout(media, kFileSet);
    for (auto& [path, bytes] : expected)
        bytes = "new " + bytes;
    EXPECT_NE(installed(scratch.home()), firstInstall);
    EXPECT_EQ(installed(scratch.home()), expected);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{kCopied, kDone}));
}

TEST(Run, YesMakesTheLauncherAndReportsOnlyTheEnd) {
    ScratchHome scratch;
    writeMediaFolder();
    plantLinkLibrary(STKIT_MODULE);

    const Outcome outcome = install(true);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{kDone});
    const std::string launcher = readFile(scratch.home() / "Desktop" / "Tolvenare.desktop");
    EXPECT_NE(launcher.find("\nExec=\"" + (scratch.home() / "solitari" / "tolvenare.exe").string() +
                            "\"\n"),
              std::string::npos)
        << launcher;
}

// Each failure shows its one message and ends the run where it happened: no later file is
// copied, and the end is never reported.
TEST(Run, FailuresAreReportedWithTheFileBeingCopied) {
    const struct {
        const char* what;
        std::function<void(const ScratchHome&)> arrange;
        bool yes;
        std::string message;
        std::initializer_list<const char*> copied;
    } cases[] = {
        {"source missing",
         [](const ScratchHome&) { fs::remove("carta.wav"); },
         false,
         "Impossibile trovare il file 'carta.wav'",
         {"bump.mid", "10carte.mid"}},
        {"link library missing", [](const ScratchHome&) {}, true,
         "Errore durante il caricamento della DLL 'tolvenare.exe'", kFileSet},
        {"link library without its entry point",
         [](const ScratchHome&) { plantLinkLibrary(MODULE_WITHOUT_ENTRY); }, true,
         "Impossibile trovare il punto di ingresso della DLL 'tolvenare.exe'", kFileSet},
        {"game folder blocked by a file",
         [](const ScratchHome& scratch) {
             fs::create_directories(scratch.home() / "solitari" / "tolvenare.exe");
         },
         false,
         "Autorizzazione negata 'tolvenare.exe'",
         {"bump.mid", "10carte.mid", "carta.wav", "tolvenare.hlp", "mci32.ocx", "vb5stkit.dll"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchHome scratch;
        const auto media = writeMediaFolder();
        c.arrange(scratch);
        const Outcome outcome = install(c.yes);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(installed(scratch.home()), layout(media, c.copied));
        EXPECT_EQ(outcome.beeps, c.yes ? 4 : 0);
    }
}

// A failure before the first copy shows an empty file name.
TEST(Run, FailuresBeforeTheFirstCopyNameNoFile) {
    const struct {
        const char* what;
        fs::path (*home)(const fs::path& root);
    } cases[] = {
        {"home under a file",
         [](const fs::path& root) {
             writeFile(root / "file", "");
             return root / "file" / "home";
         }},
        {"system directory too long for its buffer",
         [](const fs::path& root) { return root / std::string(250, 'h'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchHome scratch;
        writeMediaFolder();
        const fs::path home = c.home(scratch.home());
        ::setenv("HOME", home.c_str(), 1);
        const Outcome outcome = install(false);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"Impossibile trovare il percorso ''"});
        EXPECT_FALSE(fs::exists(home / "solitari"));
    }
}

class RunOnSmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string reason = SmallDisk::unavailable(); !reason.empty())
            GTEST_SKIP() << reason;
    }
    ScratchHome scratch_;
    std::map<std::string, std::string> media_ = writeMediaFolder();
    SmallDisk disk_;
};

TEST_F(RunOnSmallDisk, ReadOnlyGameFolderIsReportedAndKeepsTheOldFiles) {
    ASSERT_EQ(disk_.mountOver(scratch_.home() / "solitari", "64k"), 0);
    writeFile(scratch_.home() / "solitari" / "bump.mid", "old tune");
    ASSERT_EQ(disk_.remountReadOnly(), 0);

    const Outcome outcome = install(false);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Autorizzazione negata 'bump.mid'"});
    EXPECT_EQ(installed(scratch_.home()),
              (std::map<std::string, std::string>{{"solitari/bump.mid", "old tune"}}));
}

TEST_F(RunOnSmallDisk, FullDiskIsReportedAndLeavesNoTruncatedFile) {
    ASSERT_EQ(disk_.mountOver(scratch_.home() / "solitari", "64k"), 0);
    writeFile(scratch_.home() / "solitari" / "tolvenare.exe", "old game");
    const std::string bigGame(100 * 1024, 'g');
    writeFile("tolvenare.exe", bigGame);

    const Outcome outcome = install(false);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Disco pieno 'tolvenare.exe'"});
    auto expected = layout(media_, {"bump.mid", "10carte.mid", "carta.wav", "tolvenare.hlp",
                                    "mci32.ocx", "vb5stkit.dll"});
    expected["solitari/tolvenare.exe"] = "old game";
    EXPECT_EQ(installed(scratch_.home()), expected);
}

TEST_F(RunOnSmallDisk, LauncherThatCannotBeWrittenIsReported) {
    ASSERT_EQ(disk_.mountOver(scratch_.home() / "Desktop", "64k"), 0);
    ASSERT_EQ(disk_.remountReadOnly(), 0);
    plantLinkLibrary(STKIT_MODULE);

    const Outcome outcome = install(true);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Autorizzazione negata 'tolvenare.exe'"});
}

} // namespace setup
