// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's one window: the tableau of 40 card pictures, the music player's control strip,
// the menus. It shows what the rules decide and forwards the player's clicks to them; it owns
// the options (the check marks of its menu items), the sound and the dialogs.

#include "help/help_request.h"
#include "rules/partita.h"
#include "rules/random_source.h"
#include "sound/media_players.h"
#include "sound/sound_operations.h"
#include "window/carta.h"

#include <platform/frame_placement.h>

#include <QMainWindow>

#include <array>

class QAction;

namespace tolvenare {

class Form1 : public QMainWindow, public GameWindow {
public:
    using HelpViewer = std::function<void(const help::HelpRequest&)>;
    explicit Form1(MediaPlayerFactory players = playersFromComponent,
                   HelpViewer helpViewer = help::startHelpViewer);

    // The window's load steps: cell size, outer size and place, players, card names.
    void Form_Load();

    // Menu commands.
    void Nuova_Click() override;
    void esci_Click();
    void tips_Click();
    void istruzioni_Click();
    // Ctrl+C: the position as text on the clipboard, as the solver reads it.
    void copyPosition();

    Partita& partita() { return partita_; }
    Carta* carta(int16_t card) const { return cards_[card]; }
    QAction* menuItem(const char* name) const;
    QWidget* clientArea() const { return clientArea_; }
    const MediaPlayers& players() const { return sound_.players(); }
    // The outer size and place the load steps computed, in twips.
    QRectF outerTwips() const { return outerTwips_; }
    // The cells of the tableau, in screen coordinates.
    QRect tableauOnScreen() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the rules ask of the window.
    void moveCard(int16_t card, float left, float top) override;
    CardPosition cardPosition(int16_t card) const override;
    bool cardSoundOn() const override;
    void startMusic() override { sound_.startMusic(); }
    void restartMusicIfFinished() override { sound_.restartMusicIfFinished(); }
    void playCardSound() override { sound_.playCardSound(); }
    void playWinTune() override { sound_.playWinTune(); }
    bool askYesNo(const std::string& title, const std::string& prompt) override;
    void unload() override { close(); }

    void Form_Activate();
    void Form_Unload();
    void MMC1_StopCompleted() { sound_.rewindMusicAfterStop(); }

    void buildMenus();
    void createCards();
    void placePlayers();
    float twipsPerPixelX() const;
    float twipsPerPixelY() const;
    QRectF pixelsOf(QRectF twips) const;

    ClockRandom random_;
    Partita partita_;
    QWidget* clientArea_;
    QAction* suoni_ = nullptr;
    QAction* tips_ = nullptr;
    std::array<Carta*, 41> cards_{};
    MediaPlayerFactory playerFactory_;
    HelpViewer helpViewer_;
    SoundOperations sound_;
    QRectF outerTwips_;
    // The outer size includes the frame, which the window manager adds.
    platform::FramePlacement placement_;
    bool activated_ = false;
};

} // namespace tolvenare
