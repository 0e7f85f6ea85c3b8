#pragma once

#include "canvas.h"
#include "funzioni.h"
#include "installer_ui.h"
#include "platform/errors.h"

#include <cstdint>
#include <optional>
#include <string>

// The installation run of the window Set_Up: its members and procedures, kept apart from the
// window so that the run can be driven on any drawing surface and message boxes.
//
// One error handler serves the whole run: every step that can fail hands its result to
// handle(), which lets the run go on past an error 75 and ends the program on any other.
class Installazione {
public:
    Installazione(DrawingSurface& surface, InstallerUi& ui) : canvas_(surface, kGrigio), ui_(ui) {}

    // Draws the opening picture, creates the game folder, copies the files, turns the dial and
    // ends the program in Finale().
    [[noreturn]] void Form_Activate();

    float Passo = 0;
    std::string DirSistema;
    double AngoloPrec = 0;
    double Angolo = 0;
    int16_t Gradi = 0;
    std::string NomeFile;

private:
    static constexpr Colore kGrigio{44, 44, 44};

    void drawOpeningPicture();
    [[noreturn]] void turnDial();
    void drawRing(Colore (*shade)(int c));
    void drawDisc();

    std::string SystemDirectory();
    // Asks about the shortcut, reports and ends the program: it never returns.
    void Finale();
    void handle(const std::optional<platform::Error>& error);

    Canvas canvas_;
    InstallerUi& ui_;
    Funzioni funzioni_;
};
