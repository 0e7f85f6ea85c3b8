// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the launcher's icon pictures as C++ source: each icon file given, as PNG bytes, with
// its size in pixels, so that the link library carries them without any file beside it.
// Usage: stkit_embed_icons OUTPUT.cpp ICON...
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    QString source = "#include \"icon_pictures.h\"\n\nnamespace stkit {\n\nnamespace {\n\n";
    QString table;
    for (int i = 2; i < args.size(); ++i) {
        QImage image(args[i]);
        if (image.isNull() || image.width() != image.height()) {
            QTextStream(stderr) << "not a square picture: " << args[i] << "\n";
            return 1;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
        source += QString("const unsigned char png%1[] = {").arg(i);
        for (int b = 0; b < png.size(); ++b)
            source +=
                QString(b % 16 ? " %1," : "\n    %1,").arg(static_cast<unsigned char>(png[b]));
        source += "\n};\n\n";
        table += QString("    {%1, {reinterpret_cast<const char*>(png%2), sizeof png%2}},\n")
                     .arg(image.width())
                     .arg(i);
    }
    source += "} // namespace\n\nconst std::vector<IconPicture> kIconPictures = {\n" + table +
              "};\n\n} // namespace stkit\n";
    QFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(source.toUtf8()) < 0)
        return 1;
    return 0;
}
