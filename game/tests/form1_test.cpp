// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/form1_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

using namespace tolvenare;
using namespace tolvenare::testing;

namespace {

// Drives a game window by mouse and keys and checks the outcome in the Partita board, the widgets
// and the log of the recording players. The fixture has already loaded and shown the window, so
// its tests start just after the first deal, with the opening commands in the log; tests that
// compare later commands clear it first. A test that expects a message box queues the answer
// before the click, because the click returns only when the box is closed. Where the program is to
// end, the steps run in a child process. The last test makes its own window, without players.
bool dealtAsANewGame(Partita& p) {
    int cards = 0;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 11; ++c)
            cards += p.Tavolo[r][c] != 0;
    return cards == 40 && p.Tavolo[1][2] == 0 && p.Tavolo[2][2] == 0 && p.Tavolo[3][2] == 0 &&
           p.Tavolo[4][2] == 0 && p.Tentativo == 1;
}

// Alt with a button's letter, typed as the player does: to the focused widget of the box,
// once it is the active window.
void pressAccessKey(QWidget* box, Qt::Key letter) {
    // A failed ASSERT leaves just this helper and not the caller, but it does keep the key from
    // being sent to a missing box.
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
}

} // namespace

TEST_F(Form1Test, GeometryAtFifteenTwipsPerPixel) {
    // The pixel numbers below hold at 96 dots per inch: 1440 twips to the inch give 15 twips per
    // pixel.
    ASSERT_EQ(window->logicalDpiX(), 96);
    Partita& p = window->partita();
    // A cell is a card plus a gap of 2 pixels: 670 / 15 + 2 is about 46.67 wide, and 72 + 2 = 74
    // high.
    EXPECT_FLOAT_EQ(p.LarghezzaCella, 670.0f / 15 + 2);
    EXPECT_FLOAT_EQ(p.AltezzaCella, 74.0f);

    const QRectF outer = window->outerTwips();
    EXPECT_FLOAT_EQ(outer.width(), 8050);
    EXPECT_FLOAT_EQ(outer.height(), 6105);
    const QRect screen = window->screen()->geometry();
    // Centring is worked out in twips. On a screen 1920 pixels wide, x is (28800 - 8050) / 2 =
    // 10375 twips.
    EXPECT_FLOAT_EQ(outer.x(), (screen.width() * 15.0f - 8050) / 2);
    EXPECT_FLOAT_EQ(outer.y(), (screen.height() * 15.0f - 6105) / 2);
    // Without a window manager there is no frame: the window is its outer size.
    EXPECT_EQ(window->frameGeometry().size(), QSize(537, 407));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the user cannot resize it";

    // The pictures differ slightly in width, 44.67, 45 and 44.8 pixels, while the cells share one
    // width. The columns therefore stay aligned whichever card lies in them.
    EXPECT_FLOAT_EQ(window->carta(1)->pictureSize().width(), 670.0f / 15);
    EXPECT_FLOAT_EQ(window->carta(18)->pictureSize().width(), 45.0f);
    EXPECT_FLOAT_EQ(window->carta(2)->pictureSize().width(), 44.8f);
    EXPECT_FLOAT_EQ(window->carta(2)->pictureSize().height(), 72.0f);

    EXPECT_EQ(window->players().MMC1->geometry(), QRect(45, 307, 423, 39));
    EXPECT_TRUE(window->players().MMC1->isVisible());
    EXPECT_EQ(window->players().MMCW->geometry(), QRect(307, 371, 22, 20));
    EXPECT_FALSE(window->players().MMCW->isVisible());
}

TEST_F(Form1Test, LookOfTheWindow) {
    EXPECT_EQ(window->windowTitle(), "Orvalisco - Tolvenare a dieci carte");
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowIcon().isNull());
    // Right of column 11 the dark red background shows.
    const QImage client = window->clientArea()->grab().toImage();
    // The eleven columns end at 11 × 46.67, about 513, so x = 525 is past the last one.
    EXPECT_EQ(client.pixelColor(525, 20), QColor(64, 0, 0));
    // Row 4 starts at 3 × 74 = 222 and its card is 72 high, ending at 294; y = 300 is below it.
    EXPECT_EQ(client.pixelColor(46, 300), QColor(64, 0, 0)) << "gap below a card of row 4";
}

