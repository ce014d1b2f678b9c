// The certificate program from its start: a copy of the sample program folder, the start-up
// sequence with the chooser answered here, the main window's grid, options and print button.
#include "certificates/FrmShoujou.h"
#include "certificates/FrmNyushou.h"
#include "certificates/Nyushou.h"
#include "certificates/PrintShoujou.h"
#include "common/PdfText.h"
#include "common/SuiteProgram.h"
#include "common/WindowCheck.h"
#include "front_common/FrmPrinter.h"
#include "front_common/FrmTaikai.h"
#include "front_common/FrmWait.h"
#include "front_common/ProgramHooks.h"
#include "front_common/StartUp.h"
#include "platform/FileService.h"
#include "platform/QtPrintDevice.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PrintLib.h"
#include "print_library/Variables.h"
#include "results/KaiFile.h"
#include "shared/ModuleState.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Clock.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using sample_suite::AnswerDialog;
using sample_suite::CopyTree;
using sample_suite::kSuite;
using sample_suite::kTaikai;

const QString kPink = QColor(255, 192, 255).name();
const QString kGrey = QColor(224, 224, 224).name();
const QString kGreen = QColor(0, 192, 0).name();

QString CellColour(const QLineEdit *cell) { return cell->palette().color(QPalette::Base).name(); }

// The operator picks a name from the definition list, as a click in its drop-down does.
void ChooseDefinition(QComboBox *combo, const QString &name) {
  const int i = combo->findText(name);
  combo->setCurrentIndex(i);
  emit combo->activated(i);
}

// The sample program folder in a temporary place, started as the program starts it.
class SuiteProgram : public sample_suite::SuiteProgramTest {
protected:
  // Starts with the sample tournament on the command line.
  void Start(FrmShoujou &w) { w.Form_Load(base, data + kTaikai); }

  QString Var(const QString &name) { return GetVariable(name); }
};

TEST_F(SuiteProgram, StartsOnTheSampleTournamentAndShowsItsWinners) {
  FrmShoujou w;
  Start(w);
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(BasePath, base);
  EXPECT_EQ(DataPath, data);
  EXPECT_EQ(OutputDeviceName, QStringLiteral("Printer"));
  EXPECT_TRUE(w.Wait->isHidden());
  // Centred on the screen, even where no window manager places it.
  EXPECT_EQ(w.pos() + w.rect().center(),
            QGuiApplication::primaryScreen()->availableGeometry().center());

  // The chooser still shows after the command-line load, on that file's folder.
  EXPECT_EQ(choosers, 1);
  EXPECT_EQ(chooserLines, QStringList{"2024.6.9  第５３回ミオリ市民バドミントン大会"});
  QStringList memo;
  ASSERT_TRUE(platform::ReadLines(base + QStringLiteral("前回ファイル.cfg"), memo));
  EXPECT_EQ(memo, QStringList{data});

  EXPECT_EQ(Var("大会名"), QStringLiteral("第５３回ミオリ市民バドミントン大会"));
  EXPECT_EQ(Var("開催日"), QStringLiteral("令和６年６月９日"));
  EXPECT_EQ(Var("会場名"), QStringLiteral("ミオリ市総合体育館"));
  EXPECT_EQ(Var("開催日会場名"), QStringLiteral("令和６年６月９日　ミオリ市総合体育館"));
  EXPECT_EQ(Var("協会名"), QStringLiteral("ミオリ市バドミントン協会"));

  // The first event is a team event: the team options show.
  EXPECT_FALSE(w.ChkNum->isHidden());
  EXPECT_FALSE(w.ChkPlayer->isHidden());
  EXPECT_TRUE(w.OptD[0]->isChecked());
  EXPECT_EQ(w.TxtT[0]->text(), QStringLiteral("1"));
  EXPECT_EQ(w.TxtT[1]->text(), QStringLiteral("99"));

  EXPECT_TRUE(w.CfgLoaded);
  ASSERT_EQ(w.CmbShoujou->count(), 2);
  EXPECT_EQ(w.CmbShoujou->currentText(), QStringLiteral("横書賞状"));

  // Three rows, every place decided and due.
  EXPECT_TRUE(w.ListReady);
  EXPECT_TRUE(w.VScShumoku->isHidden());
  const QStringList labels{"一般男子団体", "一般男子単", "一般女子複"};
  const QList<QStringList> winners = {
      {"西高校", "東高校", "北クラブ", "南クラブ"},
      {"小林悠真,北クラブ", "山田太郎,東高校", "田中翔,北クラブ", "伊藤大輔,東高校"},
      {"佐藤花子,高橋美咲,東高校,東高校", "小林結衣,加藤真由,北クラブ,北クラブ",
       "伊藤由美,渡辺彩,西高校,西高校", "山本愛,中村優子,南クラブ,北クラブ"},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.TxtShumoku[i]->text(), labels[i]);
    EXPECT_EQ(w.TxtShumoku[i]->toolTip(), Nyushou[i].Name);
    EXPECT_FALSE(w.TxtShumoku[i]->isHidden());
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(w.TxtBest4[4 * i + k]->text(), winners[i][k]);
      EXPECT_EQ(CellColour(w.TxtBest4[4 * i + k]), kPink);
    }
  }
  EXPECT_EQ(w.TxtShumoku[1]->toolTip(), QStringLiteral("一般男子シングルス"));
  for (int i = 3; i < FrmShoujou::GridRows; ++i) {
    EXPECT_TRUE(w.TxtShumoku[i]->isHidden());
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(w.TxtBest4[4 * i + k]->isHidden());
  }
}

