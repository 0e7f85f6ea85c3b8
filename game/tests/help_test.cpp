// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer against the files a help folder may hold: it reads only regular files of a
// help page's size from its own folder, refuses what could hang or swell it, and places its
// window inside the screen.

#include "help/help_browser.h"
#include "help/help_file.h"
#include "help/help_viewer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tolvenare::help;

namespace {

class HelpFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString path(const QString& name) const { return folder.path() + '/' + name; }
    QString canonicalFolder() const { return QDir(folder.path()).canonicalPath(); }
    void write(const QString& name, const QByteArray& content) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void link(const QString& name, const QString& target) const {
        ASSERT_TRUE(QFile::link(target, path(name)));
    }

    QTemporaryDir folder;
};

QByteArray nested(const char* tag, int depth) {
    return "<" + QByteArray(tag) + ">" +
           QByteArray(tag).prepend('<').append('>').repeated(depth - 1) + "x" +
           QByteArray(tag).prepend("</").append('>').repeated(depth);
}

} // namespace

TEST_F(HelpFolder, ReadsOnlyRegularFilesOfAHelpPagesSize) {
    write("page.hlp", "<p>Regole</p>");
    ASSERT_EQ(::mkfifo(path("fifo.hlp").toLocal8Bit().constData(), 0600), 0);
    link("zero.hlp", "/dev/zero");
    link("random.hlp", "/dev/urandom");
    link("page-link.hlp", path("page.hlp"));
    QFile big(path("big.hlp"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(300LL * 1024 * 1024)); // sparse: costs no disk
    big.close();
    write("limit.hlp", QByteArray(kMaxFileBytes, 'a'));
    write("over.hlp", QByteArray(kMaxFileBytes + 1, 'a'));

    const struct {
        const char* name;
        bool read;
    } cases[] = {{"page.hlp", true},  {"page-link.hlp", true}, {"limit.hlp", true},
                 {"fifo.hlp", false}, {"zero.hlp", false},     {"random.hlp", false},
                 {"big.hlp", false},  {"over.hlp", false},     {"missing.hlp", false},
                 {".", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        const auto content = readRegularFile(path(c.name));
        EXPECT_LT(clock.elapsed(), 1000) << "no file makes the reader wait";
        EXPECT_EQ(content.has_value(), c.read);
    }
    EXPECT_EQ(*readRegularFile(path("page-link.hlp")), "<p>Regole</p>");
}

TEST(HelpStructure, NestingAndSizeOfTheMarkupAreBounded) {
    const struct {
        const char* what;
        QByteArray html;
        bool accepted;
    } cases[] = {
        {"64 nested divisions", nested("div", 64), true},
        {"65 nested divisions", nested("div", 65), false},
        {"200,000 nested divisions", nested("div", 200000), false},
        {"200,000 unclosed bold", QByteArray("<b>x").repeated(200000), false},
        {"paragraphs and items left open", QByteArray("<p>uno<li>due<td>tre").repeated(3000), true},
        {"line breaks and pictures", QByteArray("<br><img src=a.png><hr/>").repeated(6000), true},
        {"too many elements", QByteArray("<i>x</i>").repeated(20001), false},
        {"comments and text", QByteArray("<!-- x --> a < b <?x?>").repeated(10000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withinStructureLimits(c.html), c.accepted);
    }
}

TEST(HelpStructure, TheShippedHelpIsAPageTheViewerShows) {
    const auto page = readHelpPage(HELP_SOURCE);
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->contains("<title>Tolvenare - Guida</title>"));
}

TEST_F(HelpFolder, ShowsOnlyWhatLiesInItsOwnFolder) {
    write("guida.hlp", "<html><head><title>Tolvenare - Guida</title>"
                       "<link rel=stylesheet href=\"/dev/zero\">"
                       "<link rel=stylesheet href=\"stile.css\"></head><body>"
                       "<p><a href=\"altra.hlp\">altra</a> <a href=\"file:///etc/passwd\">pw</a> "
                       "<a href=\"/dev/zero\">zero</a> <a href=\"fuori.hlp\">fuori</a> "
                       "<a href=\"#fine\">fine</a></p>"
                       "<img src=\"/dev/zero\"><img src=\"zero.png\"><img src=\"carta.png\">"
                       "<p><a name=\"fine\"></a>Fine</p></body></html>");
    write("altra.hlp", "<html><head><title>Altra</title></head><body>Altra pagina</body></html>");
    write("stile.css", "p { color: red; }");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path("carta.png")));
    link("zero.png", "/dev/zero");
    link("fuori.hlp", "/etc/passwd");

    HelpBrowser viewer(canonicalFolder());
    QElapsedTimer clock;
    clock.start();
    viewer.setSource(QUrl::fromLocalFile(path("guida.hlp")));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(viewer.windowTitle(), "Tolvenare - Guida");
    EXPECT_TRUE(viewer.toPlainText().contains("Fine"));

    const struct {
        QUrl url;
        bool inFolder;
    } resources[] = {{QUrl("carta.png"), true},
                     {QUrl("stile.css"), true},
                     {QUrl::fromLocalFile(path("carta.png")), true},
                     {QUrl("zero.png"), false},
                     {QUrl("/dev/zero"), false},
                     {QUrl("file:///etc/passwd"), false},
                     {QUrl("fuori.hlp"), false},
                     {QUrl("../carta.png"), false},
                     {QUrl("http://example.org/carta.png"), false}};
    for (const auto& r : resources) {
        SCOPED_TRACE(r.url.toString().toStdString());
        EXPECT_EQ(viewer.fileInFolder(r.url).has_value(), r.inFolder);
    }

    // Links out of the folder do nothing; a page of the folder opens, and Alt+Left goes back.
    for (const char* away : {"file:///etc/passwd", "/dev/zero", "fuori.hlp"}) {
        emit viewer.anchorClicked(QUrl(away));
        EXPECT_EQ(viewer.windowTitle(), "Tolvenare - Guida") << away;
    }
    emit viewer.anchorClicked(QUrl("#fine"));
    EXPECT_EQ(viewer.source().fragment(), "fine");
    emit viewer.anchorClicked(QUrl("altra.hlp"));
    EXPECT_EQ(viewer.windowTitle(), "Altra");
    QTest::keyClick(&viewer, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(viewer.windowTitle(), "Tolvenare - Guida");
}

TEST_F(HelpFolder, EscapeClosesTheViewer) {
    write("guida.hlp", "<title>Tolvenare - Guida</title><p>Regole</p>");
    HelpBrowser viewer(canonicalFolder());
    viewer.setSource(QUrl::fromLocalFile(path("guida.hlp")));
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    viewer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer.isVisible());
}

