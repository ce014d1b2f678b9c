// The print-control window and its layout editor on the offscreen platform. The input holds,
// separated by NUL bytes: a script of operator steps, the tournament file and its results file
// with the print-control section. The window starts as the program does, the tournament chosen
// in the chooser;
// then the script clicks tiles, scrolls, chooses and types page ranges, deletes pages, switches
// options, prints, and opens the layout editor, where it draws, selects and reshapes regions
// with the mouse, turns pages and places events, the roster and top places.
#include "FuzzCommon.h"
#include "FuzzPrint.h"

#include "front_common/FrmPrinter.h"
#include "front_common/StartUp.h"
#include "platform/RecordingPrintDevice.h"
#include "print_control/EditBox.h"
#include "print_control/FrmInsatsuSeigyo.h"
#include "print_control/FrmLayout.h"
#include "print_control/LayoutPicture.h"
#include "print_library/PrintLib.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "tournament_data/TaikaiFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

namespace {

// The print dialog answered at once, in portrait or landscape as the script says.
class AnswerDialog : public PrintSetupDialog {
public:
  bool accept = true;
  int32_t orientation = 1;
  bool Run(int32_t &o, int32_t &copies) override {
    o = orientation;
    copies = 1;
    return accept;
  }
};

// The script: bytes read one at a time, each less one (the input's parts are cut at NUL bytes,
// so 1 stands for 0); 0 when it has run out.
class Script {
public:
  explicit Script(const QByteArray &b) : b_(b) {}
  bool More() const { return at_ < b_.size(); }
  uint8_t Next() { return at_ < b_.size() ? uint8_t(uint8_t(b_.at(at_++)) - 1) : 0; }

private:
  const QByteArray &b_;
  qsizetype at_ = 0;
};

// What an operator may type into a number box, the plain and the odd.
QString Typed(uint8_t k) {
  static const char *const odd[] = {"",    "abc",         "-1",   "0",   "2147483647", "2147483648",
                                    "1e9", "-2147483648", "１２", "3.5", "nan",        " 7 "};
  constexpr int n = int(std::size(odd));
  return k < n ? QString::fromUtf8(odd[k]) : QString::number(k - n);
}

// A position in mm somewhat beyond the A4 page on every side.
float MmX(uint8_t v) { return float(v) - 20.0f; }
float MmY(uint8_t v) { return float(v) * 1.3f - 20.0f; }

template <typename T> T *Pick(const QList<T *> &list, uint8_t k) {
  return list.isEmpty() ? nullptr : list.at(k % list.size());
}

void Click(EditBox *box) {
  if (box)
    emit box->clicked();
}

// Steps in the layout editor until the script closes it (step 0) or runs out.
void EditLayout(FrmInsatsuSeigyo &window, Script &s) {
  FrmLayout editor(&window);
  editor.show();
  while (s.More()) {
    const uint8_t op = s.Next() % 16;
    const uint8_t a = s.Next();
    switch (op) {
    case 0:
      return;
    case 1:
      editor.PicPage_MouseDown(MmX(a), MmY(s.Next()));
      break;
    case 2:
      editor.PicPage_MouseMove(MmX(a), MmY(s.Next()));
      break;
    case 3:
      editor.PicPage_MouseUp(MmX(a), MmY(s.Next()));
      break;
    case 4: {
      // A drag with the real mouse on the picture, pixel positions within it.
      LayoutPicture *pic = editor.PicPage;
      const int w = std::max(1, pic->width()), h = std::max(1, pic->height());
      const QPoint from(a * w / 256, s.Next() * h / 256);
      const QPoint to(s.Next() * w / 256, s.Next() * h / 256);
      QTest::mouseMove(pic, from);
      QTest::mousePress(pic, Qt::LeftButton, {}, from);
      QTest::mouseMove(pic, (from + to) / 2);
      QTest::mouseMove(pic, to);
      QTest::mouseRelease(pic, Qt::LeftButton, {}, to);
      break;
    }
    case 5:
      editor.CmdRyouiki_Click();
      break;
    case 6:
      editor.HScPage->setValue(a % (editor.HScPage->maximum() + 2));
      break;
    case 7:
      Click(Pick(editor.TxtLeague, a));
      break;
    case 8:
      Click(Pick(editor.TxtTournament, a));
      break;
    case 9:
      Click(Pick(editor.TxtTop, a));
      break;
    case 10:
      Click(Pick(editor.TxtShumoku, a));
      break;
    case 11:
      if (EditBox *box = Pick(editor.TxtTop, a)) {
        box->setText(Typed(s.Next()));
        emit box->lostFocus();
      }
      break;
    case 12:
      editor.CmdHaichi_Click();
      break;
    case 13:
      if (a & 1)
        editor.CmdSankasha_Click();
      else
        editor.CmdTorikeshi_Click();
      break;
    case 14:
      fuzz::SetMessageAnswer(a & 2 ? platform::MsgResult::Cancel : platform::MsgResult::Ok);
      if (a & 1)
        editor.CmdSakujo_Click();
      else
        editor.CmdClear_Click();
      break;
    case 15: {
      EditBox *box = a & 1 ? editor.TxtBunkatsuV : editor.TxtBunkatsuH;
      emit box->gotFocus();
      box->setText(Typed(s.Next()));
      emit box->lostFocus();
      if (QRadioButton *o = Pick(editor.OptTournament, a >> 1))
        o->click();
      editor.VScShumoku->setValue(s.Next() % (editor.VScShumoku->maximum() + 2));
      break;
    }
    }
  }
}

void RunScript(FrmInsatsuSeigyo &w, Script &s, AnswerDialog &dialog) {
  int prints = 0;
  while (s.More()) {
    const uint8_t op = s.Next() % 12;
    const uint8_t a = s.Next();
    switch (op) {
    case 0:
      w.TxtPage_Click(a % FrmInsatsuSeigyo::TileCount);
      break;
    case 1:
      w.HScPage->setValue(a % (w.HScPage->maximum() + 2));
      break;
    case 2:
      w.OptPage[a % w.OptPage.size()]->click();
      break;
    case 3:
    case 4: {
      QLineEdit *box = op == 3 ? w.TxtPS : w.TxtPE;
      box->setText(Typed(a));
      emit box->editingFinished();
      break;
    }
    case 5:
      fuzz::SetMessageAnswer(a & 1 ? platform::MsgResult::Cancel : platform::MsgResult::Ok);
      w.CmdDelete_Click();
      break;
    case 6: {
      QAbstractButton *const buttons[] = {
          w.ChkNumber,    w.ChkMark,      w.ChkMEntry,    w.ChkKNKNJ,   w.ChkBilingal,
          w.OptNumber[0], w.OptNumber[1], w.OptNumber[2], w.OptFont[0], w.OptFont[1]};
      buttons[a % std::size(buttons)]->click();
      break;
    }
    case 7:
      w.ShowPageList();
      break;
    case 8:
      EditLayout(w, s);
      w.ShowPageList();
      break;
    case 9:
    case 10:
      // Printing is the slow part; a couple of prints show what the steps before left.
      if (prints++ >= 2)
        break;
      dialog.accept = !(a & 1);
      dialog.orientation = a & 2 ? 2 : 1;
      if (op == 9)
        w.CmdAuto_Click();
      else
        w.CmdInsatsu_Click();
      break;
    case 11:
      // A click with the real mouse on a tile.
      QTest::mouseClick(w.TxtPage[a % FrmInsatsuSeigyo::TileCount]->viewport(), Qt::LeftButton);
      break;
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartApplication<QApplication>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QList<QByteArray> files = fuzz::SplitInput(data, size, 3);
  fuzz::BeginInput();
  fuzz::CopyProgramFolder();
  fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.tai"), files[1]);
  if (!files[2].isEmpty())
    fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.kai"), files[2]);
  // The lock of the running copy stays outside the emptied folders.
  InstanceLockFolder = QFileInfo(fuzz::ProgramDir() + QStringLiteral("..")).absoluteFilePath();
  // The operator chooses the tournament in the chooser.
  ShowTaikaiChooser = [] {
    DataPath = fuzz::DataDir();
    ReadTaikaiFile(QStringLiteral("fuzz.tai"));
  };
  AnswerDialog dialog;
  PrinterDialog = &dialog;
  platform::RecordingPrintDevice device;
  SetPrintDevice(&device);
  fuzz::RunGuarded([&] {
    FrmInsatsuSeigyo w;
    w.Form_Load(fuzz::ProgramDir(), QString());
    Script script(files[0]);
    RunScript(w, script, dialog);
  });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SetPrintDevice(nullptr);
  PrinterDialog = nullptr;
  ShowTaikaiChooser = nullptr;
  ReleaseSingleInstance();
  return 0;
}
