/*
 * Renders PDFs to grey PNG files with pdftoppm in temporary folders and compares them pixel by
 * pixel, either with stored references or with a second PDF. Both comparisons share the rendering,
 * the grey loading and the pixel count, but only the one against references allows a share of the
 * pixels to differ. Failures go to GoogleTest; a failed rendering leaves its file list empty,
 * which the callers catch before comparing.
 */
#include "common/PageImages.h"

#include "platform/FileService.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace page_images {

namespace {

QString ReferencePath(const QString &file) {
  return QDir(QStringLiteral(TOWAREKA_FIXTURES "/page_images")).filePath(file);
}

// The pages first..last of the PDF (0: from the first, to the last) rendered grey into `folder`
// as p-N.png; `files` names them in page order.
void Render(const QString &pdf, int dpi, int first, int last, const QString &folder,
            QStringList &files) {
  QStringList args = {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                      QString::number(dpi)};
  if (first > 0)
    args << QStringLiteral("-f") << QString::number(first);
  if (last > 0)
    args << QStringLiteral("-l") << QString::number(last);
  args << pdf << QDir(folder).filePath(QStringLiteral("p"));
  QProcess tool;
  tool.start(QStringLiteral("pdftoppm"), args);
  // Covers a tool that could not be started as well as one still running after two minutes. A
  // failed assertion here leaves only Render, with files still empty.
  ASSERT_TRUE(tool.waitForFinished(120000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  // pdftoppm numbers its files p-1.png or p-01.png, by the number of pages: sorted by length
  // first, they come in page order either way.
  files = QDir(folder).entryList({QStringLiteral("p-*.png")}, QDir::Files, QDir::Name);
  // By name p-1, p-10, p-2 becomes p-1, p-2, p-10; the stable sort keeps the name order among
  // equal lengths.
  std::stable_sort(files.begin(), files.end(),
                   [](const QString &a, const QString &b) { return a.size() < b.size(); });
}

// Pixels of two grey pages of one size that differ by more than kPixelTolerance, and the
// largest difference.
std::pair<qint64, int> Differences(const QImage &want, const QImage &got) {
  qint64 differing = 0;
  int worst = 0;
  for (int y = 0; y < want.height(); ++y) {
    // One byte per pixel holds because both images come from Grey. Both must have the same size,
    // since only the bounds of want are used.
    const uchar *a = want.constScanLine(y), *b = got.constScanLine(y);
    for (int x = 0; x < want.width(); ++x) {
      const int d = std::abs(int(a[x]) - int(b[x]));
      worst = std::max(worst, d);
      differing += d > kPixelTolerance ? 1 : 0;
    }
  }
  return {differing, worst};
}

// A file that cannot be read gives a null image, by which ExpectSamePages knows a missing
// reference.
QImage Grey(const QString &file) { return QImage(file).convertToFormat(QImage::Format_Grayscale8); }

} // namespace

bool Available() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
         QFontDatabase::families().contains(QStringLiteral("IPAMincho")) &&
         QFontDatabase::families().contains(QStringLiteral("IPAGothic"));
}

void ExpectSamePages(const QString &pdf, const QString &name, int first, int last) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList rendered;
  Render(pdf, kDpi, first, last, dir.path(), rendered);
  ASSERT_FALSE(rendered.isEmpty());
  const bool update = !qEnvironmentVariableIsEmpty("TOWAREKA_UPDATE_PAGE_IMAGES");
  int missing = 0;
  for (const QString &file : rendered) {
    // Drops the two characters of p- and the four of .png: p-07.png has 8, so 2 are taken and the
    // page is 7. Reference names thus carry no leading zeros.
    const int page = file.mid(2, file.size() - 6).toInt();
    const QString ref = ReferencePath(QStringLiteral("%1-%2.png").arg(name).arg(page));
    SCOPED_TRACE(ref.toStdString());
    if (const QString keep = qEnvironmentVariable("TOWAREKA_KEEP_PAGE_IMAGES"); !keep.isEmpty())
      platform::CopyFile(dir.filePath(file), QDir(keep).filePath(QFileInfo(ref).fileName()));
    if (update) {
      ASSERT_TRUE(platform::CopyFile(dir.filePath(file), ref));
      continue;
    }
    const QImage want = Grey(ref);
    const QImage got = Grey(dir.filePath(file));
    // Goes on to the next page, so that one run can name several missing references.
    if (want.isNull()) {
      ++missing;
      ADD_FAILURE() << "no reference image";
      continue;
    }
    // Ends the whole comparison, as Differences would read past the end of a smaller image.
    ASSERT_EQ(got.size(), want.size());
    const auto [differing, worst] = Differences(want, got);
    const qint64 pixels = qint64(want.width()) * want.height();
    if (differing > 0)
      std::fprintf(stderr, "%s: %lld of %lld pixels differ (largest difference %d)\n",
                   qPrintable(QFileInfo(ref).fileName()), static_cast<long long>(differing),
                   static_cast<long long>(pixels), worst);
    // Multiplied out to avoid rounding: of 500 x 700 = 350000 pixels, 350 may differ (350 * 1000 =
    // 350000 * 1), while 351 fail.
    EXPECT_LE(differing * 1000, pixels * kMaxDifferingPerMille)
        << differing << " of " << pixels << " pixels differ (largest difference " << worst << ")";
  }
  // No reference page beyond the last one rendered when the whole document was asked for.
  if (!update && first == 0 && last == 0)
    EXPECT_FALSE(QFile::exists(
        ReferencePath(QStringLiteral("%1-%2.png").arg(name).arg(rendered.size() + 1))))
        << "the document has fewer pages than its reference";
  EXPECT_EQ(missing, 0);
}

void ExpectSameRendering(const QString &pdf, const QString &expected, int dpi) {
  QTemporaryDir gotDir, wantDir;
  ASSERT_TRUE(gotDir.isValid() && wantDir.isValid());
  QStringList got, want;
  Render(pdf, dpi, 0, 0, gotDir.path(), got);
  Render(expected, dpi, 0, 0, wantDir.path(), want);
  // Two failed renderings would otherwise pass as equal, with no page to compare.
  ASSERT_FALSE(want.isEmpty());
  ASSERT_EQ(got.size(), want.size()) << "pages";
  for (qsizetype i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const QImage a = Grey(wantDir.filePath(want[i])), b = Grey(gotDir.filePath(got[i]));
    ASSERT_EQ(b.size(), a.size());
    const auto [differing, worst] = Differences(a, b);
    EXPECT_EQ(differing, 0) << "pixels differ (largest difference " << worst << ")";
  }
}

} // namespace page_images