// The game window centred as the load steps put it, with its cards; the viewer wants 562 x 645.
TEST(HelpPlacement, BesideTheGameWhereThereIsRoomElseHidingLeastOfTheCards) {
    const QSize wanted(562, 645);
    const struct {
        QSize screen;
        bool beside;
    } screens[] = {
        {{1920, 1080}, true}, {{1280, 1024}, false}, {{1024, 768}, false}, {{800, 600}, false}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.screen.width()) + "x" + std::to_string(s.screen.height()));
        const QRect screen(QPoint(0, 0), s.screen);
        const QRect game(QPoint((s.screen.width() - 537) / 2, (s.screen.height() - 407) / 2),
                         QSize(537, 407));
        const QRect cards(game.topLeft() + QPoint(1, 41), QSize(513, 296));
        const QRect viewer = placeViewer(game, cards, wanted, screen);
        EXPECT_TRUE(screen.contains(viewer));
        EXPECT_EQ(viewer.width(), wanted.width());
        EXPECT_EQ(viewer.height(), std::min(wanted.height(), s.screen.height()));
        EXPECT_EQ(!viewer.intersects(game), s.beside);
        if (!s.beside) {
            EXPECT_EQ(viewer.right(), screen.right()) << "the cards' right-hand columns show less";
        }
    }
}