TEST_F(Form1Test, FirstShowDealsOnceAndStartsTheMusic) {
    EXPECT_TRUE(dealtAsANewGame(window->partita()));
    // The whole log is compared, so one command more or less, or another order, fails. The device
    // types come first, then the run of openPlayers, then the Play of startMusic after the deal.
    const QStringList opened = {
        "MMC1 DeviceType sequencer", "MMCW DeviceType WaveAudio", "MMCW FileName carta.wav",
        "MMC1 Command Close",        "MMC1 FileName 10carte.mid", "MMC1 Command Open",
        "MMCW Command Close",        "MMCW Command Open",         "MMC1 Command Play"};
    EXPECT_EQ(players.log, opened);

    // Minimising, restoring, hiding and showing again start no new game.
    const auto before = window->partita().Tavolo;
    window->showMinimized();
    QApplication::processEvents();
    window->showNormal();
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->partita().Tavolo, before);
    EXPECT_EQ(players.log, opened);
}

TEST_F(Form1Test, MenusAsTheyStart) {
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"Partita", "Opzioni", "Guida"}));
    EXPECT_FALSE(window->menuBar()->isNativeMenuBar()) << "the menus would leave the window";

    const struct {
        const char* name;
        const char* caption;
        QKeySequence key;
        bool checked;
    } items[] = {{"Nuova", "&Dai carte", Qt::Key_F2, false},
                 {"esci", "&Esci", {}, false},
                 {"suoni", "&Suoni", Qt::CTRL | Qt::Key_W, true},
                 {"tips", "&ToolTips", Qt::CTRL | Qt::Key_T, true},
                 {"istruzioni", "Istruzioni", Qt::Key_F1, false}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        QAction* action = window->menuItem(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->shortcut(), item.key);
        EXPECT_EQ(action->isChecked(), item.checked);
        EXPECT_TRUE(action->isEnabled());
    }
    QList<QAction*> partita = window->menuBar()->actions()[0]->menu()->actions();
    ASSERT_EQ(partita.size(), 3);
    EXPECT_TRUE(partita[1]->isSeparator());
}

TEST_F(Form1Test, TooltipsInBothStates) {
    // Cards are numbered by suit in tens: 17 is the seventh card of the second ten, Coppe, and 31
    // the first of the fourth, Spade.
    EXPECT_EQ(window->carta(17)->toolTip(), "7 di Coppe");
    EXPECT_EQ(window->carta(1)->toolTip(), "Asso di Bastoni");
    key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(window->menuItem("tips")->isChecked());
    for (int16_t n = 1; n <= 40; ++n)
        EXPECT_TRUE(window->carta(n)->toolTip().isEmpty()) << n;

    key(Qt::Key_F2); // the option survives a new game
    EXPECT_FALSE(window->menuItem("tips")->isChecked());
    EXPECT_TRUE(window->carta(5)->toolTip().isEmpty());

    key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(window->menuItem("tips")->isChecked());
    // Switching the option back on writes the texts anew. The numbered cards then begin with a
    // space and the ace does not, unlike the texts of the first deal, and the comparison is exact.
    EXPECT_EQ(window->carta(17)->toolTip(), " 7 di Coppe");
    EXPECT_EQ(window->carta(40)->toolTip(), " 10 di Spade");
    EXPECT_EQ(window->carta(31)->toolTip(), "Asso di Spade");
}

TEST_F(Form1Test, CardSoundFollowsSuoni) {
    // The 2 of Bastoni waits for the empty cell after its ace.
    Tableau t = kBlocked;
    // Rows and columns count from 0 here but from 1 in Tavolo. The gap at index 1 is therefore
    // Tavolo[1][2], and card 2 at index 4 starts from Tavolo[1][5].
    t[0] = {1, 0, 10, 5, 2, 3, 4, 6, 7, 8, 9};
    layOut(t);
    key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window->menuItem("suoni")->isChecked());
    players.log.clear();
    click(2);
    EXPECT_EQ(window->partita().Tavolo[1][2], 2);
    EXPECT_FALSE(players.log.contains("MMCW Command Play"));

    key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(window->menuItem("suoni")->isChecked());
    // The move is taken back by hand in both places that hold it, the board and the card widget.
    // Column 5 begins four cell widths from the left edge, hence the factor 4.
    window->partita().Tavolo[1][2] = 0;
    window->partita().Tavolo[1][5] = 2;
    window->carta(2)->moveTo({4 * window->partita().LarghezzaCella, 0});
    players.log.clear();
    click(2);
    // Just the first two entries are compared, so anything the same click logs after the card
    // sound does not matter here.
    EXPECT_EQ(players.log.mid(0, 2), (QStringList{"MMCW Command Play", "MMCW From 0"}));
}