TEST_F(SuiteProgram, WithoutCommandLineTheChooserLoadsTheTournament) {
  // The data folder the chooser opens on is the one remembered from the last choice.
  platform::WriteLines(base + QStringLiteral("前回ファイル.cfg"), {data});
  FrmShoujou w;
  w.Form_Load(base, QString());
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(chooserLines.size(), 1);
  EXPECT_EQ(TaikaiFile, kTaikai);
  EXPECT_EQ(NyushouCount, 3);
  EXPECT_EQ(w.TxtBest4[4]->text(), QStringLiteral("小林悠真,北クラブ"));
  EXPECT_EQ(Var("会場名"), QStringLiteral("ミオリ市総合体育館"));
}

TEST_F(SuiteProgram, CommandLineFormsNameTheDataFolderAndFile) {
  QString windowsForm = data + kTaikai;
  windowsForm.replace(u'/', u'\\');
  const QStringList forms = {data + kTaikai, windowsForm, u'"' + data + kTaikai + u'"',
                             data + QStringLiteral("  ") + kTaikai};
  for (const QString &cmd : forms) {
    SCOPED_TRACE(cmd.toStdString());
    dModTaikai::reset();
    OpenFromCommand(cmd);
    EXPECT_EQ(DataPath, data);
    EXPECT_EQ(TaikaiFile, kTaikai);
    EXPECT_EQ(Taikai.ShumokuCount, 3);
    EXPECT_EQ(Taikai.Kaijou, QStringLiteral("ミオリ市総合体育館")); // results read as well
    EXPECT_EQ(CurShumoku, 0);
  }
  EXPECT_TRUE(seams.messages.isEmpty());
}

TEST_F(SuiteProgram, TournamentWithoutEventsShowsAnEmptyGrid) {
  QFile::remove(data + kTaikai);
  testing_seams::WriteCp932(data, "空.tai",
                            {"【大会データ】", "大会名=種目のない大会", "開催日=2024.07.01"});
  platform::WriteLines(base + QStringLiteral("前回ファイル.cfg"), {data});
  FrmShoujou w;
  w.Form_Load(base, QString());
  EXPECT_EQ(Taikai.ShumokuCount, 0);
  EXPECT_EQ(NyushouCount, 0);
  EXPECT_EQ(Var("会場名"), QString()); // no results read, no variables set
  EXPECT_TRUE(w.ChkNum->isHidden());
  for (QLineEdit *label : w.TxtShumoku)
    EXPECT_TRUE(label->isHidden());
  EXPECT_TRUE(w.ListReady);
}

