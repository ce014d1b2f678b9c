// Every kind of job of both programs printed on one device right after each other kind, through
// the PDF path the print dialog takes, against the same job printed alone: no page of a job
// depends on what the device printed before it, nor on what the program's state kept of the job
// before it.
#include "certificates/SampleCertificates.h"
#include "common/PageImages.h"
#include "common/TestSeams.h"
#include "league_bracket_printing/Kumiawase.h"
#include "league_bracket_printing/SampleBooklet.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"
#include "shared/dModLayout.h"
#include "team_output/SchoolSheets.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The sample booklet with the switches of the print-control window that change most on paper:
// numbering in order, event abbreviations, players of several events in colour, Gothic.
bool LoadBooklet(const QString &folder) {
  if (!LoadSampleBooklet(folder))
    return false;
  JunbanHyouji = true;
  RyakugouHyouji = true;
  Options.resize(OptionCount);
  Options.append(QStringLiteral("多種目参加者"));
  ++OptionCount;
  InsatsuFont = platform::GothicFace;
  return true;
}

void PrintBooklet(platform::PrintDevice &device, void (*print)()) {
  SetPrintDevice(&device);
  print();
  SetPrintDevice(nullptr);
  SankashaRefResolver = nullptr;
  MojiTemplateExpander = nullptr;
  ResetAllModuleState();
}

void Certificates(platform::PrintDevice &device, const QString &folder, const char *kind) {
  ASSERT_TRUE(sample_certificates::Load(folder, QString::fromUtf8(kind)));
  sample_certificates::Print(device);
  sample_certificates::Unload();
}

// The sample's frames saved again with 16 bits a channel, as a scanner may save them: the same
// pixels, decoded at twice the memory.
void DeepFrames(const QString &folder) {
  for (const char *name : {"枠横.png", "枠縦.png"}) {
    const QString path = folder + u'/' + QString::fromUtf8(name);
    QImage frame(path);
    ASSERT_FALSE(frame.isNull()) << name;
    frame.convertTo(frame.hasAlphaChannel() ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    ASSERT_TRUE(frame.save(path)) << name;
  }
}

struct Job {
  const char *name;
  std::function<void(platform::PrintDevice &, const QString &folder)> print;
};

const Job kJobs[] = {
    {"縦書賞状",
     [](platform::PrintDevice &d, const QString &f) { Certificates(d, f, "縦書賞状"); }},
    {"横書賞状",
     [](platform::PrintDevice &d, const QString &f) { Certificates(d, f, "横書賞状"); }},
    {"縦書賞状16",
     [](platform::PrintDevice &d, const QString &f) {
       ASSERT_TRUE(sample_certificates::Load(f, QStringLiteral("縦書賞状")));
       DeepFrames(f);
       sample_certificates::Print(d);
       sample_certificates::Unload();
     }},
    {"自動印刷",
     [](platform::PrintDevice &d, const QString &f) {
       ASSERT_TRUE(LoadBooklet(f));
       PrintBooklet(d, &PrintAutoLayout);
     }},
    {"印刷実行",
     [](platform::PrintDevice &d, const QString &f) {
       ASSERT_TRUE(LoadBooklet(f));
       PrintBooklet(d, &PrintKumiawase);
     }},
    {"団体別",
     [](platform::PrintDevice &d, const QString &f) {
       sheet_fixture::SchoolSheets(f);
       sheet_fixture::PrintSchoolSheets(d);
       ResetAllModuleState();
     }},
};

// One job on the device as the print dialog hands it over: to the PDF file `pdf`, on the paper
// the dialog starts from, in a program folder of its own.
void PrintTo(platform::QtPrintDevice &device, const Job &job, const QString &pdf) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  device.printer()->setOutputFormat(QPrinter::PdfFormat);
  device.printer()->setOutputFileName(pdf);
  device.SetPaperSize(platform::kPaperA4);
  device.SetOrientation(platform::kPortrait);
  job.print(device, folder.path());
}

} // namespace

TEST(PrintJobs, EveryJobAfterAnyOtherPrintsAsItDoesAlone) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  TestSeams seams;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Job &job : kJobs) {
    const QString alone = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(job.name)));
    platform::QtPrintDevice device;
    PrintTo(device, job, alone);
  }
  for (const Job &first : kJobs)
    for (const Job &second : kJobs) {
      if (&first == &second)
        continue;
      SCOPED_TRACE(std::string(first.name) + " then " + second.name);
      platform::QtPrintDevice device;
      PrintTo(device, first, dir.filePath(QStringLiteral("first.pdf")));
      const QString after = dir.filePath(QStringLiteral("after.pdf"));
      PrintTo(device, second, after);
      page_images::ExpectSameRendering(
          after, dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(second.name))));
    }
  // A frame of 16 bits a channel prints as the same frame of 8.
  page_images::ExpectSameRendering(dir.filePath(QStringLiteral("縦書賞状16.pdf")),
                                   dir.filePath(QStringLiteral("縦書賞状.pdf")));
}