TEST_F(Form1Test, NewDealReloadsTheMusicAndKeepsTheOptions) {
    // One option is moved off its starting value and the other left on it. A deal that reset the
    // options would switch Suoni back on and show up at the end.
    key(Qt::Key_W, Qt::ControlModifier);
    layOut(kBlocked);
    // With the attempt at 3, dealtAsANewGame can succeed only if the deal sets it back to 1.
    window->partita().Tentativo = 3;
    players.log.clear();
    key(Qt::Key_F2);
    EXPECT_TRUE(dealtAsANewGame(window->partita()));
    // Unlike the opening run, a new deal sets From to 0 and leaves the card-sound player alone.
    EXPECT_EQ(players.log, (QStringList{"MMC1 Command Close", "MMC1 FileName 10carte.mid",
                                        "MMC1 From 0", "MMC1 Command Open", "MMC1 Command Play"}));
    EXPECT_FALSE(window->menuItem("suoni")->isChecked());
    EXPECT_TRUE(window->menuItem("tips")->isChecked());
}

TEST_F(Form1Test, BlockedPositionAsksForAFurtherAttempt) {
    layOut(kBlocked);
    // The answer is queued before the click because the box runs its own event loop inside the
    // click. Queued afterwards, it would come too late: the click would still be waiting for it.
    answerNextBox(QMessageBox::Yes, [](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Ce la puoi ancora fare.....");
        EXPECT_EQ(box->text(), "2° Tentativo");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::Yes));
        EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove('&'), "Sì");
        EXPECT_EQ(box->button(QMessageBox::No)->text().remove('&'), "No");
    });
    click(2);
    Partita& p = window->partita();
    EXPECT_EQ(p.Tentativo, 2);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(p.Tavolo[r][2], 0) << "each row keeps its first card alone";
}

TEST_F(Form1Test, ClicksWhileADialogIsOpenDoNothing) {
    layOut(kBlocked);
    const auto blocked = window->partita().Tavolo;
    answerNextBox(QMessageBox::Yes, [this, blocked](QMessageBox*) {
        // A real click through the window system, on a card that could otherwise move.
        QWindow* handle = window->windowHandle();
        QPoint onCard = window->carta(21)->mapTo(window.get(), QPoint(10, 10));
        QTest::mouseClick(handle, Qt::LeftButton, {}, onCard);
        EXPECT_EQ(window->partita().Tavolo, blocked);
        // The attempt is counted before the question appears, so it is already 2 while the box is
        // open, and after the answer it must still be 2.
        EXPECT_EQ(window->partita().Tentativo, 2);
    });
    click(2);
    EXPECT_EQ(window->partita().Tentativo, 2);
}

TEST_F(Form1Test, WinPlaysTheTuneBeforeTheDialog) {
    layOut(kWon);
    players.log.clear();
    answerNextBox(QMessageBox::Yes, [this](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Complimenti!");
        EXPECT_EQ(box->text(), "Altra partita?");
        EXPECT_TRUE(players.log.contains("MMC1 FileName bump.mid"));
        // The log is read while the box is open. With Play as its last entry, the tune was started
        // before the question and nothing has stopped it since.
        EXPECT_EQ(players.log.last(), "MMC1 Command Play");
    });
    click(40);
    EXPECT_TRUE(dealtAsANewGame(window->partita()));
    // The log also holds the commands of the win tune, so the reload is looked for in the last
    // five entries.
    EXPECT_EQ(players.log.mid(players.log.size() - 5),
              (QStringList{"MMC1 Command Close", "MMC1 FileName 10carte.mid", "MMC1 From 0",
                           "MMC1 Command Open", "MMC1 Command Play"}));
}

TEST_F(Form1Test, NoEndsTheProgramAfterClosingTheMusic) {
    layOut(kBlocked);
    // EXPECT_EXIT runs the block in a child process, so the exit does not take the test run with
    // it. The pattern is matched against the child's error output, and its $ wants the close
    // command to be the last thing there. The lower-case close is the one sent by closeMusic; the
    // reloads write Close.
    EXPECT_EXIT(
        {
            answerNextBox(QMessageBox::No);
            click(2);
            std::fprintf(stderr, "still running\n");
        },
        ::testing::ExitedWithCode(0), "MMC1 Command close\n$");
}

