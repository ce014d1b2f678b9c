// A fixture tournament read from its files, printed to a PDF and read back.
#include "certificates/FrmShoujouSet.h"
#include "certificates/Nyushou.h"
#include "certificates/PrintShoujou.h"
#include "certificates/ShoujouCfg.h"
#include "common/PdfText.h"
#include "common/TestSeams.h"
#include "front_common/FrmPrinter.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"
#include "results/KaiFile.h"
#include "shared/ModuleState.h"
#include "tournament_data/Clock.h"
#include "tournament_data/TaikaiFile.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_seams::WriteCp932;

class AcceptDialog : public PrintSetupDialog {
public:
  bool Run(int32_t &, int32_t &copies) override {
    copies = 1;
    return true;
  }
};

// Writes the program folder (one certificate definition) and the data folder (tournament,
// team details and results: every event is a league of one block with final ranks).
void WriteFixture(const QString &dir) {
  WriteCp932(dir, "賞状テスト.cfg",
             {"* トワレカシステム", "テスト賞状", "用紙=A4", "方向=VRT", "フォント=ＭＳ 明朝",
              "文字列=20,20,8,8,8,0,&大会名称", "文字列=20,40,8,8,8,0,&種目名",
              "文字列=20,60,8,8,8,0,&順位名", "文字列=20,80,8,8,8,0,&選手名単",
              "文字列=20,100,8,8,8,0,&選手名複１", "文字列=20,120,8,8,8,0,&選手名複２",
              "文字列=20,140,6,20,4,190,&.選手", "!"});
  WriteCp932(dir, "t.tai",
             {"【大会データ】", "大会名=第１０５回市民バドミントン大会", "開催日=2019.05.03",
              "賞状=テスト賞状", "種目=男子シングルス,男子,単,MS", "種目=女子ダブルス,女子,複,WD",
              "種目=男子団体,男子,団体,MT", "【申込団体別参加者名簿】", "団体=東高",
              "MS,山田一郎,東高", "MS,鈴木次郎,東高", "WD,佐藤花子,高橋桜,東高,東高", "MT,東高",
              "団体=西高", "MS,田中三郎,西高", "WD,伊藤葵,渡辺楓,西高,西高", "MT,西高"});
  WriteCp932(dir, "t.dan",
             {"[男子団体],MT", "構成種目=第1単,S1,x,単,21", "区分=監督,0,1,1", "区分=選手,1,5,5",
              "団体,東高", "監督,東監督", "選手,東選手甲,東選手乙", "団体,西高", "選手,西選手丙"});
  WriteCp932(dir, "t.kai",
             {"Ver=2",
              "【対戦データ】",
              "[男子シングルス],MS",
              "対戦方式=リーグ戦",
              "組合せ数=3",
              "予選リーグ=予選",
              "ブロック=A",
              "参加者数=3",
              "参加者=0,2",
              "参加者=1,3",
              "参加者=2,1",
              "[女子ダブルス],WD",
              "対戦方式=リーグ戦",
              "組合せ数=2",
              "予選リーグ=予選",
              "ブロック=A",
              "参加者数=2",
              "参加者=0,1",
              "参加者=1,2",
              "[男子団体],MT",
              "対戦方式=リーグ戦",
              "組合せ数=2",
              "予選リーグ=予選",
              "ブロック=A",
              "参加者数=2",
              "参加者=0,2",
              "参加者=1,1",
              ".eof."});
}

// The fixture tournament loaded from its files with its rows built, and a PDF printer.
class ShoujouPdf : public ::testing::Test {
protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
      GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(dir.isValid());
    ResetAllModuleState();
    SetNow(QDateTime(QDate(2019, 5, 3), QTime(12, 0)));
    WriteFixture(dir.path());
    BasePath = dir.path() + "/";
    DataPath = BasePath;
    ZenkakuNames = true;
    InsatsuFont = "ＭＳ 明朝";
    try {
      ReadTaikaiFile("t.tai");
      ReadKaiFile();
    } catch (const platform::ProgramEnded &) {
      FAIL()
          << (seams.messages.isEmpty()
                  ? std::string()
                  : (seams.messages.last().title + " " + seams.messages.last().text).toStdString());
    }
    InitJuniName();
    ASSERT_TRUE(LoadShoujouCfg());
    MakeShoujouList();
    ASSERT_EQ(NyushouCount, 3);
  }
  void TearDown() override {
    SetNow(QDateTime());
    ResetAllModuleState();
  }

  // Prints everything due to a new PDF and returns its text without white space.
  QString PrintAll(const QString &name) {
    const QString pdf = dir.path() + "/" + name;
    {
      platform::QtPrintDevice device(pdf);
      SetPrintDevice(&device);
      AcceptDialog dialog;
      PrinterDialog = &dialog;
      EXPECT_TRUE(RunShoujouPrint());
      PrinterDialog = nullptr;
      SetPrintDevice(nullptr);
    }
    return pdf_text::PdfText(pdf, pdf_text::Layout::Reading);
  }

  QTemporaryDir dir;
  TestSeams seams;
};

TEST_F(ShoujouPdf, EveryWinnerIsOnTheCertificates) {
  const QString text = PrintAll("out.pdf");
  ASSERT_FALSE(seams.messages.isEmpty());
  // Singles 3 places, doubles 2 places of 2 players, team 2 places.
  EXPECT_EQ(seams.messages.last().text, " 9枚印刷しました");
  for (const TypNyushou &r : Nyushou)
    for (int k = 0; k < 4; ++k)
      EXPECT_NE(r.Status[k], "未発行");

  for (const char *name : {"山田一郎", "鈴木次郎", "田中三郎", "佐藤花子", "高橋桜", "伊藤葵",
                           "渡辺楓", "東高", "西高", "東選手甲", "東選手乙", "西選手丙",
                           "第１０５回市民バドミントン大会", "男子シングルス", "準優勝", "第三位"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name << "\n" << text.toStdString();
}

// An item switched off in the item dialog is missing from the print; reloading the definition
// switches it on again.
TEST_F(ShoujouPdf, ItemsSwitchedOffAreNotPrintedUntilTheDefinitionIsReloaded) {
  {
    FrmShoujouSet w;
    w.show();
    QCheckBox *box = w.ChkKoumoku[2];   // &順位名
    ASSERT_EQ(box->text(), "&&順位名"); // shown as &順位名
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  ASSERT_FALSE(ShoujouDef.TextOn[2]);
  QString text = PrintAll("off.pdf");
  EXPECT_TRUE(text.contains("山田一郎"));
  for (const char *place : {"優勝", "準優勝", "第三位"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(place))) << place;

  ASSERT_TRUE(LoadShoujouCfg());
  EXPECT_TRUE(ShoujouDef.TextOn[2]);
  for (int32_t r = 0; r < NyushouCount; ++r)
    for (int k = 0; k < 4; ++k)
      if (Nyushou[r].Status[k] == "発行済")
        StepNyushouStatus(r, k); // a reprint
  text = PrintAll("on.pdf");
  EXPECT_TRUE(text.contains("準優勝"));
}

} // namespace
