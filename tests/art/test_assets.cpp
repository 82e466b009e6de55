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
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// One expected file: its folder below the root given to pathIn, and its size in pixels at normal
// scale. Tests that only need the path leave width and height at 0.
struct Picture {
  const char* folder;
  const char* file;
  int width;
  int height;
};

std::vector<Picture> everyPicture() {
  std::vector<Picture> list{
      {"kesu", "form.jpg", 480, 320},
      {"kesu", "idle-background.jpg", 480, 320},
      {"kesu", "round-background.jpg", 600, 625},
      {"kesu", "last-round-background.jpg", 600, 800},
      {"kesu", "journey1.jpg", 480, 760},
      {"kesu", "journey2.jpg", 480, 760},
      {"kesu", "journey3.jpg", 480, 760},
      {"kesu", "reward.jpg", 480, 760},
      {"kesu", "verse1.jpg", 160, 41},
      {"kesu", "verse2.jpg", 157, 41},
      {"kesu", "verse3.jpg", 160, 50},
      {"kesu", "verse4.jpg", 166, 47},
      {"kesu", "verse5.jpg", 159, 40},
      {"kesu", "verse6.jpg", 159, 41},
      {"kesu", "verse7.jpg", 170, 43},
      {"kesu", "begin.jpg", 66, 51},
      {"kesu", "focus-button.jpg", 67, 28},
  };
  for (const char* file :
       {"form.jpg", "round-background.jpg", "last-round-background.jpg", "idle-background.jpg",
        "wednesday-background.jpg", "thursday-background.jpg", "friday-background.jpg", "saturday-background.jpg",
        "sunday-background.jpg", "journey1.jpg", "journey2.jpg", "journey3.jpg", "journey3-lit.jpg", "reward.jpg"})
    list.push_back({"kesu130", file, 480, 320});
  for (const char* folder : {"kesu", "kesu130"}) {
    for (const char* file : {"banner-stage1.jpg", "banner-stage2.jpg", "banner-stage3.jpg", "banner-stage4.jpg"})
      list.push_back({folder, file, 196, 42});
    list.push_back({folder, "about-plate.jpg", 155, 60});
    list.push_back({folder, "icon.png", 32, 32});
    list.push_back({folder, "icon-256.png", 256, 256});
  }
  return list;
}

// The root is a parameter so that the same entry finds a picture among the committed ones or in a
// generator run's output.
QString pathIn(const QString& root, const Picture& p) {
  return QDir(root).filePath(QString::fromLatin1(p.folder) + QLatin1Char('/') + QString::fromLatin1(p.file));
}

// A file that cannot be opened gives the same empty result as an empty one. Callers therefore
// check for emptiness before comparing, or two missing files would count as equal.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A set, so that the order of the listing plays no part in comparisons. QDir::Files without
// QDir::Hidden leaves hidden files out, and a missing folder gives an empty set.
std::set<QString> filesIn(const QString& folder) {
  const QStringList names = QDir(folder).entryList(QDir::Files);
  return {names.begin(), names.end()};
}

const QString kAssets = QStringLiteral(KELVARO_ASSETS_DIR);

TEST(CommittedArt, every_picture_decodes_in_its_format_at_its_exact_size) {
  for (const Picture& p : everyPicture()) {
    const QString path = pathIn(kAssets, p);
    SCOPED_TRACE(path.toStdString());
    QImageReader reader(path);
    const bool jpeg = QString::fromLatin1(p.file).endsWith(QLatin1String(".jpg"));
    // The reader looks at the content as well as the suffix, so a PNG saved under a .jpg name is
    // reported as png and fails here.
    EXPECT_EQ(reader.format(), jpeg ? QByteArray("jpeg") : QByteArray("png"));
    const QImage image = reader.read();
    // A picture that does not decode ends the whole test, as there is nothing to measure; a wrong
    // size only marks a failure and the loop goes on.
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), p.width);
    EXPECT_EQ(image.height(), p.height);
    if (jpeg) {
      // the drawing for screens at 200 %, beside it at twice the pixels each way
      const QString doubled = QString(path).insert(path.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
      const QImage twice(doubled);
      ASSERT_FALSE(twice.isNull()) << doubled.toStdString();
      // size() counts stored pixels whatever the scale, so a 480 x 320 picture needs a partner of
      // 960 x 640.
      EXPECT_EQ(twice.size(), image.size() * 2) << doubled.toStdString();
    }
  }
}

