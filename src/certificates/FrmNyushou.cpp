/*
 * Lets the operator assign the four places of a certificate row to entries of its event.
 * FillSankashaList loads a row of the shared Nyushou list into the working copy Winner and builds
 * SankashaList, the candidates with the place each one holds; ShowSankasha draws the part the
 * scroll bar selects. A click on a place cell opens the menu, whose actions change Winner and the
 * marks together and set Changed. SetNyushou writes the copy back and must run while CurRow still
 * names the row the copy came from, so loading another row and leaving the window both start with
 * it.
 */
#include "certificates/FrmNyushou.h"

#include "front_common/FrmStyle.h"
#include "results/SankashaRef.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

using namespace frm_style;

namespace {

const QColor LightCyan{192, 255, 255};
const QColor Pink{255, 192, 255};

// These texts are stored as the state of a place, and the main window compares them exactly to
// pick a cell colour, so the wording has to agree there.
const QString Mitei = QStringLiteral("未定");
const QString Mihakkou = QStringLiteral("未発行");

void SetCellColor(QLineEdit *cell, const QColor &c) {
  QPalette p = cell->palette();
  p.setColor(QPalette::Base, c);
  cell->setPalette(p);
}

// The row being edited, or nullptr when index names none.
TypNyushou *RowAt(int32_t index) {
  // The count and the list length are tested separately, so a count larger than the list cannot
  // lead past its end.
  if (index < 0 || index >= NyushouCount || index >= Nyushou.size())
    return nullptr;
  return &Nyushou[index];
}

// The row's event, or nullptr when the row names none.
const TypShumoku *EventOf(const TypNyushou &row) {
  if (row.ShumokuIndex < 0 || row.ShumokuIndex >= Taikai.ShumokuCount ||
      row.ShumokuIndex >= Taikai.Shumoku.size())
    return nullptr;
  return &Taikai.Shumoku[row.ShumokuIndex];
}

// The stored count may disagree with the list: 12 with only 10 entries held gives 10, and a
// negative count gives 0.
int32_t EntryCount(const TypShumoku &ev) {
  return std::clamp<int32_t>(ev.SankashaCount, 0, int32_t(ev.Sankasha.size()));
}

} // namespace

