// Draws every picture of both editions into <out>/kesu and <out>/kesu130.
// Same inputs, same bytes: nothing here reads the clock or the C library's rand().
#include "artgen.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>
#include <functional>
#include <vector>

namespace {

struct Job {
    const char *folder;
    const char *file;
    std::function<QImage()> draw;
};

std::vector<Job> jobs()
{
    using namespace artgen;
    std::vector<Job> list{
        {"kesu", "form.jpg", kesu::idleDawn},
        {"kesu", "id3.jpg", kesu::idleMoon},
        {"kesu", "id1.jpg", kesu::roundField},
        {"kesu", "id2.jpg", kesu::finalField},
        {"kesu", "ib1.jpg", kesu::departure},
        {"kesu", "ib2.jpg", kesu::gorge},
        {"kesu", "ib3.jpg", kesu::lakeDawn},
        {"kesu", "beauty.jpg", kesu::festival},
        {"kesu", "Command1.jpg", kesu::beginFaceTall},
        {"kesu", "Command2.jpg", kesu::beginFaceFlat},
        {"kesu130", "form.jpg", [] { return weekday::day(0); }},
        {"kesu130", "id3.jpg", [] { return weekday::day(1); }},
        {"kesu130", "id1.jpg", weekday::roundField},
        {"kesu130", "id2.jpg", weekday::finalField},
        {"kesu130", "ib1.jpg", weekday::balloons},
        {"kesu130", "ib2.jpg", weekday::sailing},
        {"kesu130", "ib3.jpg", [] { return weekday::lanternNight(false); }},
        {"kesu130", "ib4.jpg", [] { return weekday::lanternNight(true); }},
        {"kesu130", "beauty.jpg", weekday::reward},
    };
    static const char *weekdayFiles[] = {"id4.jpg", "id5.jpg", "id6.jpg", "id7.jpg", "id8.jpg"};
    for (int i = 0; i < 5; ++i)
        list.push_back({"kesu130", weekdayFiles[i], [i] { return weekday::day(i + 2); }});
    // the verse strips keep the element names and sizes of the ending's text page
    static const struct { const char *file; int w, h; } strips[] = {
        {"Image1.jpg", 160, 41}, {"Image2.jpg", 157, 41}, {"Image4.jpg", 160, 50}, {"Image5.jpg", 166, 47},
        {"Image6.jpg", 159, 40}, {"Image8.jpg", 159, 41}, {"Image9.jpg", 170, 43}};
    for (int i = 0; i < 7; ++i)
        list.push_back({"kesu", strips[i].file, [i] { return kesu::verseStrip(i, strips[i].w, strips[i].h); }});
    static const char *banners[] = {"in1.jpg", "in2.jpg", "in3.jpg", "in4.jpg"};
    for (const char *folder : {"kesu", "kesu130"}) {
        for (int level = 1; level <= 4; ++level)
            list.push_back({folder, banners[level - 1], [level] { return roundBanner(level); }});
        list.push_back({folder, "ZQ.jpg", aboutBanner});
        list.push_back({folder, "icon.png", [] { return icon(32); }});
        list.push_back({folder, "icon-256.png", [] { return icon(256); }});
    }
    return list;
}

bool save(const QImage &image, const QString &path)
{
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    QImageWriter writer(path, jpeg ? "jpeg" : "png");
    if (jpeg)
        writer.setQuality(90);
    return writer.write(jpeg ? image.convertToFormat(QImage::Format_RGB32) : image);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: kelvaro_artgen <assets-folder>\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const Job &job : jobs()) {
        const QString folder = root.filePath(QString::fromLatin1(job.folder));
        if (!QDir().mkpath(folder)) {
            err << "cannot create " << folder << "\n";
            return 1;
        }
        const QString path = QDir(folder).filePath(QString::fromLatin1(job.file));
        if (!save(job.draw(), path)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
