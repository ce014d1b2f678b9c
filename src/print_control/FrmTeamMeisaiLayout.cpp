/*
 * Sets the print area, its grid, the first page number and the print switches of each team event.
 * The constructor builds the controls and ends in Form_Load, which fills them and copies the event
 * switches into the working lists PrintOn, PageOn and LineOn. The rows are a window on these
 * lists, shifted by the scroll bar, and the row handlers write ticks back into them. CmdQuit_Click
 * checks the boxes and then stores everything together, while cancelling drops the working lists.
 * The order chosen with ChkBlock is different: it goes to TeamMeisaiLayout at once.
 */
#include "print_control/FrmTeamMeisaiLayout.h"

#include "front_common/FrmStyle.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "print_control/EditBox.h"
#include "shared/dModPrint.h"
#include "shared/dModTeam.h"
#include "shared/dModTeamMeisaiLayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

using namespace frm_style;

namespace {

const QString kCaption = QStringLiteral("団体戦対戦結果詳細印刷レイアウト");
// These two are the values of TeamMeisaiLayout.Order, compared as text, and not captions; the
// check box itself reads ブロック別.
const QString kRenki = QStringLiteral("種目連記");
const QString kBlock = QStringLiteral("ブロック");

QLabel *MakeLabel(QWidget *parent, const QString &text, int left, int top) {
  auto *l = new QLabel(text, parent);
  SetForeground(l, Blue);
  l->move(platform::TwipsToPixels(left), platform::TwipsToPixels(top));
  // The size is taken from the font inherited from the parent, so the dialog's font must be set
  // before labels are made.
  l->adjustSize();
  return l;
}

QLineEdit *MakeNumberBox(QWidget *parent, const QString &name, int left, int top) {
  auto *t = new QLineEdit(parent);
  t->setObjectName(name);
  t->setAlignment(Qt::AlignRight);
  Place(t, left, top, 1095, 420);
  return t;
}

QCheckBox *MakeRowBox(QWidget *parent, const QString &name, int left, int k) {
  auto *c = new QCheckBox(parent);
  c->setObjectName(name);
  c->setFont(MakeFont(Mincho, 12, true));
  // Row k stands at 1650 + 420 * k, so row 2 is at 2490. The name boxes use the same formula in
  // the constructor, and both must change together.
  Place(c, left, 1650 + 420 * k, 285, 420);
  return c;
}

// QString::number gives at most six significant digits, which hides the noise of widening a float:
// 0.1f shows as 0.1, and 15 as 15 without decimals.
QString Shortest(float v) { return QString::number(double(v)); }

} // namespace

