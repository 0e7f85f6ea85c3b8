// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer against the files a help folder may hold: it reads only regular files of a
// help page's size from its own folder, refuses what could hang or swell it, and places its
// window inside the screen.

#include "help/help_browser.h"
#include "help/help_file.h"
#include "help/help_layout.h"
#include "help/help_viewer.h"
#include "help/page_pictures.h"
#include "help/viewer_claim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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
        {"paragraphs and items left open", QByteArray("<p>uno<li>due<td>tre").repeated(600), true},
        {"line breaks and pictures", QByteArray("<br><img src=a.png><hr/>").repeated(600), true},
        {"as many elements as a page may hold", QByteArray("<i>x</i>").repeated(kMaxElements),
         true},
        {"too many elements", QByteArray("<i>x</i>").repeated(kMaxElements + 1), false},
        {"comments and text", QByteArray("<!-- x --> a < b <?x?>").repeated(10000), true},
        {"divisions behind closing tags of no open element",
         QByteArray("<div></x>").repeated(kMaxElements), false},
        {"inner elements left open, closed with the outer one",
         QByteArray("<div><b><i>x</DIV>").repeated(kMaxElements / 3), true},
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
                       "<link rel=stylesheet type=text/css href=\"/dev/zero\">"
                       "<link rel=stylesheet type=text/css href=\"stile.css\"></head><body>"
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

namespace {

QByteArray tablesNested(int depth) {
    return QByteArray("<table border=1><tr><td>").repeated(depth) + "x" +
           QByteArray("</td></tr></table>").repeated(depth);
}

// count copies of pattern, each with its number in place of the "#".
QByteArray numbered(int count, const char* pattern) {
    QByteArray html;
    for (int n = 1; n <= count; ++n)
        html += QByteArray(pattern).replace("#", QByteArray::number(n));
    return html;
}

// The decoded pictures a shown page holds, each counted once, as the screen takes them.
qint64 pictureBytesHeld(QTextDocument& document) {
    QSet<qint64> seen;
    qint64 bytes = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (!image.isValid())
                continue;
            const QVariant held = document.resource(QTextDocument::ImageResource, image.name());
            const QPixmap picture = held.value<QPixmap>();
            if (!picture.isNull() && !seen.contains(picture.cacheKey())) {
                seen.insert(picture.cacheKey());
                bytes += 4LL * picture.width() * picture.height();
            }
        }
    return bytes;
}

} // namespace

// Pages made to cost the viewer: each is refused, or shown (laid out to its end and painted)
// within a second, holding no more pictures than a page may.
TEST_F(HelpFolder, ShowsWhatItCanWithinASecondOrNothing) {
    // 4000 x 3900: a file of a few kilobytes, 62 MB once decoded for the screen.
    QImage huge(4000, 3900, QImage::Format_Mono);
    huge.fill(0);
    ASSERT_TRUE(huge.save(path("big.png")));
    for (int n = 1; n <= 60; ++n)
        ASSERT_TRUE(QFile::copy(path("big.png"), path(QString("big%1.png").arg(n))));
    QImage over(4200, 4000, QImage::Format_Mono);
    over.fill(0);
    ASSERT_TRUE(over.save(path("over.png")));
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(path("small.png")));
    write("stile.css", numbered(40000, "p.c# b { color: red }\n"));
    ASSERT_LE(QFileInfo(path("stile.css")).size(), kMaxFileBytes);
    write("parte.css", numbered(400, "p.c# b { color: red }\n"));
    // The viewer works in the game's folder, which holds the help.
    const QString elsewhere = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    const struct {
        const char* what;
        QByteArray html;
        bool shown;
    } pages[] = {
        {"tables nested 4 deep", tablesNested(4), true},
        {"tables nested 5 deep", tablesNested(5), false},
        {"tables nested 22 deep", tablesNested(22), false},
        {"30 tables opened in each other's cells",
         QByteArray("<table border=1><tr><td>").repeated(30), false},
        {"nests of tables 4 deep, as many as a page may hold",
         tablesNested(4).repeated(kMaxElements / 12), true},
        {"tables 4 deep, 10 cells at each level",
         QByteArray("<table border=1><tr>" + QByteArray("<td>x").repeated(9) + "<td>").repeated(4) +
             "x",
         true},
        {"60 names of one huge picture", numbered(60, "<img src=\"big.png?#\">"), true},
        {"60 huge pictures", numbered(60, "<img src=\"big#.png\">"), true},
        {"one picture larger than a page may hold", "<img src=\"over.png\">", true},
        {"huge pictures behind the cells",
         "<table><tr>" + numbered(60, "<td background=\"big#.png\">x") + "</table>", true},
        {"a line of pictures, as many as a page may hold",
         numbered(kMaxPictures, "<img src=\"small.png?#\">"), true},
        {"one picture more", numbered(kMaxPictures + 1, "<img src=\"small.png?#\">"), false},
        {"as many pictures of files that are missing",
         numbered(kMaxPictures, "<img src=\"no#.png\">"), true},
        {"a word that cannot be broken, as long as a page may be",
         QByteArray(kMaxPageBytes - 32, 'x'), true},
        {"a page one byte too long", QByteArray(kMaxPageBytes - 31, 'x'), false},
        {"runs of bold, as many as a page may hold",
         QByteArray("<b>x</b>y").repeated(kMaxElements - 1), true},
        {"list items, as many as a page may hold",
         "<ul>" + QByteArray("<li>x").repeated(kMaxElements - 2), true},
        {"a style sheet of 400 rules for the elements a page may hold",
         "<style>" + numbered(400, "p.c# b { color: red }") + "</style>" +
             QByteArray("<p class=c1><b>x</b>").repeated(kMaxElements / 2 - 2),
         true},
        {"a style sheet of 1 MB linked by 100 names",
         numbered(100, "<link rel=stylesheet type=text/css href=\"stile.css?#\">") +
             QByteArray("<p class=c1><b>x</b>").repeated(kMaxElements / 2 - 100),
         true},
        {"a style sheet of 9 KB linked by 100 names",
         numbered(100, "<link rel=stylesheet type=text/css href=\"parte.css?#\">") +
             QByteArray("<p class=c1><b>x</b>").repeated(kMaxElements / 2 - 100),
         true},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.what);
        write("guida.hlp", "<title>Tolvenare - Guida</title>" + page.html);
        QElapsedTimer clock;
        clock.start();
        const bool shown = readHelpPage(path("guida.hlp")).has_value();
        EXPECT_EQ(shown, page.shown);
        if (shown) {
            HelpBrowser viewer(canonicalFolder());
            viewer.resize(560, 620);
            viewer.setSource(QUrl::fromLocalFile(path("guida.hlp")));
            viewer.document()->pageCount(); // the whole layout, pictures loaded
            viewer.grab();
            EXPECT_LE(pictureBytesHeld(*viewer.document()), kMaxPagePictureBytes);
        }
        EXPECT_LT(clock.elapsed(), 1000);
    }
    QDir::setCurrent(elsewhere);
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

