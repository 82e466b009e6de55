// Draws every picture of both editions into <out>/kesu and <out>/kesu130.
// Same inputs, same bytes: nothing here reads the clock or the C library's rand().
#include "artgen.h"
#include "canvas.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>
#include <functional>
#include <string_view>
#include <vector>

namespace {

// The two names are plain pointers and are not copied, so they must point to literals or other
// static storage that outlives the list. draw runs only when main calls it, once for a png and
// twice for a jpg.
struct Job {
  const char* folder;
  const char* file;
  std::function<QImage()> draw;
};

// Filling the list draws nothing. It holds 45 jobs: 41 jpg pictures, which main writes at two
// sizes, and 4 png icons, so a full run leaves 86 files. A file name repeated within one folder
// would overwrite the earlier picture.
std::vector<Job> jobs() {
  using namespace artgen;
  std::vector<Job> list{
      {"kesu", "form.jpg", kesu::form},
      {"kesu", "idle-background.jpg", kesu::idleBackground},
      {"kesu", "round-background.jpg", kesu::roundBackground},
      {"kesu", "last-round-background.jpg", kesu::lastRoundBackground},
      {"kesu", "journey1.jpg", kesu::journey1},
      {"kesu", "journey2.jpg", kesu::journey2},
      {"kesu", "journey3.jpg", kesu::journey3},
      {"kesu", "reward.jpg", kesu::reward},
      {"kesu", "begin.jpg", kesu::begin},
      {"kesu", "focus-button.jpg", kesu::focusButton},
      {"kesu130", "form.jpg", [] { return weekday::day(0); }},
      {"kesu130", "idle-background.jpg", [] { return weekday::day(1); }},
      {"kesu130", "round-background.jpg", weekday::roundBackground},
      {"kesu130", "last-round-background.jpg", weekday::lastRoundBackground},
      {"kesu130", "journey1.jpg", weekday::journey1},
      {"kesu130", "journey2.jpg", weekday::journey2},
      {"kesu130", "journey3.jpg", [] { return weekday::journey3(false); }},
      {"kesu130", "journey3-lit.jpg", [] { return weekday::journey3(true); }},
      {"kesu130", "reward.jpg", weekday::reward},
  };
  static const char* weekdayFiles[] = {"wednesday-background.jpg", "thursday-background.jpg", "friday-background.jpg",
                                       "saturday-background.jpg", "sunday-background.jpg"};
  // Days 0 and 1 already serve as form.jpg and idle-background.jpg, so these five files take days
  // 2 to 6. The lambda copies i because it runs long after the loop has ended.
  for (int i = 0; i < 5; ++i) list.push_back({"kesu130", weekdayFiles[i], [i] { return weekday::day(i + 2); }});
  // the verse strips keep the element names and sizes of the ending's text page
  static const struct {
    const char* file;
    int w, h;
  } strips[] = {{"verse1.jpg", 160, 41}, {"verse2.jpg", 157, 41}, {"verse3.jpg", 160, 50}, {"verse4.jpg", 166, 47},
                {"verse5.jpg", 159, 40}, {"verse6.jpg", 159, 41}, {"verse7.jpg", 170, 43}};
  // strips is static, so the lambda can use it without a capture and still finds it after jobs()
  // has returned. The index i must be copied.
  for (int i = 0; i < 7; ++i)
    list.push_back({"kesu", strips[i].file, [i] { return kesu::verse(i, strips[i].w, strips[i].h); }});
  static const char* banners[] = {"banner-stage1.jpg", "banner-stage2.jpg", "banner-stage3.jpg", "banner-stage4.jpg"};
  for (const char* folder : {"kesu", "kesu130"}) {
    for (int level = 1; level <= 4; ++level)
      list.push_back({folder, banners[level - 1], [level] { return bannerStage(level); }});
    list.push_back({folder, "about-plate.jpg", aboutPlate});
    // Comparing the bare pointers would compare addresses, hence the string_view.
    const bool standard = std::string_view(folder) == "kesu130";
    list.push_back({folder, "icon.png", [standard] { return icon(32, standard); }});
    list.push_back({folder, "icon-256.png", [standard] { return icon(256, standard); }});
  }
  return list;
}

bool save(const QImage& image, const QString& path) {
  const bool jpeg = path.endsWith(QLatin1String(".jpg"));
  QImageWriter writer(path, jpeg ? "jpeg" : "png");
  if (jpeg) writer.setQuality(90);
  // JPEG stores no alpha channel, so the picture is flattened to RGB32 first, while the png icons
  // keep their transparency.
  return writer.write(jpeg ? image.convertToFormat(QImage::Format_RGB32) : image);
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before any text is drawn, since Qt's fonts depend on it. It also removes Qt's own
  // options from argc, so the check below counts only what is left.
  QGuiApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc != 2) {
    err << "usage: kelvaro_artgen <assets-folder>\n";
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  for (const Job& job : jobs()) {
    const QString folder = root.filePath(QString::fromLatin1(job.folder));
    // mkpath also succeeds when the folder already exists, so repeating it for each job does no
    // harm.
    if (!QDir().mkpath(folder)) {
      err << "cannot create " << folder << "\n";
      return 1;
    }
    const QString file = QString::fromLatin1(job.file);
    // Every picture but the icons (drawn at their own sizes) also at twice the
    // pixels, as name@2x.jpg beside it, for screens scaled to 200 %.
    const bool twice = file.endsWith(QLatin1String(".jpg"));
    for (int ratio : {1, 2}) {
      if (ratio == 2 && !twice) continue;
      // draw() takes no arguments, so the ratio has to be set before the call. Setting it on each
      // pass also brings it back to 1 for the picture after an @2x one.
      artgen::setPixelRatio(ratio);
      QString name = file;
      if (ratio == 2) name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
      const QString path = QDir(folder).filePath(name);
      // The first failure ends the run with status 1, and files already written stay in place.
      if (!save(job.draw(), path)) {
        err << "cannot write " << path << "\n";
        return 1;
      }
    }
  }
  return 0;
}