FrmTeamMeisaiLayout::FrmTeamMeisaiLayout(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmTeamMeisaiLayout"));
  setWindowTitle(kCaption);
  setModal(true);
  setFixedSize(platform::TwipsSize(10905, 7845));
  SetBackground(this, LightYellow);
  setFont(MakeFont(Mincho, 14.25, true));

  Label1 = new QLabel(kCaption, this);
  Label1->setFont(MakeFont(Mincho, 18, true));
  SetForeground(Label1, Blue);
  Place(Label1, 480, 480, 6645, 405);

  const QStringList headings = {QStringLiteral("団体戦種目名"), QStringLiteral("印刷"),
                                QStringLiteral("改頁"), QStringLiteral("改行")};
  const int headingLeft[] = {570, 4680, 5370, 6030};
  for (int i = 0; i < 4; ++i)
    Label8 << MakeLabel(this, headings[i], headingLeft[i], 1320);

  for (int k = 0; k < RowCount; ++k) {
    auto *name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("TxtShumoku%1").arg(k));
    // The event's name is only shown: nothing here would keep an edit of it.
    name->setReadOnly(true);
    Place(name, 570, 1650 + 420 * k, 4125, 420);
    TxtShumoku << name;
    ChkPrint << MakeRowBox(this, QStringLiteral("ChkPrint%1").arg(k), 4980, k);
    ChkPage << MakeRowBox(this, QStringLiteral("ChkPage%1").arg(k), 5625, k);
    ChkCR << MakeRowBox(this, QStringLiteral("ChkCR%1").arg(k), 6210, k);
    // Unlike clicked, toggled also fires when the code sets a box, which is why the handlers pass
    // ListReady to Store.
    connect(ChkPrint[k], &QCheckBox::toggled, this, [this, k] { ChkPrint_Click(k); });
    connect(ChkPage[k], &QCheckBox::toggled, this, [this, k] { ChkPage_Click(k); });
    connect(ChkCR[k], &QCheckBox::toggled, this, [this, k] { ChkCR_Click(k); });
  }

  VScShumoku = new QScrollBar(Qt::Vertical, this);
  VScShumoku->setObjectName(QStringLiteral("VScShumoku"));
  VScShumoku->setPageStep(RowCount);
  VScShumoku->setRange(0, 0);
  Place(VScShumoku, 120, 1650, 345, 5865);

  // The margins stand like a compass: 上 above, 左 and 右 to either side, 下 below.
  MakeLabel(this, QStringLiteral("左位置mm"), 6600, 2010);
  TxtL = MakeNumberBox(this, QStringLiteral("TxtL"), 6750, 2400);
  MakeLabel(this, QStringLiteral("上位置mm"), 7860, 1350);
  TxtT = MakeNumberBox(this, QStringLiteral("TxtT"), 8010, 1740);
  MakeLabel(this, QStringLiteral("右位置mm"), 9210, 2010);
  TxtR = MakeNumberBox(this, QStringLiteral("TxtR"), 9360, 2400);
  MakeLabel(this, QStringLiteral("下位置mm"), 7860, 2745);
  TxtB = MakeNumberBox(this, QStringLiteral("TxtB"), 8010, 3090);
  MakeLabel(this, QStringLiteral("横分割数"), 7020, 4020);
  TxtH = MakeNumberBox(this, QStringLiteral("TxtH"), 7170, 4410);
  MakeLabel(this, QStringLiteral("縦分割数"), 8760, 3990);
  TxtV = MakeNumberBox(this, QStringLiteral("TxtV"), 8910, 4410);
  MakeLabel(this, QStringLiteral("先頭頁番号"), 7230, 5430);
  TxtPage = MakeNumberBox(this, QStringLiteral("TxtPage"), 8910, 5370);
  // CmdQuit_Click reads this box like any typed text, so if left alone this value goes to
  // FirstPageNo.
  TxtPage->setText(QStringLiteral("-999"));

  ChkBlock = new QCheckBox(QStringLiteral("ブロック別"), this);
  ChkBlock->setObjectName(QStringLiteral("ChkBlock"));
  ChkBlock->setFont(MakeFont(Mincho, 12, true));
  SetForeground(ChkBlock, Green);
  Place(ChkBlock, 6990, 7020, 1755, 435);
  connect(ChkBlock, &QCheckBox::toggled, this, [this] { ChkBlock_Click(); });

  CmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a number box
  // would then press one of them. Both buttons here have it turned off.
  CmdCancel->setAutoDefault(false);
  Place(CmdCancel, 8850, 6180, 1905, 555);
  connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
  CmdQuit = new QPushButton(QStringLiteral("設定完了"), this);
  CmdQuit->setObjectName(QStringLiteral("CmdQuit"));
  CmdQuit->setAutoDefault(false);
  Place(CmdQuit, 8850, 6960, 1905, 555);
  connect(CmdQuit, &QPushButton::clicked, this, [this] { CmdQuit_Click(); });

  // Comes last, since it writes into the controls made above.
  Form_Load();
}

int32_t FrmTeamMeisaiLayout::ShumokuCount() const {
  // The smaller of the stated count and the list's real length, so an index below it is valid for
  // Shumoku.at().
  return std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
}