TEST_F(SuiteProgram, StartUpEndsWithItsMessage) {
  QLockFile running(tmp.path() + QStringLiteral("/towareka.lock"));
  struct Case {
    const char *what;
    std::function<void()> arrange;
    QString text, title;
  };
  const QList<Case> cases = {
      {"second copy", [&] { ASSERT_TRUE(running.tryLock(0)); }, "既に起動されています",
       "トワレカシステム"},
      {"no suite main program", [&] { QFile::remove(base + QStringLiteral("ミセトラ.exe")); },
       base + "ミセトラ.exe" + "が見つかりません", "トワレカシステム"},
      {"no configuration", [&] { QFile::remove(base + QStringLiteral("ミセトラ.cfg")); },
       "環境定義ファイルが見つかりません", "ミセトラシステム"},
      {"chooser cancelled", [&] { QDir(data).removeRecursively(); }, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CopyTree(kSuite, base);
    InstanceLockFolder = tmp.path();
    running.unlock(); // the other copy ends after its case
    seams.messages.clear();
    choosers = 0;
    c.arrange();
    FrmShoujou w;
    EXPECT_THROW(w.Form_Load(base, QString()), platform::ProgramEnded);
    if (c.text.isEmpty()) {
      EXPECT_TRUE(seams.messages.isEmpty());
      EXPECT_EQ(choosers, 1);
    } else {
      ASSERT_EQ(seams.messages.size(), 1);
      EXPECT_EQ(seams.messages[0].text, c.text);
      EXPECT_EQ(seams.messages[0].title, c.title);
      EXPECT_EQ(choosers, 0);
    }
  }
  running.unlock();
}

TEST_F(SuiteProgram, ClickStepsTheStateOfACell) {
  FrmShoujou w;
  Start(w);
  QLineEdit *cell = w.TxtBest4[5]; // singles, 準優勝
  const QList<std::pair<QString, QString>> steps = {
      {"発行済", kGreen}, {"未発行", kPink}, {"発行済", kGreen}};
  for (const auto &[state, colour] : steps) {
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_EQ(Nyushou[1].Status[1], state);
    EXPECT_EQ(CellColour(cell), colour);
  }
  // An undecided place (no winner) steps the same way and shows no text.
  Nyushou[2].Winner[3] = -1;
  Nyushou[2].Status[3] = QStringLiteral("未定");
  w.ShowShoujouList();
  EXPECT_EQ(w.TxtBest4[11]->text(), QString());
  EXPECT_EQ(CellColour(w.TxtBest4[11]), kGrey);
  QTest::mouseClick(w.TxtBest4[11], Qt::LeftButton);
  EXPECT_EQ(Nyushou[2].Status[3], QStringLiteral("未発行"));
  EXPECT_EQ(CellColour(w.TxtBest4[11]), kPink);
  // Other cells keep their state.
  EXPECT_EQ(Nyushou[0].Status[0], QStringLiteral("未発行"));
}

TEST_F(SuiteProgram, ManyRowsScrollAndBadWinnersShowEmpty) {
  FrmShoujou w;
  Start(w);
  const TypNyushou singles = Nyushou[1];
  Nyushou.clear();
  for (int r = 0; r < 20; ++r) {
    TypNyushou row = singles;
    row.Name = QStringLiteral("一般男子シングルス%1").arg(r);
    Nyushou << row;
  }
  Nyushou[5].Winner = {9999, 99, -7, 0}; // a bye, an index the event lacks, a negative one
  NyushouCount = 20;
  w.ShowShoujouList();
  EXPECT_FALSE(w.VScShumoku->isHidden());
  EXPECT_EQ(w.VScShumoku->maximum(), 4);
  EXPECT_EQ(w.VScShumoku->pageStep(), 16);
  EXPECT_EQ(w.TxtShumoku[0]->text(), QStringLiteral("一般男子単0"));
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(w.TxtBest4[20 + k]->text(), QString()) << k;
  EXPECT_EQ(w.TxtBest4[23]->text(), QStringLiteral("山田太郎,東高校"));

  w.VScShumoku->setValue(4);
  EXPECT_EQ(w.TxtShumoku[0]->text(), QStringLiteral("一般男子単4"));
  EXPECT_EQ(w.TxtShumoku[15]->text(), QStringLiteral("一般男子単19"));
  // A click acts on the row shown, not on the line number.
  QTest::mouseClick(w.TxtBest4[4], Qt::LeftButton);
  EXPECT_EQ(Nyushou[5].Status[0], QStringLiteral("発行済"));
  EXPECT_EQ(Nyushou[1].Status[0], QStringLiteral("未発行"));
}

TEST_F(SuiteProgram, OptionsSetTheSheetChoices) {
  FrmShoujou w;
  Start(w);
  w.ChkNum->click();
  EXPECT_TRUE(AllMembers);
  w.ChkPlayer->click();
  EXPECT_TRUE(PlayersOnly);
  w.ChkNum->click();
  EXPECT_FALSE(AllMembers);
  w.OptD[2]->click();
  EXPECT_EQ(MemberSelect, 2);
  w.OptD[0]->click();
  EXPECT_EQ(MemberSelect, 0);

  struct Case {
    QString text;
    int32_t value;
  };
  for (const Case &c : QList<Case>{{"5", 5}, {"x", 0}, {"", 0}, {"１２", 12}, {"2.5", 2}}) {
    w.TxtT[0]->clear();
    if (c.text == QStringLiteral("１２"))
      w.TxtT[0]->setText(c.text); // typed through an input method
    else
      QTest::keyClicks(w.TxtT[0], c.text);
    EXPECT_EQ(TeamRange[0], c.value) << c.text.toStdString();
  }
  w.TxtT[1]->setText(QStringLiteral("3"));
  EXPECT_EQ(TeamRange[1], 3);
}

TEST_F(SuiteProgram, DefinitionComboLoadsTheChosenDefinition) {
  FrmShoujou w;
  Start(w);
  QTest::mouseClick(w.TxtBest4[0], Qt::LeftButton); // a state that must survive the choice
  EXPECT_EQ(InsatsuHoukou, QStringLiteral("VRT"));
  ChooseDefinition(w.CmbShoujou, QStringLiteral("縦書賞状"));
  EXPECT_EQ(Taikai.Shoujou, QStringLiteral("縦書賞状"));
  EXPECT_TRUE(w.CfgLoaded);
  EXPECT_EQ(ShoujouDef.Name, QStringLiteral("縦書賞状"));
  EXPECT_EQ(InsatsuHoukou, QStringLiteral("HRZ"));
  EXPECT_EQ(NyushouCount, 3);
  EXPECT_EQ(Nyushou[0].Status[0], QStringLiteral("発行済"));
  EXPECT_EQ(CellColour(w.TxtBest4[0]), kGreen);
}

// The name shown chosen again reads its file again: a definition mended after a failed read, or
// edited after a test sheet, is taken without a restart.
TEST_F(SuiteProgram, ChoosingTheShownDefinitionAgainReadsItAgain) {
  FrmShoujou w;
  Start(w);
  ASSERT_EQ(w.CmbShoujou->currentText(), QStringLiteral("横書賞状"));
  const QString file = base + QStringLiteral("賞状横書.cfg");
  ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".x")));
  ChooseDefinition(w.CmbShoujou, QStringLiteral("横書賞状"));
  EXPECT_FALSE(w.CfgLoaded);
  ASSERT_TRUE(QFile::rename(file + QStringLiteral(".x"), file));
  ChooseDefinition(w.CmbShoujou, QStringLiteral("横書賞状"));
  EXPECT_TRUE(w.CfgLoaded);
  EXPECT_EQ(ShoujouDef.Name, QStringLiteral("横書賞状"));
}

