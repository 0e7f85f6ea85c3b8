#include "desktop_entry.h"

namespace stkit {

namespace {

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// A value of type string: the escapes a reader undoes first.
std::optional<std::string> stringValue(const std::string& text) {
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

} // namespace

std::optional<std::string> desktopEntry(const std::string& name,
                                        const std::filesystem::path& target) {
    std::optional<std::string> nameValue = stringValue(name);
    std::optional<std::string> execValue = stringValue(quotedArgument(target.string()));
    std::optional<std::string> pathValue = stringValue(target.parent_path().string());
    if (!nameValue || !execValue || !pathValue)
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           *nameValue + "\nExec=" + *execValue + "\nPath=" + *pathValue + "\n";
}

} // namespace stkit