TEST_F(Form1Test, ClosingAndEsciEndTheProgram) {
    // Closing happens in the child process, so this window is still open for the second check.
    EXPECT_EXIT(window->close(), ::testing::ExitedWithCode(0), "MMC1 Command close\n$");
    EXPECT_EXIT(window->menuItem("esci")->trigger(), ::testing::ExitedWithCode(0),
                "MMC1 Command close\n$");
}

TEST_F(Form1Test, HelpAsksForTheViewerBesideTheGame) {
    key(Qt::Key_F1);
    // The fixture's callback takes the request and stores it, so no viewer is started here.
    ASSERT_EQ(helpRequests.size(), 1u);
    const help::HelpRequest& request = helpRequests[0];
    EXPECT_EQ(request.file, "Tolvenare.hlp");
    EXPECT_EQ(request.window, window->frameGeometry());
    EXPECT_EQ(request.client, window->geometry());
    const QPoint cardsOrigin = window->clientArea()->mapToGlobal(QPoint(0, 0));
    // Eleven columns of 46.67 make 513 whole pixels, and four rows of 74 make 296.
    EXPECT_EQ(request.tableau, QRect(cardsOrigin, QSize(513, 296))) << "11 by 4 cells";
    EXPECT_TRUE(dealtAsANewGame(window->partita())) << "the game goes on";

    // The request survives the trip through the viewer's command line.
    QList<QByteArray> words = {"tolvenare.exe"};
    for (const QString& argument : request.arguments())
        words << argument.toLocal8Bit();
    // The pointers refer to the bytes held by words, which must stay unchanged until fromArguments
    // has read them.
    std::vector<const char*> argv;
    for (const QByteArray& word : words)
        argv.push_back(word.constData());
    const auto back = help::HelpRequest::fromArguments(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->file, request.file);
    EXPECT_EQ(back->window, request.window);
    EXPECT_EQ(back->client, request.client);
    EXPECT_EQ(back->tableau, request.tableau);
    // Neither a bare program name nor one of Qt's own options may be taken for a help request.
    const char* game[] = {"tolvenare.exe"};
    EXPECT_FALSE(help::HelpRequest::fromArguments(1, game).has_value());
    const char* qtOption[] = {"tolvenare.exe", "-reverse"};
    EXPECT_FALSE(help::HelpRequest::fromArguments(2, qtOption).has_value());
}

// Every question of the position check: neither Escape nor a close request answers it; its
// buttons do, by mouse or by their access keys.
TEST_F(Form1Test, QuestionsAreAnsweredOnlyByTheirButtons) {
    const struct {
        const Tableau* layout;
        const char* title;
        int16_t clicked;
    } questions[] = {{&kBlocked, "Ce la puoi ancora fare.....", 2}, {&kWon, "Complimenti!", 40}};
    for (const auto& question : questions) {
        SCOPED_TRACE(question.title);
        layOut(*question.layout);
        bool looked = false;
        // Capturing locals by reference works because the click below does not return before this
        // function has run and answered the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), question.title);
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_FALSE(box->close()) << "a close request is refused";
            // A close event starts out accepted, so it reads as refused only if the box ignores it
            // explicitly.
            QCloseEvent closing;
            QApplication::sendEvent(box, &closing);
            EXPECT_FALSE(closing.isAccepted());
            // Pending events are handled first, so that a close put off to the event loop would
            // also be noticed.
            QApplication::processEvents();
            EXPECT_TRUE(box->isVisible()) << "the question is still open";
            EXPECT_EQ(QApplication::activeModalWidget(), box);
            const Qt::WindowFlags flags = box->windowFlags();
            EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowMaximizeButtonHint));
            looked = true;
            pressAccessKey(box, Qt::Key_S); // Sì
        });
        click(question.clicked);
        // This shows that the checks inside the box ran to their end and were not skipped by an
        // early return.
        EXPECT_TRUE(looked);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Alt+S answered it";
        // The two layouts end differently: the blocked one goes on to attempt 2, the won one to a
        // new deal at attempt 1.
        EXPECT_TRUE(window->partita().Tentativo == 2 || dealtAsANewGame(window->partita()));
    }
}