TEST_F(SuiteProgram, WithoutDefinitionPrintAndItemsOnlyTellTheOperator) {
  for (const QString &cfg : {QStringLiteral("賞状横書.cfg"), QStringLiteral("賞状縦書.cfg")})
    QFile::remove(base + cfg);
  AnswerDialog dialog;
  PrinterDialog = &dialog;
  FrmShoujou w;
  Start(w);
  EXPECT_FALSE(w.CfgLoaded);
  EXPECT_EQ(w.CmbShoujou->count(), 0);
  QTest::mouseClick(w.CmdPrint, Qt::LeftButton);
  QTest::mouseClick(w.CmdSet, Qt::LeftButton);
  ASSERT_EQ(seams.messages.size(), 2);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("賞状用紙を選択してから印刷してください"));
  EXPECT_EQ(seams.messages[1].text, QStringLiteral("賞状用紙を選択してから設定してください"));
  for (const platform::Message &m : seams.messages) {
    EXPECT_EQ(m.title, QStringLiteral("横書賞状"));
    EXPECT_EQ(m.icon, platform::MsgIcon::Information);
  }
  EXPECT_EQ(dialog.shown, 0);
  EXPECT_TRUE(w.CmdPrint->isEnabled());
  EXPECT_EQ(Nyushou[0].Status[0], QStringLiteral("未発行"));
}

