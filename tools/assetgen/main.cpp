// Tessarin's artwork and sound generator. Writes the game's resource files:
//   tessarin_assetgen <resources folder>
// and, for looking at the result, whole-board previews of every skin and pawn set:
//   tessarin_assetgen --mockup <folder>
// and, to prove the committed files are this generator's output:
//   tessarin_assetgen --check <resources folder>
// The program icon for the desktop's hicolor icon theme (installed with the game, not read by it)
// is written and checked the same way:
//   tessarin_assetgen --icons <icons folder>
//   tessarin_assetgen --check-icons <icons folder>
// Output depends only on this code (fixed seeds, no clock), so a rerun gives the same bytes.
#include "Artwork.h"
#include "Raster.h"
#include "Sounds.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <thread>
#include <vector>

namespace {

// Each family of pictures at each scale is painted on a thread of its own: the pictures are
// independent, and the check runs in every test pass.
Gen::ImageSet allPictures() {
    std::vector<std::future<Gen::ImageSet>> parts;
    for (int scale = 3; scale >= 1; --scale)
        for (auto paint : {Gen::paintBackdrops, Gen::paintBoardParts, Gen::paintPegs, Gen::paintHoles})
            parts.push_back(std::async(std::launch::async, [scale, paint] {
                Gen::ImageSet set;
                paint(set, scale);
                return set;
            }));
    Gen::ImageSet set;
    Gen::paintBadges(set);
    for (auto &part : parts)
        set.merge(part.get());
    return set;
}

// File path within its folder -> bytes.
using Files = std::map<QString, QByteArray>;

// Encodes the pictures as PNG files, spread over the machine's cores.
void addPngFiles(Files &files, const Gen::ImageSet &pictures) {
    std::vector<std::pair<QString, const QImage *>> work;
    for (const auto &[name, img] : pictures)
        work.emplace_back(name + QStringLiteral(".png"), &img);
    const size_t threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<std::vector<std::pair<QString, QByteArray>>>> parts;
    for (size_t t = 0; t < threads; ++t)
        parts.push_back(std::async(std::launch::async, [&work, t, threads] {
            std::vector<std::pair<QString, QByteArray>> done;
            for (size_t i = t; i < work.size(); i += threads)
                done.emplace_back(work[i].first, Gen::pngBytes(*work[i].second));
            return done;
        }));
    for (auto &part : parts)
        for (auto &[name, bytes] : part.get())
            files[name] = std::move(bytes);
}

// Every resource file.
Files allFiles() {
    auto sounds = std::async(std::launch::async, [] { return Gen::synthesiseSounds(); });
    Files files;
    addPngFiles(files, allPictures());
    for (const auto &[name, samples] : sounds.get())
        files[name + QStringLiteral(".wav")] = Gen::wavBytes(samples);
    return files;
}

// Every desktop icon, in the hicolor theme's folders.
Files iconFiles() {
    Files files;
    addPngFiles(files, Gen::desktopIcons());
    return files;
}

int writeFiles(const QString &folder, const Files &files) {
    const QDir dir(folder);
    for (const auto &[name, bytes] : files) {
        QFile f(dir.filePath(name));
        if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(f).path()) || !f.open(QIODevice::WriteOnly) ||
            f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    std::printf("%d files written to %s\n", int(files.size()), qPrintable(folder));
    return 0;
}

// Regenerates everything in memory and compares it with the folder byte for byte, so that
// committed files cannot drift from the generator.
int checkFiles(const QString &folder, const Files &files) {
    const QDir dir(folder);
    int differences = 0;
    for (const auto &[name, bytes] : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes) {
            std::fprintf(stderr, "%s differs from the generator's output\n", qPrintable(name));
            ++differences;
        }
    }
    for (QDirIterator it(dir.absolutePath(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        if (const QString name = dir.relativeFilePath(it.next()); !files.count(name)) {
            std::fprintf(stderr, "%s is not made by the generator\n", qPrintable(name));
            ++differences;
        }
    if (differences == 0)
        std::printf("%d files match the generator\n", int(files.size()));
    return differences == 0 ? 0 : 1;
}

int writeMockups(const QString &folder) {
    QDir().mkpath(folder);
    const Gen::ImageSet set = allPictures();
    const QStringList skins = {QStringLiteral("FondDefaut"), QStringLiteral("FondChene"),
                               QStringLiteral("FondErable"), QStringLiteral("FondTeck"),
                               QStringLiteral("FondRadial"), QStringLiteral("FondRecycle")};
    // One sheet per pawn set: the six skins side by side, at 2x so details can be judged.
    for (int pawn = 0; pawn < 4; ++pawn) {
        QImage sheet(6 * 270, 460, QImage::Format_RGB32);
        sheet.fill(QColor(60, 60, 60));
        QPainter p(&sheet);
        for (int s = 0; s < skins.size(); ++s)
            p.drawImage(2 + 270 * s, 2, Gen::mockup(set, skins[s], pawn, pawn % 2 == 0));
        p.end();
        Gen::savePng(sheet, QDir(folder).filePath(QStringLiteral("board_pawns%1.png").arg(pawn + 1)));
        Gen::savePng(
            Gen::mockup(set, skins[pawn], pawn, true).scaled(532, 912, Qt::IgnoreAspectRatio, Qt::FastTransformation),
            QDir(folder).filePath(QStringLiteral("zoom_pawns%1.png").arg(pawn + 1)));
        // The same board drawn from the @2x and @3x pictures, as a high-density screen shows it.
        for (int scale = 2; scale <= 3; ++scale)
            Gen::savePng(Gen::mockup(set, skins[pawn], pawn, true, scale),
                         QDir(folder).filePath(QStringLiteral("fine%1x_pawns%2.png").arg(scale).arg(pawn + 1)));
    }
    // The smaller pictures, enlarged.
    QImage parts(880, 560, QImage::Format_RGB32);
    parts.fill(QColor(200, 200, 200));
    QPainter p(&parts);
    int x = 4, y = 4;
    for (const char *n : {"Pions1", "Pions2", "Pions3", "Pions4"}) {
        p.drawImage(QRect(x, y, 288 * 3, 24 * 3), set.at(QString::fromLatin1(n)));
        y += 76;
    }
    p.drawImage(QRect(x, y, 165 * 2, 60 * 2), set.at(QStringLiteral("Capot")));
    p.drawImage(QRect(x + 340, y, 80, 80), set.at(QStringLiteral("BoutonOk")));
    p.drawImage(QRect(x + 420, y, 80, 80), set.at(QStringLiteral("BoutonOkOn")));
    p.drawImage(QRect(x + 500, y, 80, 80), set.at(QStringLiteral("BoutonEff")));
    p.drawImage(QRect(x + 580, y, 80, 80), set.at(QStringLiteral("BoutonEffOn")));
    y += 124;
    p.drawImage(QRect(x, y, 128, 128), set.at(QStringLiteral("IconApp_128@2x")));
    p.drawImage(QRect(x + 140, y, 296, 44), set.at(QStringLiteral("Anvil_Logo@2x")));
    p.drawImage(QRect(x + 140, y + 50, 64, 64), set.at(QStringLiteral("ImgTriche")));
    p.drawImage(QRect(x + 210, y + 50, 64, 64), set.at(QStringLiteral("ImgCombConnue")));
    p.drawImage(QRect(x + 280, y + 50, 48, 24), set.at(QStringLiteral("Fiches")));
    p.end();
    Gen::savePng(parts, QDir(folder).filePath(QStringLiteral("parts.png")));
    for (const auto &[name, samples] : Gen::synthesiseSounds())
        Gen::savePng(Gen::soundPicture(samples), QDir(folder).filePath(QStringLiteral("sound_%1.png").arg(name)));
    std::printf("previews written to %s\n", qPrintable(folder));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--mockup"))
        return writeMockups(args[1]);
    if (args.size() == 2 && args[0] == QLatin1String("--check"))
        return checkFiles(args[1], allFiles());
    if (args.size() == 2 && args[0] == QLatin1String("--icons"))
        return writeFiles(args[1], iconFiles());
    if (args.size() == 2 && args[0] == QLatin1String("--check-icons"))
        return checkFiles(args[1], iconFiles());
    if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-')))
        return writeFiles(args[0], allFiles());
    std::fprintf(stderr, "usage: tessarin_assetgen <resources folder>\n"
                         "       tessarin_assetgen --check <resources folder>\n"
                         "       tessarin_assetgen --mockup <folder>\n"
                         "       tessarin_assetgen --icons <icons folder>\n"
                         "       tessarin_assetgen --check-icons <icons folder>\n");
    return 2;
}
