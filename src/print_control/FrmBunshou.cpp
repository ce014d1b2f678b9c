/*
 * Lets the operator pick, create and edit text templates kept in the global Bunshou, whose lists
 * share one storage index and whose display order is a chain from Head through NextIndex.
 * CurBunshou names the record being edited, and LstBunshou translates a row of the list into its
 * storage index. Edits are committed when a box loses the focus: each box keeps its text from the
 * moment of entry in Tag, and a difference on leaving counts as a change.
 */
#include "print_control/FrmBunshou.h"

#include "front_common/FrmStyle.h"
#include "print_control/EditBox.h"
#include "print_control/TextDialogFrame.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

using namespace frm_style;

namespace {

// An index counts as stored when the three lists read here reach it; Bunshou.Count is not
// consulted.
bool IsStored(int32_t i) {
  return i >= 0 && i < Bunshou.Name.size() && i < Bunshou.Text.size() &&
         i < Bunshou.NextIndex.size();
}

} // namespace

FrmBunshou::FrmBunshou(QWidget *owner) : QDialog(owner) {
  BuildControls();
  // The fonts come before the list, because ShowBunshouList selects SelBunshouFont among them.
  SetFontCombo(*CmbFont);
  ShowBunshouList();
}

FrmBunshou::~FrmBunshou() { DisconnectChildren(this); }

void FrmBunshou::BuildControls() {
  const TextDialogFrame frame =
      BuildTextDialogFrame(*this, QStringLiteral("FrmBunshou"), QStringLiteral("印刷文章の編集"),
                           {3600, 4500, 5940, 3000});
  CmbFont = frame.font;
  CmdReturn = frame.ret;

  auto *nameLabel = new QLabel(QStringLiteral("文章名"), this);
  Place(nameLabel, 600, 900, 3600, 330);
  CmbBunshou = new EditBox(this);
  CmbBunshou->setObjectName(QStringLiteral("CmbBunshou"));
  Place(CmbBunshou, 600, 1260, 3600, 390);
  CmbBunshouList = new QListWidget(this);
  CmbBunshouList->setObjectName(QStringLiteral("CmbBunshouList"));
  // The list belongs to the name box: choosing in it does not leave the box.
  CmbBunshouList->setFocusPolicy(Qt::NoFocus);
  Place(CmbBunshouList, 600, 1650, 3600, 6045);

  auto *textLabel = new QLabel(QStringLiteral("文章"), this);
  Place(textLabel, 4500, 900, 6300, 330);
  TxtBunshou = new EditArea(this);
  TxtBunshou->setObjectName(QStringLiteral("TxtBunshou"));
  TxtBunshou->setFont(MakeFont(Mincho, 12, false));
  Place(TxtBunshou, 4500, 1260, 6480, 6435);

  connect(CmbBunshou, &EditBox::gotFocus, this, [this] { CmbBunshou->Tag = CmbBunshou->text(); });
  connect(CmbBunshou, &EditBox::lostFocus, this, &FrmBunshou::CmbBunshou_LostFocus);
  connect(CmbBunshouList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
    // Taking the focus first lets an edited text store itself under the old CurBunshou before the
    // click moves on to another record.
    CmbBunshou->setFocus(Qt::MouseFocusReason);
    CmbBunshou_Click(CmbBunshouList->row(item));
  });
  connect(TxtBunshou, &EditArea::gotFocus, this, [this] { TxtBunshou->Tag = TxtBunshou->Text(); });
  connect(TxtBunshou, &EditArea::lostFocus, this, &FrmBunshou::TxtBunshou_LostFocus);
  connect(CmdReturn, &QPushButton::clicked, this, &FrmBunshou::CmdReturn_Click);
}

void FrmBunshou::ShowBunshouList() {
  {
    const QSignalBlocker block(CmbBunshouList);
    CmbBunshouList->clear();
  }
  LstBunshou.clear();
  CmbBunshou->clear();
  // Record 0 may be absent too when nothing is stored, so the text is tested again below.
  if (CurBunshou < 0 || !IsStored(CurBunshou))
    CurBunshou = 0;
  int selected = -1;
  // Also stops a chain that runs in a circle: with three names the loop ends after at most four
  // lines.
  int row = 0;
  // The display order is a chain through NextIndex; a broken chain ends the list.
  for (int32_t i = Bunshou.Head; IsStored(i) && row <= Bunshou.Name.size();
       i = Bunshou.NextIndex.at(i)) {
    CmbBunshouList->addItem(Bunshou.Name.at(i));
    LstBunshou.append(QString::number(i));
    if (i == CurBunshou)
      selected = row;
    ++row;
  }
  if (selected >= 0) {
    {
      const QSignalBlocker block(CmbBunshouList);
      CmbBunshouList->setCurrentRow(selected);
    }
    CmbBunshou_Click(selected);
  }
  TxtBunshou->SetText(IsStored(CurBunshou) ? Bunshou.Text.at(CurBunshou) : QString());
  CmbFont->setCurrentText(SelBunshouFont);
}

void FrmBunshou::CmbBunshou_Click(int row) {
  if (row < 0 || row >= LstBunshou.size())
    return;
  const int32_t i = LstBunshou.at(row).toInt();
  if (!IsStored(i))
    return;
  CurBunshou = i;
  {
    const QSignalBlocker block(CmbBunshouList);
    CmbBunshouList->setCurrentRow(row);
  }
  CmbBunshou->setText(Bunshou.Name.at(i));
  // A name chosen from the list is no new name typed into the box.
  CmbBunshou->Tag = CmbBunshou->text();
  TxtBunshou->SetText(Bunshou.Text.at(i));
}

// A changed name does not rename the current record but starts a new one at the head of the chain.
// With Count 3 and Head 1 the new record gets index 3, its NextIndex becomes 1 and Head becomes 3,
// so it is listed first.
void FrmBunshou::CmbBunshou_LostFocus() {
  if (CmbBunshou->text() == CmbBunshou->Tag)
    return;
  const int32_t c = Bunshou.Count;
  // Gives the four lists one common length that has room for index c, without shortening Name.
  const qsizetype size = std::max<qsizetype>(c + 1, Bunshou.Name.size());
  Bunshou.Name.resize(size);
  Bunshou.Text.resize(size);
  Bunshou.Flag.resize(size);
  Bunshou.NextIndex.resize(size);
  Bunshou.Count = c + 1;
  Bunshou.Name[c] = CmbBunshou->text();
  Bunshou.Text[c].clear();
  Bunshou.Flag[c] = false;
  Bunshou.NextIndex[c] = Bunshou.Head;
  Bunshou.Head = c;
  CurBunshou = c;
  // The redraw selects the new record and renews Tag, so leaving the box again adds no second
  // copy.
  ShowBunshouList();
}

void FrmBunshou::TxtBunshou_LostFocus() {
  const QString text = TxtBunshou->Text();
  if (text == TxtBunshou->Tag || !IsStored(CurBunshou))
    return;
  Bunshou.Text[CurBunshou] = text;
}

void FrmBunshou::CmdReturn_Click() {
  SelBunshouName = CmbBunshou->text();
  SelBunshouText = TxtBunshou->Text();
  SelBunshouFont = CmbFont->currentText();
  // Keeps reject from clearing the text just handed back, should the closing pass through it.
  closingFromCode_ = true;
  done(QDialog::Accepted);
  closingFromCode_ = false;
}

// Closed by its close box (or Escape) the dialog hands back no text: nothing is placed.
void FrmBunshou::reject() {
  if (!closingFromCode_)
    SelBunshouText.clear();
  QDialog::reject();
}