TEST_F(SuiteProgram, CancelledPrinterDialogPrintsNothing) {
  AnswerDialog dialog;
  dialog.accept = false;
  PrinterDialog = &dialog;
  FrmShoujou w;
  Start(w);
  QTest::mouseClick(w.CmdPrint, Qt::LeftButton);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(dialog.presetOrientation, 2);
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(recorder.documentsSent, 0);
  EXPECT_TRUE(recorder.Texts().isEmpty());
  EXPECT_EQ(Nyushou[0].Status[0], QStringLiteral("未発行"));
  for (QPushButton *b : {w.CmdPrint, w.CmdQuit, w.CmdSet, w.CmdSettei})
    EXPECT_TRUE(b->isEnabled());
}

TEST_F(SuiteProgram, PrintWritesEveryWinnerToPdfAndMarksThePlacesIssued) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  const QString pdf = tmp.path() + QStringLiteral("/out.pdf");
  platform::QtPrintDevice device(pdf);
  InstallProgramHooks(&device);
  AnswerDialog dialog;
  PrinterDialog = &dialog;
  FrmShoujou w;
  Start(w);
  bool buttonsOff = false;
  dialog.whileOpen = [&] {
    buttonsOff = !w.CmdPrint->isEnabled() && !w.CmdQuit->isEnabled() && !w.CmdSet->isEnabled() &&
                 !w.CmdSettei->isEnabled();
  };
  QTest::mouseClick(w.CmdPrint, Qt::LeftButton);
  EXPECT_TRUE(buttonsOff);
  EXPECT_EQ(dialog.presetOrientation, 2);

  // Team places one sheet each, singles one, doubles one per player.
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral(" 16枚印刷しました"));
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("トワレカ"));
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Nyushou[i / 4].Status[i % 4], QStringLiteral("発行済"));
    EXPECT_EQ(CellColour(w.TxtBest4[i]), kGreen);
  }
  for (QPushButton *b : {w.CmdPrint, w.CmdQuit, w.CmdSet, w.CmdSettei})
    EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(device.PaperSize(), platform::kPaperA4);

  const QString text = pdf_text::PdfText(pdf, pdf_text::Layout::Reading);
  EXPECT_EQ(text.count(QStringLiteral("賞状")), 16);
  for (const char *name :
       {"西高校", "小林悠真", "山田太郎", "田中翔", "伊藤大輔", "佐藤花子", "高橋美咲", "小林結衣",
        "加藤真由", "伊藤由美", "渡辺彩", "山本愛", "中村優子"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;

  // Nothing due any more: the second print says so.
  seams.messages.clear();
  QTest::mouseClick(w.CmdPrint, Qt::LeftButton);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("印刷できるものがありませんでした"));
}

