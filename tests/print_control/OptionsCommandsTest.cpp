// The print options of the print-control window and its commands around the print dialog.
#include "PrintControlFixture.h"

#include "print_control/TextDialogFrame.h"
#include "print_library/PrintLib.h"
#include "print_library/PrinterFonts.h"
#include "shared/dModInsatsu.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "tournament_data/ModTaikai.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace print_control_test;

namespace {

// The buttons that must be off while the print dialog is open and on again afterwards, whether it
// was accepted or cancelled.
QList<QPushButton *> CommandButtons(const FrmInsatsuSeigyo &w) {
  return {w.CmdTeam,   w.CmdTeamX,   w.CmdTeamE,  w.CmdAuto,
          w.CmdLayout, w.CmdInsatsu, w.CmdReturn, w.CmdDelete};
}

TEST_F(PrintControl, OptionsSetThePrintSwitches) {
  FrmInsatsuSeigyo w;
  Start(w);

  // The two switches exclude each other: button 1 sets the first, button 2 swaps them, button 0
  // clears both.
  w.OptNumber[1]->click();
  EXPECT_TRUE(JunbanHyouji);
  EXPECT_FALSE(SeedHyouji);
  w.OptNumber[2]->click();
  EXPECT_FALSE(JunbanHyouji);
  EXPECT_TRUE(SeedHyouji);
  w.OptNumber[0]->click();
  EXPECT_FALSE(JunbanHyouji);
  EXPECT_FALSE(SeedHyouji);

  struct Box {
    QCheckBox *box;
    std::function<bool()> value;
  };
  // Each lambda reads its global when called, so it sees the value after the click, not the one at
  // the time the list was built.
  const QList<Box> boxes = {{w.ChkNumber, [] { return ShozokuNaiJunban; }},
                            {w.ChkMark, [] { return RyakugouHyouji; }},
                            {w.ChkKNKNJ, [] { return KanaKanji; }}};
  for (const Box &b : boxes) {
    SCOPED_TRACE(b.box->objectName().toStdString());
    // The first click must turn the switch on, so this also requires the box to start unticked.
    b.box->click();
    EXPECT_TRUE(b.value());
    b.box->click();
    EXPECT_FALSE(b.value());
  }

  w.OptFont[1]->click();
  EXPECT_EQ(InsatsuFont, QStringLiteral("ＭＳ ゴシック"));
  w.OptFont[0]->click();
  EXPECT_EQ(InsatsuFont, QStringLiteral("ＭＳ 明朝"));

  // A redraw shows the switches as they stand.
  SeedHyouji = true;
  // These are set behind the window's back; only the redraw can bring them to the controls.
  ShozokuNaiJunban = true;
  InsatsuFont = QStringLiteral("ＭＳ ゴシック");
  w.ShowPageList();
  EXPECT_TRUE(w.OptNumber[2]->isChecked());
  EXPECT_TRUE(w.ChkNumber->isChecked());
  EXPECT_TRUE(w.OptFont[1]->isChecked());
  // Ticking the buttons during the redraw must not write different values back, so the globals are
  // read once more.
  EXPECT_TRUE(SeedHyouji);
  EXPECT_FALSE(JunbanHyouji);
  EXPECT_EQ(InsatsuFont, QStringLiteral("ＭＳ ゴシック"));
}

TEST_F(PrintControl, MultiEventOptionTogglesTheTournamentOption) {
  FrmInsatsuSeigyo w;
  Start(w);
  // The sample may bring options of its own; new ones are expected from this index on.
  const int32_t before = OptionCount;
  ASSERT_FALSE(w.ChkMEntry->isChecked());
  w.ChkMEntry->click();
  EXPECT_TRUE(IsOption(QStringLiteral("多種目参加者")));
  w.ChkMEntry->click();
  EXPECT_FALSE(IsOption(QStringLiteral("多種目参加者")));
  w.ChkMEntry->click();
  EXPECT_TRUE(IsOption(QStringLiteral("多種目参加者")));
  // Ticking appends, unticking blanks the entry without lowering the count. The first tick fills
  // entry `before`, the untick empties it, and the second tick appends at `before` + 1, which
  // makes two entries more than at the start.
  EXPECT_EQ(OptionCount, before + 2);
  EXPECT_EQ(Options.mid(before, 2), (QStringList{QString(), QStringLiteral("多種目参加者")}));

  // A redraw ticks the box from the option and changes nothing.
  w.ShowPageList();
  EXPECT_TRUE(w.ChkMEntry->isChecked());
  EXPECT_EQ(OptionCount, before + 2);

  // An option the tournament file gave is blanked by unticking, for the rest of the run.
  Options = {QStringLiteral("YOJ"), QStringLiteral("多種目参加者")};
  // The list and its count are separate globals and have to be set together.
  OptionCount = 2;
  w.ShowPageList();
  ASSERT_TRUE(w.ChkMEntry->isChecked());
  w.ChkMEntry->click();
  EXPECT_EQ(Options, (QStringList{QStringLiteral("YOJ"), QString()}));
  EXPECT_EQ(OptionCount, 2);
  w.ShowPageList();
  EXPECT_FALSE(w.ChkMEntry->isChecked());
}

TEST_F(PrintControl, CancelledPrintDialogPrintsNothing) {
  FrmInsatsuSeigyo w;
  Start(w);
  dialog.accept = false;
  QList<bool> offWhileOpen;
  // Runs once for each dialog shown and notes whether all the commands were off at that moment;
  // two dialogs give two entries.
  dialog.whileOpen = [&] {
    bool off = true;
    for (QPushButton *b : CommandButtons(w))
      off = off && !b->isEnabled();
    offWhileOpen << off;
  };
  w.CmdAuto->click();
  EXPECT_EQ(dialog.presetOrientation, 1);
  PrinterOrientation = 2; // as a dialog may leave it
  w.CmdInsatsu->click();
  EXPECT_EQ(dialog.presetOrientation, 2); // 印刷実行 presets nothing of its own
  EXPECT_EQ(dialog.shown, 2);
  EXPECT_EQ(offWhileOpen, (QList<bool>{true, true}));
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(recorder.documentsSent, 0);
  // The cancelled commands may have called the device, but no text may have been drawn.
  EXPECT_TRUE(recorder.calls.isEmpty() || recorder.Texts().isEmpty());
  for (QPushButton *b : CommandButtons(w))
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(PrintControl, PrintCommandsPrintOnA4) {
  FrmInsatsuSeigyo w;
  Start(w);
  // Starting from B4 shows that the command itself sets A4; the recorder's own default would prove
  // nothing.
  recorder.SetPaperSize(platform::kPaperB4);
  w.CmdAuto->click();
  EXPECT_EQ(recorder.PaperSize(), platform::kPaperA4);
  EXPECT_EQ(recorder.documentsSent, 1);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_TRUE(seams.messages[0].text.endsWith(QStringLiteral("頁印刷しました")));

  // Only the pages chosen for printing: page 2 of 3 alone.
  for (int32_t i = 0; i < 3; ++i)
    InsatsuSeigyo.Pages[i].InsatsuOn = i == 1;
  recorder.SetPaperSize(platform::kPaperB4);
  // Drops what the first run drew, so the texts below belong to page 2 alone. The document counter
  // runs on: one from 自動印刷 and one from 印刷実行 make 2.
  recorder.Clear();
  w.CmdInsatsu->click();
  EXPECT_EQ(recorder.PaperSize(), platform::kPaperA4);
  EXPECT_EQ(recorder.documentsSent, 2);
  ASSERT_EQ(seams.messages.size(), 2);
  EXPECT_EQ(seams.messages[1].text, QStringLiteral("　１頁印刷しました"));
  const QString printed = recorder.Texts().join(QString());
  EXPECT_TRUE(printed.contains(QStringLiteral("佐藤花子"))) << printed.toStdString();
  EXPECT_FALSE(printed.contains(QStringLiteral("参加者名簿")));
  for (QPushButton *b : CommandButtons(w))
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

// レイアウト opens the editor modally and redraws the tiles when it has closed.
TEST_F(PrintControl, LayoutEditorClosesIntoARedraw) {
  FrmInsatsuSeigyo w;
  Start(w);
  bool seen = false;
  // Queued before the click because the click does not return until the modal editor has closed;
  // the timer fires inside the editor's event loop.
  QTimer::singleShot(0, [&seen] {
    QWidget *editor = QApplication::activeModalWidget();
    ASSERT_NE(editor, nullptr);
    seen = true;
    MakePages(4); // what the editor may do
    static_cast<QDialog *>(editor)->accept();
  });
  w.CmdLayout->click();
  // A failed assertion in the lambda only leaves the lambda, so the flag confirms that the editor
  // was really found.
  EXPECT_TRUE(seen);
  // The sample has three pages, so a fourth tile reading P4 can come only from a redraw after the
  // editor closed.
  EXPECT_EQ(w.TxtPage[3]->toPlainText(), QStringLiteral("P4"));
  EXPECT_FALSE(w.TxtPage[3]->isHidden());
}

// The font boxes of the dialogs offer the print device's Japanese fonts, in its order.
TEST(FontCombo, ListsThePrintDevicesJapaneseFonts) {
  platform::RecordingPrintDevice device;
  // Of these seven names three remain: the two starting with @ and the two without Japanese
  // characters or a Japanese typeface, Arial and DejaVu Sans, drop out.
  device.fontNames = {"ＭＳ 明朝",    "@ＭＳ 明朝",      "Arial",      "IPAゴシック",
                      "@IPAゴシック", "ＭＳ Ｐゴシック", "DejaVu Sans"};
  SetPrintDevice(&device);
  ListPrinterFonts();
  QComboBox combo;
  combo.addItem(QStringLiteral("前の中身"));
  // The first round must remove the old item, the second must replace the list and not append to
  // it.
  for (int twice = 0; twice < 2; ++twice) {
    SetFontCombo(combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
      items << combo.itemText(i);
    EXPECT_EQ(items, (QStringList{"ＭＳ 明朝", "IPAゴシック", "ＭＳ Ｐゴシック"}));
  }
  device.fontNames = {"Arial"};
  // The font list has to be read again before the box is refilled; with no Japanese font the box
  // ends up empty.
  ListPrinterFonts();
  SetFontCombo(combo);
  EXPECT_EQ(combo.count(), 0);
  // The device is a local variable, so it is unhooked before it goes out of scope. The module
  // state is reset by hand because this test has no fixture to do it.
  SetPrintDevice(nullptr);
  dModPrint::reset();
  dModLayout::reset();
}

} // namespace