void FrmTeamMeisaiLayout::Form_Load() {
  TypTeamMeisaiLayout &lay = TeamMeisaiLayout;
  // Zero columns mark a layout that has not been set, as CmdQuit_Click refuses fewer than 1. The
  // defaults span 175 by 260 mm, and four rows make each cell 65 mm high. They go into the shared
  // layout itself and so remain after a cancel.
  if (lay.Cols == 0) {
    lay.Left = 15;
    lay.Top = 15;
    lay.Right = 190;
    lay.Bottom = 275;
    lay.Cols = 3;
    lay.Rows = 4;
  }
  TxtL->setText(Shortest(lay.Left));
  TxtT->setText(Shortest(lay.Top));
  TxtR->setText(Shortest(lay.Right));
  TxtB->setText(Shortest(lay.Bottom));
  TxtH->setText(QString::number(lay.Cols));
  TxtV->setText(QString::number(lay.Rows));

  const int32_t n = ShumokuCount();
  // The last scroll position puts the last event in the last row: with 3 events more than rows,
  // the bar runs from 0 to 3.
  if (n > RowCount)
    VScShumoku->setMaximum(n - RowCount);
  else
    VScShumoku->hide();

  for (int32_t i = 0; i < n; ++i) {
    const TypTeamShumoku &ev = TeamTaikai.Shumoku.at(i);
    // The switches are appended, so this method may run only once per dialog; a second run would
    // double the lists.
    PrintOn << ev.Insatsu;
    PageOn << ev.Kaipage;
    LineOn << ev.Kaigyou;
  }
  // The order starts as 種目連記 each time the dialog opens, whatever was stored. It is set before the
  // list is shown because ChkBlock takes its tick from it.
  lay.Order = kRenki;
  ShowTeamShumokuList();
  connect(VScShumoku, &QScrollBar::valueChanged, this, [this] { VScShumoku_Change(); });
}

void FrmTeamMeisaiLayout::ShowTeamShumokuList() {
  ListReady = false;
  ChkBlock->setChecked(TeamMeisaiLayout.Order == kBlock);
  const int32_t n = ShumokuCount();
  for (int k = 0; k < RowCount; ++k) {
    // Row k shows the event at scroll position + k: at position 4, row 2 shows event 6.
    const int32_t e = VScShumoku->value() + k;
    if (e < n) {
      TxtShumoku[k]->setText(TeamTaikai.Shumoku.at(e).Name);
      ChkPrint[k]->setChecked(PrintOn.at(e));
      ChkPage[k]->setChecked(PageOn.at(e));
      ChkCR[k]->setChecked(LineOn.at(e));
    } else {
      // Hidden rows need no showing again. Rows are left over only when there are fewer events
      // than rows, and then the list cannot scroll.
      for (QWidget *w : {static_cast<QWidget *>(TxtShumoku[k]), static_cast<QWidget *>(ChkPrint[k]),
                         static_cast<QWidget *>(ChkPage[k]), static_cast<QWidget *>(ChkCR[k])})
        w->hide();
    }
  }
  ListReady = true;
}

void FrmTeamMeisaiLayout::VScShumoku_Change() { ShowTeamShumokuList(); }

namespace {

// Row k's box into entry (scroll position + k) of a working copy; only the operator's changes.
void Store(bool ready, QList<bool> &copy, int e, const QCheckBox *box) {
  if (ready && e >= 0 && e < copy.size())
    copy[e] = box->isChecked();
}

} // namespace

void FrmTeamMeisaiLayout::ChkPrint_Click(int index) {
  Store(ListReady, PrintOn, VScShumoku->value() + index, ChkPrint[index]);
}

void FrmTeamMeisaiLayout::ChkPage_Click(int index) {
  Store(ListReady, PageOn, VScShumoku->value() + index, ChkPage[index]);
}

