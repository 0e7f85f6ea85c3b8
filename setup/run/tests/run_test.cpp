// SPDX-License-Identifier: GPL-3.0-or-later
#include "media_folder.h"
#include "platform/home_folder.h"
#include "platform/system_directory.h"
#include "recording_surface.h"
#include "run/install_run.h"
#include "scripted_ui.h"
#include "small_disk.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace setup {

namespace fs = std::filesystem;

namespace {

const std::string kQuestion = "Si vuole creare un collegamento sulla scrivania?";
const std::string kCopied = "I files sono stati copiati in 'c:\\solitari\\'";
const std::string kDone = "Set-up completato";

const std::string kNoLink = "Impossibile creare il collegamento sulla scrivania: ";

struct Outcome {
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    long beeps = 0;
    int status = -1;
};

// Runs the installer in the current directory with the question answered `yes` or not.
Outcome install(bool yes) {
    RecordingSurface surface(800, 510);
    ScriptedUi ui(yes);
    InstallRun run(surface, ui);
    Outcome outcome;
    try {
        run.Form_Activate();
        ADD_FAILURE() << "the run came back";
    } catch (const ScriptedUi::ProgramEnded& end) {
        outcome.status = end.status;
    }
    outcome.questions = ui.questions;
    outcome.messages = ui.messages;
    outcome.beeps = std::count_if(surface.calls.begin(), surface.calls.end(), [](const auto& call) {
        return call.kind == RecordingSurface::Kind::Beep;
    });
    return outcome;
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
                                          const std::vector<const char*>& names) {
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
    const fs::path planted = platform::homeFolder() / kPlantedLinkLibrary;
    fs::create_directories(planted.parent_path());
    fs::copy_file(module, planted);
}

} // namespace

// The media's copy of the game has lost its execute bits; the installed one has them again,
// and only the game is made a program.
TEST(Run, FirstInstallCopiesTheFileSetAndReportsWhereOnNo) {
    ScratchHome scratch;
    const auto media = writeMediaFolder();
    for (const char* name : kFileSet)
        fs::permissions(name, fs::perms(0644));

    const Outcome outcome = install(false);
    EXPECT_EQ(installed(scratch.home()), layout(media, kFileSet));
    for (const auto& [path, bytes] : layout(media, kFileSet))
        EXPECT_EQ(fs::status(scratch.home() / path).permissions(),
                  fs::perms(path == "solitari/tolvenare.exe" ? 0755 : 0644))
            << path;
    EXPECT_EQ(outcome.questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{kCopied, kDone}));
    EXPECT_EQ(outcome.beeps, 4);
    EXPECT_EQ(outcome.status, 0);
}

// A copy killed half-way left its temporary file; the next run removes it.
TEST(Run, StaleTemporaryFilesOfAKilledRunAreRemoved) {
    ScratchHome scratch;
    const auto media = writeMediaFolder();
    fs::create_directories(scratch.home() / "solitari");
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    writeFile(scratch.home() / "solitari" / (".tolvenare.exe.tmp" + std::to_string(child) + "-0"),
              "half a game");

    install(false);
    EXPECT_EQ(installed(scratch.home()), layout(media, kFileSet));
}

// A backslash in the home folder's name is part of the name: everything lands inside it.
TEST(Run, AHomeWithBackslashesKeepsEveryFileInside) {
    ScratchHome scratch;
    const auto media = writeMediaFolder();
    const fs::path home = scratch.home() / "u\\..\\..\\..\\x";
    fs::create_directory(home);
    ::setenv("HOME", home.c_str(), 1);

    const Outcome outcome = install(false);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{kCopied, kDone}));
    EXPECT_EQ(installed(home), layout(media, kFileSet));
    EXPECT_FALSE(fs::exists(scratch.home() / "u/../../../x/.local/lib/mci32.ocx"))
        << "the component where the backslashes as separators would lead";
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
    EXPECT_EQ(outcome.status, 0);
    const std::string launcher = readFile(scratch.home() / "Desktop" / "Tolvenare.desktop");
    EXPECT_NE(launcher.find("\nExec=\"" + (scratch.home() / "solitari" / "tolvenare.exe").string() +
                            "\"\n"),
              std::string::npos)
        << launcher;
}

// The link library runs but cannot make the launcher: a box says so and why, then the run
// completes as on success, every file in place.
TEST(Run, ALauncherThatCannotBeMadeIsReportedAndTheRunCompletes) {
    const struct {
        const char* what;
        std::function<void(const ScratchHome&)> arrange;
        std::string reason;
    } cases[] = {
        {"desktop is a file",
         [](const ScratchHome& scratch) { writeFile(scratch.home() / "Desktop", "a file"); },
         "Impossibile trovare il percorso"},
        {"home folder not valid UTF-8",
         [](const ScratchHome& scratch) {
             const fs::path home = scratch.home() / "anna\xe8";
             fs::create_directory(home);
             ::setenv("HOME", home.c_str(), 1);
         },
         "Nome o numero di file non valido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchHome scratch;
        const auto media = writeMediaFolder();
        c.arrange(scratch);
        plantLinkLibrary(STKIT_MODULE);
        const Outcome outcome = install(true);
        EXPECT_EQ(outcome.messages, (std::vector<std::string>{kNoLink + c.reason, kDone}));
        EXPECT_EQ(outcome.status, 0);
        for (const auto& [path, bytes] : layout(media, kFileSet))
            EXPECT_EQ(readFile(platform::homeFolder() / path), bytes) << path;
    }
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
        {"source a FIFO",
         [](const ScratchHome&) {
             fs::remove("carta.wav");
             ::mkfifo("carta.wav", 0644);
         },
         false,
         "Errore di I/O della periferica 'carta.wav'",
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
        EXPECT_EQ(outcome.status, 1);
    }
}

// The files are copied in the set's order: a missing source stops the run at its own place, with
// every file before it installed and none after it.
TEST(Run, AMissingSourceStopsTheCopiesAtItsPlaceInTheSet) {
    const std::vector<const char*> order = kFileSet;
    for (auto missing = order.begin(); missing != order.end(); ++missing) {
        SCOPED_TRACE(*missing);
        ScratchHome scratch;
        const auto media = writeMediaFolder();
        fs::remove(*missing);
        const Outcome outcome = install(false);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"Impossibile trovare il file '" +
                                                             std::string(*missing) + "'"});
        EXPECT_EQ(installed(scratch.home()), layout(media, {order.begin(), missing}));
        EXPECT_EQ(outcome.status, 1);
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
        EXPECT_EQ(outcome.status, 1);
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

TEST_F(RunOnSmallDisk, LauncherThatCannotBeWrittenIsReportedAndTheRunCompletes) {
    ASSERT_EQ(disk_.mountOver(scratch_.home() / "Desktop", "64k"), 0);
    ASSERT_EQ(disk_.remountReadOnly(), 0);
    plantLinkLibrary(STKIT_MODULE);

    const Outcome outcome = install(true);
    EXPECT_EQ(outcome.messages,
              (std::vector<std::string>{kNoLink + "Autorizzazione negata", kDone}));
    EXPECT_EQ(outcome.status, 0);
}

} // namespace setup