namespace {

// A runtime folder of the test's own.
class RuntimeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override {
        if (saved.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", saved);
    }

    QStringList entries() const {
        return QDir(runtime.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
};

// Other viewers asking for file at once, each on a thread as it would be in a process of its
// own, while this one's event loop runs; how many of them claimed it.
int claimsAmong(int viewers, const QString& file) {
    std::atomic<int> claims = 0;
    std::atomic<int> done = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < viewers; ++i)
        threads.emplace_back([&] {
            if (ViewerClaim::claimOrHandOver(file))
                ++claims;
            ++done;
        });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done == viewers; }, 10000));
    for (std::thread& thread : threads)
        thread.join();
    return claims;
}

} // namespace

TEST_F(RuntimeFolder, OneViewerForEachHelpFile) {
    std::optional<ViewerClaim> first = ViewerClaim::claimOrHandOver("/solitari/tolvenare.hlp");
    ASSERT_TRUE(first.has_value());
    int shown = 0;
    first->serve([&] { ++shown; });

    EXPECT_EQ(claimsAmong(8, "/solitari/tolvenare.hlp"), 0);
    EXPECT_EQ(shown, 8) << "each request brings the open viewer to the front";
    EXPECT_TRUE(ViewerClaim::claimOrHandOver("/altrove/tolvenare.hlp").has_value())
        << "another help file has a viewer of its own";

    first.reset();
    EXPECT_TRUE(ViewerClaim::claimOrHandOver("/solitari/tolvenare.hlp").has_value())
        << "once the viewer has ended";
}

TEST_F(RuntimeFolder, ABurstOfRequestsStartsOneViewer) {
    std::atomic<int> claims = 0;
    std::atomic<int> done = 0;
    int shown = 0;
    std::optional<ViewerClaim> holder;
    bool serving = false;
    std::vector<std::thread> threads;
    // Whichever claims the file hands its claim here, where it serves the others.
    std::mutex handing;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            if (std::optional<ViewerClaim> claim =
                    ViewerClaim::claimOrHandOver("/solitari/guida.hlp")) {
                ++claims;
                std::lock_guard lock(handing);
                holder.emplace(std::move(*claim));
            }
            ++done;
        });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard lock(handing);
            if (holder && !serving) {
                holder->serve([&] { ++shown; });
                serving = true;
            }
            return done == 8;
        },
        10000));
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(shown, 7);
}

TEST_F(RuntimeFolder, ASocketLeftByAViewerThatCrashedBlocksNoOne) {
    std::optional<ViewerClaim> viewer = ViewerClaim::claimOrHandOver("/solitari/tolvenare.hlp");
    ASSERT_TRUE(viewer.has_value());
    viewer->serve([] {});
    QString socket;
    for (const QString& entry : entries())
        if (!entry.endsWith(".lock"))
            socket = runtime.filePath(entry);
    ASSERT_FALSE(socket.isEmpty());
    viewer.reset();

    // What a killed viewer leaves: the socket, with no one listening; the lock, released.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(socket).constData(), sizeof address.sun_path);
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(left);

    QElapsedTimer clock;
    clock.start();
    std::optional<ViewerClaim> next = ViewerClaim::claimOrHandOver("/solitari/tolvenare.hlp");
    ASSERT_TRUE(next.has_value());
    EXPECT_LT(clock.elapsed(), 100);
    int shown = 0;
    next->serve([&] { ++shown; });
    EXPECT_EQ(claimsAmong(1, "/solitari/tolvenare.hlp"), 0);
    EXPECT_EQ(shown, 1);
}

TEST_F(RuntimeFolder, AViewerThatDoesNotAnswerHoldsARequestForTwoSecondsAtMost) {
    std::optional<ViewerClaim> stuck = ViewerClaim::claimOrHandOver("/solitari/tolvenare.hlp");
    ASSERT_TRUE(stuck.has_value());
    stuck->serve([] {}); // and no event loop runs to answer
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ViewerClaim::claimOrHandOver("/solitari/tolvenare.hlp").has_value());
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(RuntimeFolder, AFolderThatIsNotTheUsersOwnIsNotUsed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing the folder to another user needs root";
    ASSERT_EQ(::chown(QFile::encodeName(runtime.path()).constData(), 65534, 65534), 0);
    std::optional<ViewerClaim> viewer = ViewerClaim::claimOrHandOver(runtime.filePath("guida.hlp"));
    EXPECT_TRUE(viewer.has_value());
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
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
