// The pictures both programs embed: present, decodable, at the exact pixel sizes the
// window layout expects, light where the score panel sits, and reproducible.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <set>
#include <vector>

namespace {

struct Picture {
    const char *folder;
    const char *file;
    int width;
    int height;
};

std::vector<Picture> everyPicture()
{
    std::vector<Picture> list{
        {"kesu", "form.jpg", 480, 320},     {"kesu", "id3.jpg", 480, 320},      {"kesu", "id1.jpg", 600, 625},
        {"kesu", "id2.jpg", 600, 800},      {"kesu", "ib1.jpg", 480, 760},      {"kesu", "ib2.jpg", 480, 760},
        {"kesu", "ib3.jpg", 480, 760},      {"kesu", "beauty.jpg", 480, 760},   {"kesu", "Image1.jpg", 160, 41},
        {"kesu", "Image2.jpg", 157, 41},    {"kesu", "Image4.jpg", 160, 50},    {"kesu", "Image5.jpg", 166, 47},
        {"kesu", "Image6.jpg", 159, 40},    {"kesu", "Image8.jpg", 159, 41},    {"kesu", "Image9.jpg", 170, 43},
        {"kesu", "Command1.jpg", 66, 51},   {"kesu", "Command2.jpg", 67, 28},
    };
    for (const char *file : {"form.jpg", "id1.jpg", "id2.jpg", "id3.jpg", "id4.jpg", "id5.jpg", "id6.jpg", "id7.jpg",
                             "id8.jpg", "ib1.jpg", "ib2.jpg", "ib3.jpg", "ib4.jpg", "beauty.jpg"})
        list.push_back({"kesu130", file, 480, 320});
    for (const char *folder : {"kesu", "kesu130"}) {
        for (const char *file : {"in1.jpg", "in2.jpg", "in3.jpg", "in4.jpg"})
            list.push_back({folder, file, 196, 42});
        list.push_back({folder, "ZQ.jpg", 155, 60});
        list.push_back({folder, "icon.png", 32, 32});
        list.push_back({folder, "icon-256.png", 256, 256});
    }
    return list;
}

QString pathIn(const QString &root, const Picture &p)
{
    return QDir(root).filePath(QString::fromLatin1(p.folder) + QLatin1Char('/') + QString::fromLatin1(p.file));
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::set<QString> filesIn(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files);
    return {names.begin(), names.end()};
}

const QString kAssets = QStringLiteral(KELVARO_ASSETS_DIR);

TEST(CommittedArt, every_picture_decodes_in_its_format_at_its_exact_size)
{
    for (const Picture &p : everyPicture()) {
        const QString path = pathIn(kAssets, p);
        SCOPED_TRACE(path.toStdString());
        QImageReader reader(path);
        const bool jpeg = QString::fromLatin1(p.file).endsWith(QLatin1String(".jpg"));
        EXPECT_EQ(reader.format(), jpeg ? QByteArray("jpeg") : QByteArray("png"));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), p.width);
        EXPECT_EQ(image.height(), p.height);
    }
}

TEST(CommittedArt, each_folder_holds_exactly_the_pictures_of_its_edition)
{
    // names are element names and case matters: "image1.jpg" would never be found
    for (const char *folder : {"kesu", "kesu130"}) {
        std::set<QString> expected;
        for (const Picture &p : everyPicture())
            if (QLatin1String(p.folder) == QLatin1String(folder))
                expected.insert(QString::fromLatin1(p.file));
        EXPECT_EQ(filesIn(QDir(kAssets).filePath(QString::fromLatin1(folder))), expected) << folder;
    }
}

