// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_entry.h"

namespace stkit {

namespace {

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// A desktop entry is UTF-8 text, and desktops refuse a file that is not: a path whose bytes
// are in another encoding cannot be written into one.
bool isUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80         ? 1
                              : lead >> 5 == 0x6  ? 2
                              : lead >> 4 == 0xe  ? 3
                              : lead >> 3 == 0x1e ? 4
                                                  : 0;
        if (length == 0 || i + length > text.size())
            return false;
        char32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 0x2)
                return false;
            code = code << 6 | (next & 0x3f);
        }
        const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

// A value of type string: the escapes a reader undoes first.
std::optional<std::string> stringValue(const std::string& text) {
    if (!isUtf8(text))
        return std::nullopt;
    std::string value;
    for (char c : text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            if (isControl(c))
                return std::nullopt;
            value += c;
        }
    }
    if (!value.empty() && value.front() == ' ')
        value.replace(0, 1, "\\s");
    return value;
}

// One argument of an Exec command line, quoted whole so that no character is taken as a
// separator, a shell character or a field code.
std::string quotedArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    return quoted + '"';
}

// The command line that starts `program`. GLib looks for the program an Exec line names first
// before it expands the field codes, so a program path holding a "%" (written "%%") is never
// found there; `env`, found in PATH, is handed the path once "%%" has become "%".
std::string commandLine(const std::string& program) {
    const std::string quoted = quotedArgument(program);
    return program.find('%') == std::string::npos ? quoted : "env " + quoted;
}

} // namespace

std::optional<std::string> desktopEntry(const std::string& name, const std::string& icon,
                                        const std::filesystem::path& target) {
    std::optional<std::string> nameValue = stringValue(name);
    std::optional<std::string> iconValue = stringValue(icon);
    std::optional<std::string> execValue = stringValue(commandLine(target.string()));
    std::optional<std::string> pathValue = stringValue(target.parent_path().string());
    std::optional<std::string> windowClass = stringValue(target.filename().string());
    if (!nameValue || !iconValue || !execValue || !pathValue || !windowClass)
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           *nameValue +
           "\n"
           "Comment=Solitario con le 40 carte del mazzo italiano\n"
           "Icon=" +
           *iconValue + "\nExec=" + *execValue + "\nPath=" + *pathValue +
           "\nStartupWMClass=" + *windowClass + "\n";
}

} // namespace stkit