FrmNyushou::FrmNyushou(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmNyushou"));
  setWindowTitle(QStringLiteral("入賞者の設定"));
  setModal(true);
  setFixedSize(platform::TwipsSize(11280, 7995));
  SetBackground(this, LightCyan);
  setFont(MakeFont(Mincho, 14.25, true));

  auto *title = new QLabel(QStringLiteral("入賞者の設定"), this);
  title->setFont(MakeFont(Mincho, 24, true));
  title->setAlignment(Qt::AlignCenter);
  SetForeground(title, Qt::magenta);
  Place(title, 1650, 150, 4455, 585);

  CmdQuit = new QPushButton(QStringLiteral("戻　る"), this);
  CmdQuit->setObjectName(QStringLiteral("CmdQuit"));
  CmdQuit->setAutoDefault(false);
  Place(CmdQuit, 9390, 120, 1335, 465);

  auto *lblShumoku = new QLabel(QStringLiteral("賞状種目"), this);
  SetForeground(lblShumoku, Qt::blue);
  Place(lblShumoku, 1140, 930, 1215, 345);

  CmbShumoku = new QComboBox(this);
  CmbShumoku->setObjectName(QStringLiteral("CmbShumoku"));
  CmbShumoku->setEditable(false);
  Place(CmbShumoku, 2370, 870, 6435, 405);

  CmdClear = new QPushButton(QStringLiteral("クリアー"), this);
  CmdClear->setObjectName(QStringLiteral("CmdClear"));
  CmdClear->setAutoDefault(false);
  Place(CmdClear, 5340, 1380, 1545, 465);

  auto *lblJuni = new QLabel(QStringLiteral("順　位"), this);
  lblJuni->setAlignment(Qt::AlignCenter);
  SetForeground(lblJuni, Qt::blue);
  Place(lblJuni, 1200, 1590, 1215, 345);

  auto *lblSankasha = new QLabel(QStringLiteral("種目参加者"), this);
  lblSankasha->setAlignment(Qt::AlignCenter);
  SetForeground(lblSankasha, Qt::blue);
  Place(lblSankasha, 2670, 1590, 1905, 345);

  for (int i = 0; i < LineCount; ++i) {
    auto *juni = new QLineEdit(this);
    juni->setObjectName(QStringLiteral("TxtJuni%1").arg(i));
    juni->setReadOnly(true);
    juni->setAlignment(Qt::AlignCenter);
    Place(juni, 1230, 1950 + 420 * i, 1125, 420);
    juni->hide();
    juni->installEventFilter(this);
    TxtJuni.append(juni);

    auto *sankasha = new QLineEdit(this);
    sankasha->setObjectName(QStringLiteral("TxtSankasha%1").arg(i));
    sankasha->setReadOnly(true);
    Place(sankasha, 2355, 1950 + 420 * i, 6495, 420);
    sankasha->hide();
    TxtSankasha.append(sankasha);
  }
  // Design colours: the first place cell keeps the standard background, the second is pink.
  SetCellColor(TxtJuni[1], Pink);

  VScSankasha = new QScrollBar(Qt::Vertical, this);
  VScSankasha->setObjectName(QStringLiteral("VScSankasha"));
  // A page step moves by one full screen of lines.
  VScSankasha->setPageStep(LineCount);
  VScSankasha->setRange(0, 0);
  Place(VScSankasha, 8970, 1950, 465, 5835);
  VScSankasha->hide();

  MnuJuni = new QMenu(QStringLiteral("順位"), this);
  MnuJuni->setObjectName(QStringLiteral("MnuJuni"));
  Mnu1 = MnuJuni->addAction(QStringLiteral("優　勝"));
  Mnu2 = MnuJuni->addAction(QStringLiteral("準優勝"));
  Mnu3 = MnuJuni->addAction(QStringLiteral("三　位"));
  Mnu4 = MnuJuni->addAction(QStringLiteral("四　位"));
  Mnu0 = MnuJuni->addAction(QStringLiteral("な　し"));
  // The argument is the index into Winner, so the menu's first four actions stand for places 0 to
  // 3.
  connect(Mnu1, &QAction::triggered, this, [this] { GiveJuni(0); });
  connect(Mnu2, &QAction::triggered, this, [this] { GiveJuni(1); });
  connect(Mnu3, &QAction::triggered, this, [this] { GiveJuni(2); });
  connect(Mnu4, &QAction::triggered, this, [this] { GiveJuni(3); });
  connect(Mnu0, &QAction::triggered, this, [this] { TakeJuni(); });

  // Form load.
  Changed = false;
  // Both colours are read from the cells before the first drawing, because DrawJuniCells repaints
  // these two cells like the others.
  ColorNone = TxtJuni[0]->palette().color(QPalette::Base);
  ColorJuni = TxtJuni[1]->palette().color(QPalette::Base);
  const int32_t rows = std::clamp<int32_t>(NyushouCount, 0, int32_t(Nyushou.size()));
  // Rows are added in order from 0, so a position in the combo box is also the row's index in
  // Nyushou; FillSankashaList relies on that.
  for (int32_t r = 0; r < rows; ++r)
    CmbShumoku->addItem(Nyushou.at(r).Name);
  CurRow = 0;
  CmbShumoku->setCurrentIndex(rows > 0 ? 0 : -1);
  FillSankashaList();
  ShowSankasha();

  // Connected only after the first load, so that filling the combo box does not run the handlers
  // on a half-prepared window.
  connect(CmbShumoku, &QComboBox::currentIndexChanged, this, &FrmNyushou::CmbShumoku_Click);
  connect(VScSankasha, &QScrollBar::valueChanged, this, &FrmNyushou::ShowSankasha);
  connect(CmdClear, &QPushButton::clicked, this, &FrmNyushou::CmdClear_Click);
  connect(CmdQuit, &QPushButton::clicked, this, &QDialog::accept);
}

// QDialog's accept and reject both end in done, so this one override covers them. Clearing Changed
// keeps the same edits from being written twice.
void FrmNyushou::done(int result) {
  // Every way out keeps the edits, the close box and Esc as well as 戻　る.
  if (Changed)
    SetNyushou();
  Changed = false;
  QDialog::done(result);
}