TEST(CommittedArt, banners_about_picture_and_icon_are_the_same_files_in_both_editions)
{
    for (const char *file : {"in1.jpg", "in2.jpg", "in3.jpg", "in4.jpg", "ZQ.jpg", "icon.png", "icon-256.png"}) {
        const QByteArray a = bytesOf(pathIn(kAssets, {"kesu", file, 0, 0}));
        EXPECT_FALSE(a.isEmpty()) << file;
        EXPECT_EQ(a, bytesOf(pathIn(kAssets, {"kesu130", file, 0, 0}))) << file;
    }
}

double meanLuma(const QImage &image, int top, int bottom, int right = 474)
{
    double sum = 0;
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < right; ++x) {
            const QRgb c = image.pixel(x, y);
            sum += 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
            ++n;
        }
    return sum / n;
}

TEST(CommittedArt, score_panel_band_is_light_on_every_picture_it_is_shown_over)
{
    // rows are those that land under the panel (client y 0..40) where each picture is drawn
    const struct { const char *folder; const char *file; int firstRow; } bands[] = {
        {"kesu", "form.jpg", 0},    {"kesu", "id3.jpg", 0},     {"kesu", "id1.jpg", 0},     {"kesu", "id2.jpg", 0},
        {"kesu", "ib1.jpg", 51},    {"kesu", "ib2.jpg", 87},    {"kesu", "ib3.jpg", 50},    {"kesu130", "form.jpg", 0},
        {"kesu130", "id1.jpg", 0},  {"kesu130", "id2.jpg", 0},  {"kesu130", "id3.jpg", 0},  {"kesu130", "id4.jpg", 0},
        {"kesu130", "id5.jpg", 0},  {"kesu130", "id6.jpg", 0},  {"kesu130", "id7.jpg", 0},  {"kesu130", "id8.jpg", 0},
        {"kesu130", "ib1.jpg", 0},
    };
    for (const auto &b : bands) {
        const QImage image(pathIn(kAssets, {b.folder, b.file, 0, 0}));
        ASSERT_FALSE(image.isNull()) << b.folder << '/' << b.file;
        EXPECT_GE(meanLuma(image, b.firstRow, b.firstRow + 38), 215.0) << b.folder << '/' << b.file;
    }
}

TEST(CommittedArt, flash_partner_and_weekday_screens_are_visibly_different_pictures)
{
    auto difference = [](const QImage &a, const QImage &b) {
        double sum = 0;
        for (int y = 0; y < a.height(); y += 2)
            for (int x = 0; x < a.width(); x += 2) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        return sum / ((a.height() / 2) * (a.width() / 2) * 3.0);
    };
    auto load = [](const char *file) { return QImage(pathIn(kAssets, {"kesu130", file, 0, 0})); };
    EXPECT_GT(difference(load("ib3.jpg"), load("ib4.jpg")), 8.0);
    const char *days[] = {"form.jpg", "id3.jpg", "id4.jpg", "id5.jpg", "id6.jpg", "id7.jpg", "id8.jpg"};
    for (int i = 0; i < 7; ++i)
        for (int j = i + 1; j < 7; ++j)
            EXPECT_GT(difference(load(days[i]), load(days[j])), 12.0) << days[i] << " vs " << days[j];
}

bool runGenerator(const QString &out)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KELVARO_ARTGEN), {out});
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

TEST(Generator, two_runs_write_every_picture_with_identical_bytes)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    ASSERT_TRUE(runGenerator(first.path()));
    ASSERT_TRUE(runGenerator(second.path()));
    for (const char *folder : {"kesu", "kesu130"}) {
        const QString a = QDir(first.path()).filePath(QString::fromLatin1(folder));
        EXPECT_EQ(filesIn(a), filesIn(QDir(second.path()).filePath(QString::fromLatin1(folder)))) << folder;
    }
    for (const Picture &p : everyPicture()) {
        const QByteArray a = bytesOf(pathIn(first.path(), p));
        ASSERT_FALSE(a.isEmpty()) << p.folder << '/' << p.file << " was not written";
        EXPECT_EQ(a, bytesOf(pathIn(second.path(), p))) << p.folder << '/' << p.file;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