// Comparing whole sets fails on a stray file as well as on a missing one. With the @2x partners,
// "kesu" must hold 46 files (22 .jpg twice, 2 .png) and "kesu130" 40 (19 .jpg twice, 2 .png).
TEST(CommittedArt, each_folder_holds_exactly_the_pictures_of_its_edition) {
  // names are element names and case matters: "verse1.jpg" would never be found
  for (const char* folder : {"kesu", "kesu130"}) {
    std::set<QString> expected;
    for (const Picture& p : everyPicture())
      if (QLatin1String(p.folder) == QLatin1String(folder)) {
        const QString file = QString::fromLatin1(p.file);
        expected.insert(file);
        if (file.endsWith(QLatin1String(".jpg")))
          expected.insert(QString(file).insert(file.size() - 4, QLatin1String("@2x")));
      }
    EXPECT_EQ(filesIn(QDir(kAssets).filePath(QString::fromLatin1(folder))), expected) << folder;
  }
}

TEST(CommittedArt, banners_and_about_picture_are_shared_and_each_edition_has_its_own_icon) {
  for (const char* file :
       {"banner-stage1.jpg", "banner-stage2.jpg", "banner-stage3.jpg", "banner-stage4.jpg", "about-plate.jpg"}) {
    const QByteArray a = bytesOf(pathIn(kAssets, {"kesu", file, 0, 0}));
    // Without this, a banner missing from both folders would pass the comparison below.
    EXPECT_FALSE(a.isEmpty()) << file;
    EXPECT_EQ(a, bytesOf(pathIn(kAssets, {"kesu130", file, 0, 0}))) << file;
  }
  // One family, told apart in a menu or a dock at a glance.
  for (const char* file : {"icon.png", "icon-256.png"}) {
    const QImage a(pathIn(kAssets, {"kesu", file, 0, 0}));
    const QImage b(pathIn(kAssets, {"kesu130", file, 0, 0}));
    ASSERT_FALSE(a.isNull()) << file;
    // The loop reads b at a's coordinates, so the sizes must agree before it starts.
    ASSERT_EQ(a.size(), b.size()) << file;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    // More than a fifth of the pixels must differ: at least 205 of the 1024 in the 32 x 32 icon.
    // pixel() includes alpha, so a change in transparency alone counts too.
    EXPECT_GT(differing, a.width() * a.height() / 5) << file;
  }
}