void FrmTeamMeisaiLayout::ChkCR_Click(int index) {
  Store(ListReady, LineOn, VScShumoku->value() + index, ChkCR[index]);
}

void FrmTeamMeisaiLayout::ChkBlock_Click() {
  // ListReady is not tested here, and ShowTeamShumokuList can also trigger this call. That does no
  // harm, as its tick was derived from the order and leads back to the same one.
  TeamMeisaiLayout.Order = ChkBlock->isChecked() ? kBlock : kRenki;
}

void FrmTeamMeisaiLayout::CmdQuit_Click() {
  // The sheets divide the area by the grid: a box that is not a number, an empty grid or an area
  // without width or height is refused before anything is stored.
  const struct {
    QLineEdit *box;
    QString name;
  } boxes[] = {{TxtL, QStringLiteral("左位置mm")}, {TxtT, QStringLiteral("上位置mm")},
               {TxtR, QStringLiteral("右位置mm")}, {TxtB, QStringLiteral("下位置mm")},
               {TxtH, QStringLiteral("横分割数")}, {TxtV, QStringLiteral("縦分割数")}};
  for (const auto &b : boxes) {
    // A number too large for millimetres on paper is no number either.
    float length = 0;
    // Only the verdict counts here; the value read is dropped, and the boxes are parsed again once
    // all six have passed.
    if (!ReadLength(b.box->text(), length)) {
      platform::ShowMessage(b.name + QStringLiteral("に数値を入力して下さい"), kCaption,
                            platform::MsgIcon::Exclamation);
      b.box->setFocus();
      return;
    }
  }
  const auto number = [](const QLineEdit *box) { return platform::ParseNumber(box->text()); };
  const float left = float(number(TxtL)), top = float(number(TxtT));
  const float right = float(number(TxtR)), bottom = float(number(TxtB));
  // The grid is rounded before it is tested, so 0.4 becomes 0 and is refused.
  const int32_t cols = platform::RoundToLong(number(TxtH));
  const int32_t rows = platform::RoundToLong(number(TxtV));
  if (cols < 1 || rows < 1) {
    platform::ShowMessage(QStringLiteral("横分割数と縦分割数は1以上にして下さい"), kCaption,
                          platform::MsgIcon::Exclamation);
    (cols < 1 ? TxtH : TxtV)->setFocus();
    return;
  }
  // Equal edges are refused too, such as 15 and 15. The negated comparison also catches a NaN, for
  // which right <= left would be false.
  if (!(right > left) || !(bottom > top)) {
    platform::ShowMessage(QStringLiteral("右位置は左位置より、下位置は上位置より大きくして下さい"),
                          kCaption, platform::MsgIcon::Exclamation);
    (right > left ? TxtB : TxtR)->setFocus();
    return;
  }

  // No check follows from here on, so layout, switches and page number are stored together or not
  // at all.
  TypTeamMeisaiLayout &lay = TeamMeisaiLayout;
  lay.Left = left;
  lay.Top = top;
  lay.Right = right;
  lay.Bottom = bottom;
  lay.Cols = cols;
  lay.Rows = rows;
  // The working lists were filled together in Form_Load and have equal lengths, so the size of
  // PrintOn bounds all three.
  const int32_t n = std::min<int32_t>(ShumokuCount(), int32_t(PrintOn.size()));
  for (int32_t i = 0; i < n; ++i) {
    TypTeamShumoku &ev = TeamTaikai.Shumoku[i];
    ev.Insatsu = PrintOn.at(i);
    ev.Kaipage = PageOn.at(i);
    ev.Kaigyou = LineOn.at(i);
  }
  // The page number is not among the boxes checked above, so its text does not keep the dialog
  // from closing.
  FirstPageNo = platform::RoundToLong(platform::LeadingNumber(TxtPage->text()));
  accept();
}

// Margins and switches edited here are lost with the dialog, but an order already set through
// ChkBlock stays.
void FrmTeamMeisaiLayout::CmdCancel_Click() { reject(); }