bool FrmNyushou::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto *me = static_cast<QMouseEvent *>(event);
    if (me->button() == Qt::LeftButton) {
      // The cast pointer is only compared with the list's members. The event is passed on
      // afterwards, so the cell still handles the release itself.
      const int i = int(TxtJuni.indexOf(static_cast<QLineEdit *>(watched)));
      if (i >= 0)
        TxtJuni_Click(i, me->globalPosition().toPoint());
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmNyushou::CmbShumoku_Click() {
  FillSankashaList();
  ShowSankasha();
}

void FrmNyushou::FillSankashaList() {
  // Must come before CurRow and Winner are replaced: SetNyushou writes to the row CurRow names,
  // and afterwards the old row's edits would land in the new one.
  if (Changed)
    SetNyushou();
  Changed = false;

  CurRow = CmbShumoku->currentIndex();
  const TypNyushou *row = RowAt(CurRow);
  if (row == nullptr) {
    CurRow = -1;
    SankashaList.clear();
    return;
  }
  Winner = row->Winner;

  SankashaList.clear();
  if (const TypShumoku *ev = EventOf(*row)) {
    const int32_t entries = EntryCount(*ev);
    auto add = [&](int32_t x) {
      // Empty slots and indexes the event does not hold are no candidates.
      if (x >= 0 && x < entries)
        SankashaList.append({x, -1});
    };
    // An event with a preliminary league and no tournament offers just the entries of the row's
    // own block, and none if the block index is out of range. In other cases the whole entry list
    // is offered.
    if (ev->HasYosenLeague > 0 && ev->TournamentCount == 0) {
      const TypLeague &league = ev->YosenLeague;
      if (row->BlockIndex >= 0 && row->BlockIndex < league.BlockCount &&
          row->BlockIndex < league.Block.size()) {
        const TypLeagueBlock &block = league.Block.at(row->BlockIndex);
        const int32_t slotCount =
            std::clamp<int32_t>(block.SankashaSuu, 0, int32_t(block.SankashaNo.size()));
        for (int32_t s = 0; s < slotCount; ++s)
          add(block.SankashaNo.at(s));
      }
    } else {
      for (int32_t x = 0; x < entries; ++x)
        add(x);
    }
  }
  for (SankashaItem &item : SankashaList)
    item.Juni = MarkOf(item.Sankasha);

  // If the bar was scrolled, this raises valueChanged and so redraws at once; the list and its
  // marks therefore have to be complete by now.
  VScSankasha->setValue(0);
}

// Searches from place 3 down, so an entry found twice in a loaded row shows the higher index: with
// Winner {5, -1, 5, -1}, entry 5 gets 2. Candidates are never negative, so an empty place (-1)
// matches none of them.
int32_t FrmNyushou::MarkOf(int32_t sankasha) const {
  for (int32_t k = 3; k >= 0; --k)
    if (Winner[k] == sankasha)
      return k;
  return -1;
}

void FrmNyushou::ShowSankasha() {
  if (CurRow < 0) {
    // No row chosen: no line may stay on screen for a list that is gone.
    VScSankasha->hide();
    for (int i = 0; i < LineCount; ++i) {
      TxtJuni[i]->hide();
      TxtSankasha[i]->hide();
    }
    return;
  }
  const qsizetype count = SankashaList.size();
  if (count > LineCount) {
    VScSankasha->setMaximum(int(count - LineCount));
    VScSankasha->show();
  } else {
    VScSankasha->setValue(0);
    VScSankasha->setMaximum(0);
    VScSankasha->hide();
  }
  for (int i = 0; i < LineCount; ++i)
    DrawLine(i);
}

void FrmNyushou::DrawLine(int line) {
  const qsizetype k = qsizetype(VScSankasha->value()) + line;
  const TypNyushou *row = RowAt(CurRow);
  if (row == nullptr || k >= SankashaList.size()) {
    TxtJuni[line]->hide();
    TxtSankasha[line]->hide();
    return;
  }
  const int32_t x = SankashaList.at(k).Sankasha;
  const TypShumoku *ev = EventOf(*row);
  QString text;
  if (ev != nullptr && x < EntryCount(*ev)) {
    // The shared position is set to the entry being drawn before its reference is resolved; it
    // stays on the last line drawn.
    CurGroup.clear();
    CurShumoku = row->ShumokuIndex;
    CurSankasha = x;
    QString extra;
    text = ResolveSankashaRef(ev->Sankasha.at(x).Hyouji, extra);
  }
  TxtSankasha[line]->setText(text);
  DrawJuniCells(line);
  TxtJuni[line]->show();
  TxtSankasha[line]->show();
}

void FrmNyushou::DrawJuniCells(int line) {
  const qsizetype k = qsizetype(VScSankasha->value()) + line;
  if (line < 0 || line >= LineCount || k >= SankashaList.size())
    return;
  const int32_t mark = SankashaList.at(k).Juni;
  const bool placed = mark >= 0 && mark <= 3;
  TxtJuni[line]->setText(placed ? JuniName[mark] : QString());
  const QColor &c = placed ? ColorJuni : ColorNone;
  SetCellColor(TxtJuni[line], c);
  SetCellColor(TxtSankasha[line], c);
}

// Finishes an edit of the clicked line. Changed is set here, so an action that returns before this
// call leaves nothing to write back.
void FrmNyushou::ShowJuni() {
  DrawJuniCells(CurLine);
  Changed = true;
}

void FrmNyushou::TxtJuni_Click(int index, const QPoint &globalPos) {
  if (CurRow < 0 || qsizetype(VScSankasha->value()) + index >= SankashaList.size())
    return;
  // popup returns at once and the chosen action arrives later through its signal, so the clicked
  // line has to be remembered for GiveJuni and TakeJuni.
  CurLine = index;
  MnuJuni->popup(globalPos);
}

void FrmNyushou::GiveJuni(int32_t place) {
  const qsizetype k = qsizetype(VScSankasha->value()) + CurLine;
  if (CurRow < 0 || CurLine < 0 || k >= SankashaList.size())
    return;
  const int32_t x = SankashaList.at(k).Sankasha;
  // Works on a copy so that the result can be compared with the old state. Giving place 1 to entry
  // 7 with Winner {7, 4, -1, -1} yields {-1, 7, -1, -1}: entry 7 moves and entry 4 loses its
  // place.
  std::array<int32_t, 4> next = Winner;
  next[place] = x;
  // One entry holds one place of a row: its earlier place is given up.
  for (int32_t q = 0; q < 4; ++q)
    if (q != place && next[q] == x)
      next[q] = -1;
  if (next == Winner)
    return;
  Winner = next;
  // All marks are derived again, since the change can also affect the entry that held the place
  // before, on screen or scrolled away.
  for (SankashaItem &item : SankashaList)
    item.Juni = MarkOf(item.Sankasha);
  for (int i = 0; i < LineCount; ++i)
    if (i != CurLine)
      DrawJuniCells(i);
  ShowJuni();
}

void FrmNyushou::TakeJuni() {
  const qsizetype k = qsizetype(VScSankasha->value()) + CurLine;
  if (CurRow < 0 || CurLine < 0 || k >= SankashaList.size())
    return;
  SankashaItem &item = SankashaList[k];
  if (item.Juni < 0)
    return;
  // Each place the entry holds is cleared, not only the one its mark shows, so that a loaded
  // duplicate cannot come back.
  for (int32_t &w : Winner)
    if (w == item.Sankasha)
      w = -1;
  item.Juni = -1;
  ShowJuni();
}

void FrmNyushou::CmdClear_Click() {
  if (CurRow < 0)
    return;
  // Clears places held by entries outside the candidate list too.
  Winner = {-1, -1, -1, -1};
  for (SankashaItem &item : SankashaList)
    item.Juni = -1;
  Changed = true;
  ShowSankasha();
}

// Compares place by place, so an untouched place keeps its state even when others changed. With
// the row at {5, 8, -1, -1} and Winner at {8, -1, -1, -1}, place 0 becomes 8 and 未発行, place 1
// becomes -1 and 未定, and places 2 and 3 stay as they are.
void FrmNyushou::SetNyushou() {
  TypNyushou *row = RowAt(CurRow);
  if (row == nullptr)
    return;
  for (int k = 0; k < 4; ++k) {
    if (Winner[k] == row->Winner[k])
      continue;
    if (Winner[k] < 0) {
      if (row->Winner[k] >= 0) {
        row->Winner[k] = -1;
        row->Status[k] = Mitei;
      }
    } else {
      row->Winner[k] = Winner[k];
      row->Status[k] = Mihakkou;
    }
  }
}

void ShowNyushouForm(QWidget *owner) {
  // exec blocks until the window is left, and done has written the edits by then, so the caller
  // can redraw as soon as this returns.
  FrmNyushou window(owner);
  window.exec();
}