// Mean brightness, 0 to 255, of rows top to bottom - 1 and columns 0 to right - 1. The default
// width is the 474 columns the window shows, so the edge of a wider picture has no say. The range
// must not be empty, as the sum is divided by its pixel count.
double meanLuma(const QImage& image, int top, int bottom, int right = 474) {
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

// The first rows of the three tall "kesu" journeys are the same numbers as in the between-stages
// test below; if a picture is shown from another row, both tables change together.
TEST(CommittedArt, score_panel_band_is_light_on_every_picture_it_is_shown_over) {
  // rows are those that land under the panel (client y 0..40) where each picture is drawn
  const struct {
    const char* folder;
    const char* file;
    int firstRow;
  } bands[] = {
      {"kesu", "form.jpg", 0},
      {"kesu", "idle-background.jpg", 0},
      {"kesu", "round-background.jpg", 0},
      {"kesu", "last-round-background.jpg", 0},
      {"kesu", "journey1.jpg", 51},
      {"kesu", "journey2.jpg", 87},
      {"kesu", "journey3.jpg", 50},
      {"kesu130", "form.jpg", 0},
      {"kesu130", "round-background.jpg", 0},
      {"kesu130", "last-round-background.jpg", 0},
      {"kesu130", "idle-background.jpg", 0},
      {"kesu130", "wednesday-background.jpg", 0},
      {"kesu130", "thursday-background.jpg", 0},
      {"kesu130", "friday-background.jpg", 0},
      {"kesu130", "saturday-background.jpg", 0},
      {"kesu130", "sunday-background.jpg", 0},
      {"kesu130", "journey1.jpg", 0},
  };
  for (const auto& b : bands) {
    const QImage image(pathIn(kAssets, {b.folder, b.file, 0, 0}));
    ASSERT_FALSE(image.isNull()) << b.folder << '/' << b.file;
    // 38 rows from the first one on: for journey1.jpg of "kesu", rows 51 to 88.
    EXPECT_GE(meanLuma(image, b.firstRow, b.firstRow + 38), 215.0) << b.folder << '/' << b.file;
  }
}

struct Stats {
  double mean = 0, deviation = 0;
  double busy = 0;  // share of pixels that step by more than 12 levels to a neighbour
};

// The weights add up to 1, so the result stays within 0 to 255: black gives 0, white 255, pure
// blue about 29. Alpha is ignored.
double luma(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

// Gathers everything in one pass over r, whose edges are inclusive. Each pixel is compared with
// its right and lower neighbours, so r must end at least one pixel before the image's right and
// bottom edges, and it must not be empty.
Stats statsOf(const QImage& image, const QRect& r) {
  Stats s;
  double sum = 0, squares = 0;
  int n = 0, steps = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const double l = luma(image.pixel(x, y));
      sum += l;
      squares += l * l;
      ++n;
      // A pixel counts once even when it steps both ways, which keeps the share between 0 and 1.
      if (std::abs(l - luma(image.pixel(x + 1, y))) > 12 || std::abs(l - luma(image.pixel(x, y + 1))) > 12) ++steps;
    }
  s.mean = sum / n;
  // The mean of the squares less the square of the mean: levels 100 and 110 give 11050 - 11025 =
  // 25, a deviation of 5. On a flat area rounding can push the difference just below zero, and max
  // keeps sqrt from returning NaN.
  s.deviation = std::sqrt(std::max(0.0, squares / n - s.mean * s.mean));
  s.busy = double(steps) / n;
  return s;
}

// The measured area is columns 320 to 470 and rows 60 to 225, 25066 pixels. Fewer than 1 % may be
// busy, so 251 stepping pixels already fail, however light the mean is.
TEST(CommittedArt, ranking_lines_sit_on_a_light_quiet_card) {
  // first, second and third place are pure red, blue and green: lit windows or branches
  // showing through the card would break the names up
  const QRect lines(320, 60, 151, 166);
  const struct {
    const char* folder;
    const char* file;
  } screens[] = {
      {"kesu", "form.jpg"},
      {"kesu", "idle-background.jpg"},
      {"kesu", "last-round-background.jpg"},
      {"kesu130", "form.jpg"},
      {"kesu130", "idle-background.jpg"},
      {"kesu130", "wednesday-background.jpg"},
      {"kesu130", "thursday-background.jpg"},
      {"kesu130", "friday-background.jpg"},
      {"kesu130", "saturday-background.jpg"},
      {"kesu130", "sunday-background.jpg"},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(std::string(s.folder) + '/' + s.file);
    const QImage image(pathIn(kAssets, {s.folder, s.file, 0, 0}));
    ASSERT_FALSE(image.isNull());
    const Stats st = statsOf(image, lines);
    EXPECT_GE(st.mean, 200.0);
    EXPECT_LT(st.busy, 0.01);
  }
}

// Three conditions hold together: enough contrast over the whole band, enough dark pixels for a
// silhouette, and little variation where the button lies. The first two keep out bare sky, the
// last keeps detail from crowding the button.
TEST(CommittedArt, between_stages_the_shown_band_holds_the_scene_and_a_calm_patch_for_begin) {
  // the window shows 474 x 316 of each tall picture from `firstRow` on; a band of bare
  // sky there (the village, island or boat left below it) reads as an empty screen
  const struct {
    const char* file;
    int firstRow;
  } scenes[] = {{"journey1.jpg", 51}, {"journey2.jpg", 87}, {"journey3.jpg", 50}};
  for (const auto& s : scenes) {
    SCOPED_TRACE(s.file);
    const QImage image(pathIn(kAssets, {"kesu", s.file, 0, 0}));
    ASSERT_FALSE(image.isNull());
    const QRect band(0, s.firstRow, 474, 316);
    int ink = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x) ink += luma(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GE(statsOf(image, band).deviation, 35.0);
    // The band has 149784 pixels, so at least 4494 must be darker than level 100.
    EXPECT_GE(double(ink) / (band.width() * band.height()), 0.03) << "no silhouette in view";
    // the Begin button covers client (408, 248) .. (465, 273)
    EXPECT_LE(statsOf(image, QRect(408, s.firstRow + 248, 57, 25)).deviation, 10.0);
  }
}

// A white caption needs a dark ground of at most 125, any other a light one of at least 190; means
// in between fail either way. The limit on deviation applies to both, since a good mean can hide
// light and dark patches. A changed caption colour must be changed in this table too.
TEST(CommittedArt, transparent_begin_caption_has_a_calm_patch_of_its_own_contrast) {
  // the caption is drawn straight on the picture; its colour changes with the day
  const QRect caption(412, 254, 50, 18);
  const struct {
    const char* file;
    bool white;
  } screens[] = {
      {"form.jpg", true},
      {"idle-background.jpg", false},
      {"wednesday-background.jpg", false},
      {"thursday-background.jpg", true},
      {"friday-background.jpg", false},
      {"saturday-background.jpg", true},
      {"sunday-background.jpg", true},
      {"journey1.jpg", true},
      {"journey2.jpg", true},
      {"journey3.jpg", true},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.file);
    const QImage image(pathIn(kAssets, {"kesu130", s.file, 0, 0}));
    ASSERT_FALSE(image.isNull());
    const Stats st = statsOf(image, caption);
    if (s.white)
      EXPECT_LE(st.mean, 125.0);
    else
      EXPECT_GE(st.mean, 190.0);
    EXPECT_LE(st.deviation, 16.0);
  }
}

