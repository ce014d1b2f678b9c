// The sample suite's booklet rearranged with the mouse in the editor opened from the
// print-control window's レイアウト button, then printed by 印刷実行 to a PDF read back with
// poppler's tools. The PDF stays in the build folder for a look: layout-editor-sample.pdf.
#include "PrintControlFixture.h"
#include "common/PdfText.h"

#include "platform/QtPrintDevice.h"
#include "print_control/EditBox.h"
#include "print_control/FrmLayout.h"
#include "print_control/LayoutPicture.h"
#include "print_library/PrintLib.h"
#include "shared/dModLayout.h"
#include "shared/dModTaikai.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace print_control_test;

namespace {

// The operator's part in the editor: the women's doubles bracket taken off page 2, a region
// dragged out on the empty page at the end, the bracket marked and placed there, and 戻　る.
void MoveTheDoublesToANewPage(FrmLayout &f) {
  LayoutPicture *pic = f.PicPage;
  auto at = [pic](float x, float y) { return pic->ToPixel(x, y); };
  ASSERT_EQ(f.LblPage->text(), QStringLiteral("1/3頁"));

  // Page 2: a click into the bracket's region selects it; ← 取 消 empties it.
  f.HScPage->setValue(1);
  ASSERT_EQ(f.LblPage->text(), QStringLiteral("2/3頁"));
  QTest::mouseMove(pic, at(100, 80));
  QTest::mouseClick(pic, Qt::LeftButton, {}, at(100, 80));
  ASSERT_EQ(CurRyoiki, 0);
  QTest::mouseClick(f.CmdTorikeshi, Qt::LeftButton);
  ASSERT_EQ(Taikai.Shumoku[2].TournamentPage, 0);

  // The empty page 4: a region over the whole text area, the bracket placed into it.
  f.HScPage->setValue(3);
  ASSERT_EQ(f.LblPage->text(), QStringLiteral("4/3頁"));
  f.OptTournament[0]->setChecked(true);
  QTest::mouseMove(pic, at(20, 30));
  QTest::mousePress(pic, Qt::LeftButton, {}, at(20, 30));
  QTest::mouseMove(pic, at(100, 150));
  QTest::mouseMove(pic, at(190, 270));
  QTest::mouseRelease(pic, Qt::LeftButton, {}, at(190, 270));
  ASSERT_EQ(f.TxtShumoku[2]->text(), QStringLiteral("一般女子ダブルス"));
  QTest::mouseClick(f.TxtTournament[2], Qt::LeftButton);
  QTest::mouseClick(f.CmdHaichi, Qt::LeftButton);
  EXPECT_EQ(f.LblPage->text(), QStringLiteral("4/4頁"));
  QTest::mouseClick(f.CmdReturn, Qt::LeftButton);
}

TEST_F(PrintControl, APageLaidOutWithTheMousePrintsByInsatsuJikkou) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    GTEST_SKIP() << "poppler's tools are not installed";
  const QString pdf = QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("layout-editor-sample.pdf"));
  QFile::remove(pdf);
  platform::QtPrintDevice device(pdf);
  SetPrintDevice(&device);
  FrmInsatsuSeigyo w;
  Start(w);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(InsatsuSeigyo.PageCount, 3);

  bool laidOut = false;
  QTimer::singleShot(0, [&laidOut] {
    auto *f = qobject_cast<FrmLayout *>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    MoveTheDoublesToANewPage(*f);
    laidOut = true;
  });
  QTest::mouseClick(w.CmdLayout, Qt::LeftButton);
  ASSERT_TRUE(laidOut);
  ASSERT_EQ(QApplication::activeModalWidget(), nullptr);

  // Back in the window: a fourth tile names the placement, and page 2 no longer holds it.
  ASSERT_EQ(InsatsuSeigyo.PageCount, 4);
  EXPECT_EQ(w.LblPage[6]->text(), QStringLiteral("全４頁"));
  ASSERT_TRUE(w.TxtPage[3]->isVisible());
  EXPECT_EQ(w.TxtPage[3]->toPlainText(), QStringLiteral("一般女子ダブルス(トーナメント)"));
  EXPECT_FALSE(
      w.TxtPage[1]->toPlainText().contains(QStringLiteral("一般女子ダブルス(トーナメント)")));
  const TypRyoiki &r = InsatsuSeigyo.Pages[3].Ryoiki[0];
  EXPECT_EQ(r.X1, 20);
  EXPECT_EQ(r.Y2, 270);
  EXPECT_EQ(Taikai.Shumoku[2].TournamentPage, 4);

  // Only the new page: 範囲指定 from 4 to 4, then 印刷実行.
  w.TxtPS->setText(QStringLiteral("4"));
  w.TxtPE->setText(QStringLiteral("4"));
  QTest::mouseClick(w.OptPage[1], Qt::LeftButton);
  for (int32_t p = 0; p < 4; ++p)
    EXPECT_EQ(InsatsuSeigyo.Pages[p].InsatsuOn, p == 3) << p;
  seams.messages.clear();
  QTest::mouseClick(w.CmdInsatsu, Qt::LeftButton);
  SetPrintDevice(nullptr);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_TRUE(w.CmdInsatsu->isEnabled());
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("　１頁印刷しました"));

  ASSERT_EQ(pdf_text::PdfPages(pdf), 1);
  const QString text = pdf_text::PdfText(pdf, pdf_text::Layout::Physical);
  // The page texts of the sample: the tournament's name and the page number, which counts the
  // pages of the print run, not the layout's.
  for (const char *s : {"第５３回ミオリ市民バドミントン大会", "-1-", "一般女子ダブルス", "佐藤花子",
                        "高橋美咲", "伊藤由美", "山本愛"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
  // Only the chosen page: nothing of pages 1 to 3.
  for (const char *s : {"組み合わせ表", "一般男子シングルス", "山田太郎", "大会参加者名簿"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << s;
}

} // namespace