TEST_F(Form1Test, AltNAnswersNo) {
    layOut(kBlocked);
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, [] {
                pressAccessKey(QApplication::activeModalWidget(), Qt::Key_N); // No
            });
            click(2);
            std::fprintf(stderr, "still running\n");
        },
        ::testing::ExitedWithCode(0), "MMC1 Command close\n$");
}

// The title carries the message: the box leaves the window manager room for all of it and
// for the title bar's buttons, and stands below the cards, inside the screen.
TEST_F(Form1Test, QuestionsShowTheirWholeTitleBelowTheCards) {
    // The blocked layout appears twice because the attempt decides its title: at 1 a further
    // attempt is offered, at 3 the title is Peccato !!!.
    const struct {
        const Tableau* layout;
        int attempt;
        const char* title;
        int16_t clicked;
    } questions[] = {{&kBlocked, 1, "Ce la puoi ancora fare.....", 2},
                     {&kBlocked, 3, "Peccato !!!", 2},
                     {&kWon, 1, "Complimenti!", 40}};
    for (const auto& question : questions) {
        SCOPED_TRACE(question.title);
        layOut(*question.layout);
        window->partita().Tentativo = static_cast<int16_t>(question.attempt);
        answerNextBox(QMessageBox::Yes, [this](QMessageBox* box) {
            // The title is measured in bold, usually the wider face, since the window manager's
            // own title font is not known here. A title of 180 pixels asks for a box of at least
            // 300.
            QFont bold = box->font();
            bold.setBold(true);
            const int title = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            EXPECT_GE(box->width(), title + 120);
            EXPECT_GE(box->width(), 190) << "never narrower than a plain message box";
            const QRect cards = window->tableauOnScreen();
            // QRect::bottom() is the last row inside the rectangle: cards from y = 100 and 296
            // high have bottom 395, and the box starts at 396.
            EXPECT_EQ(box->frameGeometry().top(), cards.bottom() + 1);
            // Centres of rectangles with even and odd widths can differ by a pixel through
            // rounding.
            EXPECT_NEAR(box->frameGeometry().center().x(), window->frameGeometry().center().x(), 1);
            EXPECT_TRUE(window->screen()->availableGeometry().contains(box->frameGeometry()));
        });
        click(question.clicked);
    }
}

TEST_F(Form1Test, CtrlCCopiesThePositionAsTheSolverReadsIt) {
    layOut(kBlocked);
    // Text left over from earlier must not pass for the copied position.
    QGuiApplication::clipboard()->clear();
    key(Qt::Key_C, Qt::ControlModifier);
    // Empty parts are skipped, so a closing line break or padding between the numbers does not
    // change the counts.
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    for (int r = 0; r < 4; ++r) {
        const QStringList numbers = lines[r].split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(numbers.size(), 11) << lines[r].toStdString();
        for (int c = 0; c < 11; ++c)
            EXPECT_EQ(numbers[c].toInt(), kBlocked[r][c])
                << "row " << r + 1 << ", column " << c + 1;
    }
    EXPECT_EQ(window->partita().Tentativo, 1) << "copying is no move";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Form1Test, CardsAreNamedForScreenReadersWhateverTheTooltips) {
    // The names are read with the tooltips on, off and on again. The third pass matters because
    // switching on rewrites the tooltips with a leading space, which must not reach the names.
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(window->carta(17)->accessibleName(), "7 di Coppe");
        EXPECT_EQ(window->carta(10)->accessibleName(), "10 di Bastoni");
        EXPECT_EQ(window->carta(31)->accessibleName(), "Asso di Spade");
        key(Qt::Key_T, Qt::ControlModifier); // off, on, off
    }
}

TEST(Form1WithoutComponent, PlaysSilently) {
    QTemporaryDir home;
    // The environment belongs to the whole process, so the old value is kept for the tests that
    // follow.
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    {
        // HOME must already be changed here: playersFromComponent looks for the component once per
        // process and keeps the outcome, found or not.
        Form1 window; // looks for mci32.ocx beside the test and in the empty home
        window.Form_Load();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        EXPECT_EQ(window.players().MMC1, nullptr);
        EXPECT_EQ(window.players().MMCW, nullptr);
        EXPECT_TRUE(dealtAsANewGame(window.partita()));
        // The new deal goes through reloadMusic and startMusic with null players, which must leave
        // the deal itself unaffected.
        QTest::keyClick(&window, Qt::Key_F2);
        EXPECT_TRUE(dealtAsANewGame(window.partita()));
    }
    qputenv("HOME", previousHome);
}