TEST(CommittedArt, begin_faces_show_a_framed_light_face_inside_the_button) {
  // a 57 x 25 button shows only the middle 53 x 21 of its face, under a black caption
  for (const char* file : {"begin.jpg", "focus-button.jpg"}) {
    SCOPED_TRACE(file);
    const QImage face(pathIn(kAssets, {"kesu", file, 0, 0}));
    ASSERT_FALSE(face.isNull());
    // The visible part is centred with whole-number halves: for the 66 x 51 begin.jpg it covers
    // columns 7 to 59 and rows 15 to 35.
    const QRect shown(face.width() / 2 - 26, face.height() / 2 - 10, 53, 21);
    // The inset leaves 46 x 14 pixels clear of the frame, so its dark line neither lowers the mean
    // nor raises the deviation.
    const Stats middle = statsOf(face, shown.adjusted(3, 3, -4, -4));
    EXPECT_GE(middle.mean, 200.0);
    EXPECT_LE(middle.deviation, 14.0);
    double rim = 0;
    int n = 0;
    // Walks the four edges of the visible part, keeping 3 pixels away from the corners. Every step
    // adds two opposite pixels, hence n += 2: 94 from top and bottom and 30 from the sides, 124 in
    // all.
    for (int x = shown.left() + 3; x <= shown.right() - 3; ++x, n += 2)
      rim += luma(face.pixel(x, shown.top())) + luma(face.pixel(x, shown.bottom()));
    for (int y = shown.top() + 3; y <= shown.bottom() - 3; ++y, n += 2)
      rim += luma(face.pixel(shown.left(), y)) + luma(face.pixel(shown.right(), y));
    EXPECT_LT(rim / n, middle.mean - 40.0) << "no frame inside the part of the face that shows";
  }
}

TEST(CommittedArt, flash_partner_and_weekday_screens_are_visibly_different_pictures) {
  // Mean difference per colour channel, 0 for equal pictures and 255 at most. Every second pixel
  // each way is enough: 240 x 160 samples of a 480 x 320 picture, times 3 channels. Both pictures
  // must have the same, even size for the divisor to match the samples.
  auto difference = [](const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); y += 2)
      for (int x = 0; x < a.width(); x += 2) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
      }
    return sum / ((a.height() / 2) * (a.width() / 2) * 3.0);
  };
  auto load = [](const char* file) { return QImage(pathIn(kAssets, {"kesu130", file, 0, 0})); };
  EXPECT_GT(difference(load("journey3.jpg"), load("journey3-lit.jpg")), 8.0);
  const char* days[] = {"form.jpg",
                        "idle-background.jpg",
                        "wednesday-background.jpg",
                        "thursday-background.jpg",
                        "friday-background.jpg",
                        "saturday-background.jpg",
                        "sunday-background.jpg"};
  // j starts after i, so each of the 21 pairs is compared once and no picture with itself.
  for (int i = 0; i < 7; ++i)
    for (int j = i + 1; j < 7; ++j)
      EXPECT_GT(difference(load(days[i]), load(days[j])), 12.0) << days[i] << " vs " << days[j];
}

// Runs the generator with the output folder as its only argument, on Qt's offscreen platform so
// that it needs no display. The order of the checks matters: exit status and code mean something
// only once the process has finished. A failed start, a crash, a non-zero code or two minutes
// without an end all give false.
bool runGenerator(const QString& out) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(KELVARO_ARTGEN), {out});
  return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Compares two runs with each other, not with the committed pictures, so anything that varies
// between runs, such as an unseeded random number or a time stamp in the file, shows up as
// differing bytes.
TEST(Generator, two_runs_write_every_picture_with_identical_bytes) {
  QTemporaryDir first, second;
  ASSERT_TRUE(first.isValid() && second.isValid());
  ASSERT_TRUE(runGenerator(first.path()));
  ASSERT_TRUE(runGenerator(second.path()));
  for (const char* folder : {"kesu", "kesu130"}) {
    const QString a = QDir(first.path()).filePath(QString::fromLatin1(folder));
    // Two empty folders would be equal here; the check for empty bytes below catches a run that
    // wrote nothing.
    EXPECT_EQ(filesIn(a), filesIn(QDir(second.path()).filePath(QString::fromLatin1(folder)))) << folder;
  }
  for (const Picture& p : everyPicture()) {
    const QByteArray a = bytesOf(pathIn(first.path(), p));
    ASSERT_FALSE(a.isEmpty()) << p.folder << '/' << p.file << " was not written";
    EXPECT_EQ(a, bytesOf(pathIn(second.path(), p))) << p.folder << '/' << p.file;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Built before InitGoogleTest, it takes Qt's own options out of argc and argv and leaves the
  // rest to the test library. It lives until main returns, so the tests run with an application
  // object in place.
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
