// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include "rules/card.h"
#include "rules/position_text.h"
#include "window/stored_definition.h"

#include <platform/end_program.h>
#include <platform/fixed_border.h>
#include <platform/yes_no_box.h>

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace tolvenare {

namespace {

const QColor kBackground(64, 0, 0);

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

Form1::Form1(MediaPlayerFactory players, HelpViewer helpViewer)
    : partita_(*this, random_), clientArea_(new QWidget(this)), playerFactory_(std::move(players)),
      helpViewer_(std::move(helpViewer)),
      placement_(*this, platform::FramePlacement::Size::Fixed,
                 [this](QMargins) { return pixelsOf(outerTwips_).toRect(); }) {
    setWindowTitle(stored::kCaption);
    setWindowIcon(QIcon(":/icone/tolvenare.ico"));
    // A fixed border with a close box and a minimize button, but no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    QPalette palette = clientArea_->palette();
    palette.setColor(QPalette::Window, kBackground);
    clientArea_->setPalette(palette);
    clientArea_->setAutoFillBackground(true);
    setCentralWidget(clientArea_);

    buildMenus();
    createCards();
    // Not a menu command: the menus stay as they are.
    new QShortcut(QKeySequence::Copy, this, this, &Form1::copyPosition);
}

float Form1::twipsPerPixelX() const {
    return 1440.0f / static_cast<float>(logicalDpiX());
}
float Form1::twipsPerPixelY() const {
    return 1440.0f / static_cast<float>(logicalDpiY());
}

QRectF Form1::pixelsOf(QRectF twips) const {
    const qreal tx = twipsPerPixelX();
    const qreal ty = twipsPerPixelY();
    return {twips.x() / tx, twips.y() / ty, twips.width() / tx, twips.height() / ty};
}

void Form1::createCards() {
    const float tx = twipsPerPixelX();
    const float ty = twipsPerPixelY();
    for (int16_t n = 1; n <= 40; ++n) {
        auto* carta =
            new Carta(n, {stored::cardWidth(n) / tx, stored::kCardHeight / ty}, clientArea_);
        const int suit = (n - 1) / 10;
        const int value = (n - 1) % 10;
        carta->moveTo({value * stored::kStoredColumnStep / tx, suit * stored::kStoredRowStep / ty});
        // A screen reader names the card as its tooltip does, whether tooltips are on or off.
        carta->setToolTip(fromUtf8(cardName(n)));
        carta->setAccessibleName(carta->toolTip());
        carta->setClickHandler([this](int16_t card) { partita_.Carta_Click(card); });
        cards_[n] = carta;
    }
}

void Form1::buildMenus() {
    // The menu bar is part of the window, whose outer size includes it, even on desktops with
    // a global menu; that also spares the start a connection to the session bus.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    auto item = [this](QMenu* menu, const char* name, const QString& caption, QKeySequence key,
                       void (Form1::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(key);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* partita = menuBar()->addMenu("Partita");
    partita->setObjectName("partita");
    item(partita, "Nuova", "&Dai carte", Qt::Key_F2, &Form1::Nuova_Click);
    partita->addSeparator()->setObjectName("barra");
    item(partita, "esci", "&Esci", {}, &Form1::esci_Click);

    QMenu* opzioni = menuBar()->addMenu("Opzioni");
    opzioni->setObjectName("opzioni");
    // A checked item is an option that is on; the moves read the mark of Suoni as it stands,
    // so only ToolTips has work to do when its mark changes.
    suoni_ = item(opzioni, "suoni", "&Suoni", Qt::CTRL | Qt::Key_W, nullptr);
    tips_ = item(opzioni, "tips", "&ToolTips", Qt::CTRL | Qt::Key_T, &Form1::tips_Click);
    for (QAction* option : {suoni_, tips_}) {
        option->setCheckable(true);
        option->setChecked(true);
    }

    QMenu* guida = menuBar()->addMenu("Guida");
    guida->setObjectName("guida");
    item(guida, "istruzioni", "Istruzioni", Qt::Key_F1, &Form1::istruzioni_Click);
}

QAction* Form1::menuItem(const char* name) const {
    return menuBar()->findChild<QAction*>(name);
}

void Form1::placePlayers() {
    const MediaPlayers players = playerFactory_(clientArea_);
    auto place = [&](mci32::MMControl* player, QRectF twips) {
        player->setGeometry(pixelsOf(twips).toRect());
    };
    if (players.MMC1) {
        players.MMC1->setDeviceType("sequencer");
        players.MMC1->setStopCompleted([this] { MMC1_StopCompleted(); });
        place(players.MMC1, stored::kMMC1);
    }
    if (players.MMCW) {
        players.MMCW->setDeviceType("WaveAudio");
        players.MMCW->setFileName(stored::kCardSound);
        place(players.MMCW, stored::kMMCW);
        // Below the visible area under a window frame; without a frame it would show.
        players.MMCW->hide();
    }
    sound_ = SoundOperations(players);
}

void Form1::Form_Load() {
    // The cell is the picture of card 1 with a gap of 2 pixels right of it and below.
    const Carta* carta1 = cards_[1];
    partita_.LarghezzaCella = static_cast<float>(carta1->pictureSize().width()) + 2;
    partita_.AltezzaCella = static_cast<float>(carta1->pictureSize().height()) + 2;

    // Outer size 11.5 cells by 5.5, frame and menu bar included, centred on the screen.
    const float tx = twipsPerPixelX();
    const float ty = twipsPerPixelY();
    const float width = partita_.LarghezzaCella * 11.5f * tx;
    const float height = partita_.AltezzaCella * 5.5f * ty;
    const QRect screen = this->screen()->geometry();
    outerTwips_ = QRectF((screen.width() * tx - width) / 2, (screen.height() * ty - height) / 2,
                         width, height);
    placement_.place();

    placePlayers();
    sound_.openPlayers();
    partita_.fillCardNames();
}

// The first show starts the first game. Later shows (after minimising, or when a dialog or
// the help viewer gives the window back) do not.
void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    platform::askForFixedBorder(*this);
    QMetaObject::invokeMethod(
        this,
        [this] {
            placement_.place();
            Form_Activate();
        },
        Qt::QueuedConnection);
}

void Form1::Form_Activate() {
    partita_.newGame();
}

void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    Form_Unload();
}

void Form1::Form_Unload() {
    sound_.closeMusic();
    platform::endProgram();
}

void Form1::Nuova_Click() {
    sound_.reloadMusic();
    Form_Activate();
}

void Form1::esci_Click() {
    close();
}

// The item has already taken its new check mark when this runs.
void Form1::tips_Click() {
    const bool on = tips_->isChecked();
    for (int16_t n = 1; n <= 40; ++n)
        cards_[n]->setToolTip(on ? fromUtf8(partita_.NomeCarta[n]) : QString());
}

void Form1::istruzioni_Click() {
    helpViewer_({stored::kHelpFile, frameGeometry(), geometry(), tableauOnScreen()});
}

void Form1::copyPosition() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(formatPosition(partita_.Tavolo)));
}

QRect Form1::tableauOnScreen() const {
    const QSizeF cells(11 * partita_.LarghezzaCella, 4 * partita_.AltezzaCella);
    return QRect(clientArea_->mapToGlobal(QPoint(0, 0)), cells.toSize());
}

void Form1::moveCard(int16_t card, float left, float top) {
    cards_[card]->moveTo({left, top});
}

CardPosition Form1::cardPosition(int16_t card) const {
    const QPointF place = cards_[card]->place();
    return {static_cast<float>(place.x()), static_cast<float>(place.y())};
}

bool Form1::cardSoundOn() const {
    return suoni_->isChecked();
}

bool Form1::askYesNo(const std::string& title, const std::string& prompt) {
    platform::YesNoBox box(fromUtf8(title), fromUtf8(prompt), this);
    // Below the cards, over the music player's strip, so that the player can study the
    // position before answering.
    box.placeBelow({frameGeometry().center().x(), tableauOnScreen().bottom() + 1});
    return box.exec() == QMessageBox::Yes;
}

} // namespace tolvenare