// Two jobs of one program in a row, as its windows print them: the second starts from whatever
// the first left in the program's state, with nothing reset between them, and prints as it does
// alone. The booklet's page texts are in bold Gothic of their own and its last layout page holds
// nothing but them, so that a job ends in a style that is not the print font's; its events are
// knock-out only, so that the automatic print begins with a bracket's title.
TEST(PrintJobs, TheSecondJobOfAProgramPrintsAsItDoesAlone) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  TestSeams seams;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto pdf = [&](const QString &name) { return dir.filePath(name + QStringLiteral(".pdf")); };
  const auto to = [](platform::QtPrintDevice &device, const QString &file) {
    device.printer()->setOutputFormat(QPrinter::PdfFormat);
    device.printer()->setOutputFileName(file);
    device.SetPaperSize(platform::kPaperA4);
    device.SetOrientation(platform::kPortrait);
  };

  using Print = void (*)();
  const std::pair<const char *, Print> booklet[] = {{"自動印刷", &PrintAutoLayout},
                                                    {"印刷実行", &PrintKumiawase}};
  const auto load = [](const QString &folder) {
    if (!LoadBooklet(folder))
      return false;
    for (TypMojiItem &item : PageMoji) {
      item.Font = platform::GothicFace;
      item.BoldStyle = 900;
    }
    for (TypShumoku &ev : Taikai.Shumoku)
      ev.HasYosenLeague = 0;
    TypInsatsuPage last = InsatsuSeigyo.Pages.value(0);
    last.RyoikiCount = 0;
    last.Ryoiki.clear();
    last.InsatsuOn = true;
    InsatsuSeigyo.Pages.insert(InsatsuSeigyo.PageCount, last);
    ++InsatsuSeigyo.PageCount;
    return true;
  };
  const auto alone = [&](const char *name, Print print) {
    QTemporaryDir folder;
    ASSERT_TRUE(load(folder.path()));
    platform::QtPrintDevice device;
    to(device, pdf(QString::fromUtf8(name)));
    PrintBooklet(device, print);
  };
  for (const auto &[name, print] : booklet)
    alone(name, print);
  for (const auto &[first, printFirst] : booklet)
    for (const auto &[second, printSecond] : booklet) {
      SCOPED_TRACE(std::string(first) + " then " + second);
      QTemporaryDir folder;
      ASSERT_TRUE(load(folder.path()));
      platform::QtPrintDevice device;
      SetPrintDevice(&device);
      to(device, pdf(QStringLiteral("first")));
      printFirst();
      to(device, pdf(QStringLiteral("after")));
      PrintBooklet(device, printSecond);
      page_images::ExpectSameRendering(pdf(QStringLiteral("after")),
                                       pdf(QString::fromUtf8(second)));
    }

  // The certificate window: a batch, then the other definition chosen and the same places
  // printed again.
  for (const char *kind : {"縦書賞状", "横書賞状"}) {
    QTemporaryDir folder;
    platform::QtPrintDevice device;
    to(device, pdf(QString::fromUtf8(kind)));
    Certificates(device, folder.path(), kind);
  }
  for (const auto &[first, second] :
       {std::pair{"縦書賞状", "横書賞状"}, {"横書賞状", "縦書賞状"}}) {
    SCOPED_TRACE(std::string(first) + " then " + second);
    QTemporaryDir folder;
    ASSERT_TRUE(sample_certificates::Load(folder.path(), QString::fromUtf8(first)));
    QList<std::array<QString, 4>> due;
    for (const TypNyushou &row : Nyushou)
      due.append(row.Status);
    platform::QtPrintDevice device;
    to(device, pdf(QStringLiteral("first")));
    sample_certificates::Print(device);
    for (qsizetype r = 0; r < due.size(); ++r)
      Nyushou[r].Status = due.at(r);
    Taikai.Shoujou = QString::fromUtf8(second);
    ASSERT_TRUE(LoadShoujouCfg());
    to(device, pdf(QStringLiteral("after")));
    sample_certificates::Print(device);
    sample_certificates::Unload();
    page_images::ExpectSameRendering(pdf(QStringLiteral("after")), pdf(QString::fromUtf8(second)));
  }
}
