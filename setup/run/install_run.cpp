// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/install_run.h"

#include "platform/file_system.h"
#include "platform/get_system_directory.h"
#include "platform/system_directory.h"

#include <cstdint>

namespace setup {

void InstallRun::Form_Activate() {
    dial_.drawOpeningPicture();
    DirSistema = SystemDirectory();
    // Windows always has its system directory; here the installer makes it where missing. A
    // failure shows at the copy of the component, with the component's name.
    platform::createSystemDirectory();
    handle(platform::makeDirectory("c:\\solitari"));

    const std::string fileSet[][2] = {
        {"bump.mid", "c:\\solitari\\bump.mid"},
        {"10carte.mid", "c:\\solitari\\10carte.mid"},
        {"carta.wav", "c:\\solitari\\carta.wav"},
        {"tolvenare.hlp", "c:\\solitari\\tolvenare.hlp"},
        {"mci32.ocx", DirSistema + "\\mci32.ocx"},
        {"vb5stkit.dll", "c:\\solitari\\vb5stkit.dll"},
        {"tolvenare.exe", "c:\\solitari\\tolvenare.exe"},
    };
    for (const auto& [source, destination] : fileSet) {
        NomeFile = source;
        handle(platform::copyFile(source, destination));
    }
    dial_.turn();
    Finale();
}

std::string InstallRun::SystemDirectory() {
    constexpr uint32_t size = 255;
    std::string buffer(size, '\0');
    // A path too long for the buffer would leave it empty and put the component at the root.
    if (platform::GetSystemDirectoryA(buffer.data(), size) >= size)
        handle(platform::error(platform::ErrorCode::PathNotFound));
    return buffer.substr(0, buffer.find('\0'));
}

void InstallRun::Finale() {
    if (ui_.askYesNo("Si vuole creare un collegamento sulla scrivania?")) {
        const Funzioni::LinkResult result = funzioni_.fCreateShellLink(
            "..\\..\\Desktop", "Tolvenare", "c:\\solitari\\tolvenare.exe", "");
        handle(result.binding);
        // The files are all in place: a shortcut that could not be made is said for what it
        // is, and the installation still completes.
        if (result.link)
            ui_.showMessage("Impossibile creare il collegamento sulla scrivania: " +
                            std::string(result.link->description));
    } else {
        ui_.showMessage("I files sono stati copiati in 'c:\\solitari\\'");
    }
    ui_.showMessage("Set-up completato");
    ui_.endProgram(0);
    // GCC does not carry [[noreturn]] through a virtual call.
    __builtin_unreachable();
}

void InstallRun::handle(const std::optional<platform::Error>& error) {
    if (!error || error->code == platform::ErrorCode::PathFileAccess)
        return;
    ui_.showMessage(std::string(error->description) + " '" + NomeFile + "'");
    ui_.endProgram(1);
}

} // namespace setup
