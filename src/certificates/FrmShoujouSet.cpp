/*
 * Lays twelve fixed check boxes over the text items of ShoujouDef like a sliding window. The
 * scroll bar's value is the index of the item in the top box, so box i stands for item value + i,
 * both when ShowKoumoku fills the boxes and when a click is stored. The constructor sets the
 * scroll range and hides spare boxes from TextCount once; later shows only refill the boxes, so
 * the item count must stay the same while the window exists.
 */
#include "certificates/FrmShoujouSet.h"

#include "front_common/FrmStyle.h"
#include "platform/Caption.h"
#include "shared/dModShoujou.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

using namespace frm_style;

FrmShoujouSet::FrmShoujouSet(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmShoujouSet"));
  setWindowTitle(QStringLiteral("トワレカ項目設定"));
  setModal(true);
  setFixedSize(platform::TwipsSize(11280, 7995));
  SetBackground(this, LightYellow);
  setFont(MakeFont(Mincho, 14.25, true));

  auto *title = new QLabel(QStringLiteral("トワレカ項目設定"), this);
  title->setFont(MakeFont(Mincho, 24, true));
  title->setAlignment(Qt::AlignCenter);
  SetForeground(title, Qt::magenta);
  Place(title, 180, 180, 4695, 585);

  CmdQuit = new QPushButton(QStringLiteral("戻　る"), this);
  CmdQuit->setObjectName(QStringLiteral("CmdQuit"));
  // QDialog makes its push buttons auto-default, so without this Enter could close the window.
  CmdQuit->setAutoDefault(false);
  Place(CmdQuit, 9480, 330, 1335, 465);

  auto *lblName = new QLabel(QStringLiteral("賞状名"), this);
  SetForeground(lblName, Qt::blue);
  Place(lblName, 1680, 930, 975, 345);

  TxtName = new QLineEdit(this);
  TxtName->setObjectName(QStringLiteral("TxtName"));
  TxtName->setReadOnly(true);
  Place(TxtName, 2760, 900, 6315, 420);

  auto *lblOrder = new QLabel(QStringLiteral("印刷指示"), this);
  SetForeground(lblOrder, Qt::blue);
  Place(lblOrder, 840, 1650, 1365, 345);

  for (int i = 0; i < BoxCount; ++i) {
    auto *box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("ChkKoumoku%1").arg(i));
    SetForeground(box, QColor(0, 128, 0));
    Place(box, 1230, 2010 + 465 * i, 9435, 465);
    // Only the operator's clicks write the flags; filling the boxes leaves them alone.
    connect(box, &QCheckBox::clicked, this, [this, i] { ChkKoumoku_Click(i); });
    ChkKoumoku.append(box);
  }

  VScKoumoku = new QScrollBar(Qt::Vertical, this);
  VScKoumoku->setObjectName(QStringLiteral("VScKoumoku"));
  VScKoumoku->setPageStep(BoxCount);
  VScKoumoku->setMinimum(0);
  Place(VScKoumoku, 390, 2130, 435, 5415);

  // Form load.
  if (ShoujouDef.TextCount > BoxCount) {
    // The last position still fills every box: 30 items give a maximum of 18, which shows items 18
    // to 29.
    VScKoumoku->setMaximum(ShoujouDef.TextCount - BoxCount);
  } else {
    VScKoumoku->setMaximum(0);
    // With 5 items, boxes 5 to 11 are hidden; a negative count is taken as 0 to keep the index
    // valid.
    for (int i = std::max<int32_t>(ShoujouDef.TextCount, 0); i < BoxCount; ++i)
      ChkKoumoku[i]->hide();
    VScKoumoku->hide();
  }
  VScKoumoku->setValue(0);
  connect(VScKoumoku, &QScrollBar::valueChanged, this, &FrmShoujouSet::ShowKoumoku);
  connect(CmdQuit, &QPushButton::clicked, this, &QDialog::accept);
  ShowKoumoku();
}

void FrmShoujouSet::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  // Picks up a name or flags changed while the window was hidden.
  ShowKoumoku();
}

void FrmShoujouSet::ShowKoumoku() {
  TxtName->setText(ShoujouDef.Name);
  for (int i = 0; i < BoxCount; ++i) {
    const int j = VScKoumoku->value() + i;
    if (j >= ShoujouDef.TextCount || j >= ShoujouDef.Text.size())
      break;
    ChkKoumoku[i]->setText(platform::AsCaption(ShoujouDef.Text[j].Text));
    // An item without an entry in TextOn shows as unchecked.
    ChkKoumoku[i]->setChecked(j < ShoujouDef.TextOn.size() && ShoujouDef.TextOn[j]);
  }
}

void FrmShoujouSet::ChkKoumoku_Click(int index) {
  const int j = VScKoumoku->value() + index;
  // With the bar at 18, box 3 is item 21; an item without a flag entry is left alone.
  if (j < 0 || j >= ShoujouDef.TextCount || j >= ShoujouDef.TextOn.size())
    return;
  ShoujouDef.TextOn[j] = ChkKoumoku[index]->isChecked();
}
