// SPDX-License-Identifier: GPL-3.0-or-later
// The committed assets must be exactly what the generator writes, so they never drift from
// its source.

#include "asset_files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int runGenerator(const QString& outDir) {
    QProcess generator;
    generator.start(QStringLiteral(CARDGEN), {outDir});
    if (!generator.waitForFinished(60000))
        return -1;
    return generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
}

// The generated files of one assets folder: everything but the build and test files.
QStringList generatedFiles(const QString& folder) {
    return QDir(folder).entryList({"*.bmp", "*.png", "*.ico", "*.svg"}, QDir::Files, QDir::Name);
}

TEST(Generator, ReproducesTheCommittedAssetsByteForByte) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    ASSERT_EQ(runGenerator(out.path()), 0);
    for (const char* folder : {"cards", "icons"}) {
        SCOPED_TRACE(folder);
        const QString fresh = out.filePath(QString::fromLatin1(folder));
        const QString committed = assetPath(QString::fromLatin1(folder));
        const QStringList names = generatedFiles(fresh);
        EXPECT_EQ(names, generatedFiles(committed));
        for (const QString& name : names)
            EXPECT_TRUE(readFile(fresh + "/" + name) == readFile(committed + "/" + name))
                << name.toStdString() << " differs: regenerate the assets";
    }
    EXPECT_EQ(generatedFiles(out.filePath("cards")).size(), 40 * 3 + 1);
}

TEST(Generator, ReportsAnOutputFolderItCannotCreate) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QFile blocker(out.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(runGenerator(blocker.fileName()), 1);
    EXPECT_EQ(runGenerator(out.filePath("not-a-folder/assets")), 1);
}

} // namespace