// A batch whose sheets all show nothing opens no job and still issues its places: the grid shows
// them green. A batch that the printer does not take leaves them pink.
TEST_F(SuiteProgram, TheGridAfterABatchThatPrintsNothingOrFails) {
  AnswerDialog dialog;
  PrinterDialog = &dialog;
  FrmShoujou w;
  Start(w);
  const TypShoujouDef shown = ShoujouDef;
  ShoujouDef.TextOn.fill(false);
  ShoujouDef.Mark.clear();
  ShoujouDef.MarkCount = 0;
  QTest::mouseClick(w.CmdPrint, Qt::LeftButton);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("印刷できるものがありませんでした"));
  EXPECT_TRUE(recorder.Of("Begin").isEmpty()); // no job
  EXPECT_EQ(recorder.documentsSent, 0);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Nyushou[i / 4].Status[i % 4], QStringLiteral("発行済")) << i;
    EXPECT_EQ(CellColour(w.TxtBest4[i]), kGreen) << i;
  }

  ShoujouDef = shown;
  recorder.available = false;
  seams.messages.clear();
  for (int i = 0; i < 12; ++i)
    QTest::mouseClick(w.TxtBest4[i], Qt::LeftButton); // due again
  QTest::mouseClick(w.CmdPrint, Qt::LeftButton);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("プリンタが使用できないため、印刷できません。"));
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Nyushou[i / 4].Status[i % 4], QStringLiteral("未発行")) << i;
    EXPECT_EQ(CellColour(w.TxtBest4[i]), kPink) << i;
  }
  for (QPushButton *b : {w.CmdPrint, w.CmdQuit, w.CmdSet, w.CmdSettei})
    EXPECT_TRUE(b->isEnabled());
}

// Dark pixels of an image at 4 pixels a millimetre inside a box given in millimetres.
int InkIn(const QImage &page, QRectF mm) {
  const QRect area =
      QRect(int(mm.x() * 4), int(mm.y() * 4), int(mm.width() * 4), int(mm.height() * 4)) &
      page.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      n += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
  return n;
}

// One certificate of the sample's horizontal definition rendered to an image: its texts stand
// in their cells, with blank paper between them.
TEST_F(SuiteProgram, OneCertificateRendersToAnImage) {
  if (!QFontDatabase::families().contains(QStringLiteral("IPAMincho")))
    GTEST_SKIP() << "the IPA fonts are not installed";
  FrmShoujou w;
  Start(w);
  ASSERT_EQ(ShoujouDef.Name, QStringLiteral("横書賞状"));
  QImage page(840, 1188, QImage::Format_RGB32); // A4 at 4 pixels a millimetre
  page.setDotsPerMeterX(4000);
  page.setDotsPerMeterY(4000);
  page.fill(Qt::white);
  platform::QtPrintDevice device(&page);
  SetPrintDevice(&device);
  SetShoujouPaper();
  int32_t sheets = 0;
  PrintShoujou(1, 0, sheets); // 一般男子シングルス, 優勝: 小林悠真
  OutputDevice->EndDocument();
  ASSERT_EQ(sheets, 1);
  if (const QString keep = qEnvironmentVariable("TOWAREKA_KEEP_PNG"); !keep.isEmpty())
    page.save(keep);

  struct Box {
    const char *what;
    QRectF mm;
    bool ink;
  };
  const QList<Box> boxes = {
      // 賞状 spread over 60 to 150 mm: 賞 at the left edge, 状 at the right, 26 mm cells.
      {"賞", {60, 32, 26, 26}, true},
      {"状", {124, 32, 26, 26}, true},
      {"between 賞 and 状", {88, 30, 34, 30}, false},
      {"above 賞状", {30, 20, 150, 11}, false},
      {"between 賞状 and the tournament", {20, 59, 170, 8}, false},
      {"tournament name", {30, 68, 136, 8}, true},
      {"right of the tournament name", {168, 66, 20, 12}, false},
      // 小林悠真　殿 in 13 mm cells from 50 mm: four names, a blank, then 殿.
      {"小林悠真", {50, 116, 52, 13}, true},
      {"the full-width blank", {103, 117, 11, 11}, false},
      {"殿", {115, 116, 13, 13}, true},
      {"right of 殿", {130, 114, 60, 17}, false},
      // An individual certificate leaves out the team lines.
      {"team lines", {25, 150, 170, 32}, false},
  };
  for (const Box &b : boxes)
    if (b.ink)
      EXPECT_GT(InkIn(page, b.mm), 20) << b.what;
    else
      EXPECT_EQ(InkIn(page, b.mm), 0) << b.what;
}

// The window as the installed fonts draw it: no control crosses the border or the title of the
// frame it stands in, no two controls overlap, and every text of the grid can be read whole.
TEST_F(SuiteProgram, NothingOverlapsAndEveryTextCanBeReadWhole) {
  FrmShoujou w;
  Start(w);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  window_check::Keep(&w, QStringLiteral("FrmShoujou"));
  EXPECT_EQ(window_check::Problems(&w), QStringList());
  // A name too long for its cell is still there whole, and its tooltip shows all of it.
  for (QLineEdit *cell : w.TxtBest4) {
    if (cell->isHidden() || cell->text().isEmpty())
      continue;
    EXPECT_EQ(cell->toolTip(), cell->text()) << window_check::Name(cell).toStdString();
  }
}

TEST_F(SuiteProgram, QuitAndCloseEndTheProgram) {
  FrmShoujou w;
  Start(w);
  // Straight to the handlers: the end unwinds as an exception here, and Qt's own click and
  // close paths are not made to be unwound.
  EXPECT_THROW(w.CmdQuit_Click(), platform::ProgramEnded);
  QCloseEvent closing;
  EXPECT_THROW(QCoreApplication::sendEvent(&w, &closing), platform::ProgramEnded);
  EXPECT_EQ(seams.endCount, 2);
  EXPECT_TRUE(seams.messages.isEmpty());
}

} // namespace

// 入賞者の手動設定 opens the manual winner window; what is set there shows in the grid.
TEST_F(SuiteProgram, ManualWinnersWriteBackToTheGrid) {
  FrmShoujou w;
  Start(w);
  ASSERT_EQ(w.TxtBest4[1]->text(), QStringLiteral("東高校"));
  bool seen = false;
  QTimer::singleShot(0, [&seen] {
    auto *dialog = qobject_cast<FrmNyushou *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    for (int line = 0; line < FrmNyushou::LineCount; ++line) {
      if (dialog->TxtSankasha[line]->text() == QStringLiteral("東高校")) {
        dialog->CurLine = line;
        dialog->Mnu1->trigger(); // 東高校 takes 優勝 and gives up 準優勝
      }
    }
    QTest::mouseClick(dialog->CmdQuit, Qt::LeftButton);
  });
  QTest::mouseClick(w.CmdSettei, Qt::LeftButton);
  ASSERT_TRUE(seen);
  EXPECT_EQ(w.TxtBest4[0]->text(), QStringLiteral("東高校"));
  EXPECT_EQ(Nyushou[0].Status[0], QStringLiteral("未発行"));
  EXPECT_EQ(w.TxtBest4[1]->text(), QString());
  EXPECT_EQ(Nyushou[0].Winner[1], -1);
  EXPECT_EQ(Nyushou[0].Status[1], QStringLiteral("未定"));
  EXPECT_EQ(CellColour(w.TxtBest4[1]), kGrey);
}
