/*
 * Runs the certificate program's main window: a scrolling grid of 16 rows with four place cells
 * each, drawn from the shared Nyushou list, with the print options around it. The constructor
 * builds the controls and connects them; Form_Load must follow, as it runs the start-up, reads the
 * state colours, loads the definition and draws the grid. Clicks on cells step a place's state,
 * while printing and the manual winner window change shared data and are followed by a redraw.
 * ListReady keeps handlers from acting during a redraw, and CfgLoaded decides whether printing and
 * item settings are allowed.
 */
#include "certificates/FrmShoujou.h"

#include "certificates/FrmNyushou.h"

#include "certificates/FrmShoujouSet.h"
#include "certificates/Nyushou.h"
#include "certificates/PrintShoujou.h"
#include "certificates/ShoujouCfg.h"
#include "certificates/ShoujouStartUp.h"
#include "front_common/FrmStyle.h"
#include "front_common/FrmWait.h"
#include "platform/Caption.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "results/SankashaRef.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

using namespace frm_style;

namespace {

// PaintCell compares a place's state with these exact texts, and the winner window stores the
// first two of them.
const QString kMitei = QStringLiteral("未定");
const QString kMihakkou = QStringLiteral("未発行");
const QString kHakkouzumi = QStringLiteral("発行済");

const QColor LightCyan{192, 255, 255};
// Design colours of the first three place cells; the states take theirs from them.
const QColor DesignGrey{224, 224, 224};
const QColor DesignPink{255, 192, 255};
const QColor DesignGreen{0, 192, 0};

// Replaces only the fill colour in a copy of the widget's palette, leaving its other colours
// alone.
void SetBase(QWidget *w, const QColor &c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

// Makes a display cell: no typing, no keyboard focus and no context menu. A place cell gets its
// clicks through the window's event filter instead.
QLineEdit *MakeBox(QWidget *parent, const QString &name, const QFont &font) {
  auto *box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setFont(font);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  return box;
}

// Vertical centring is added here, so callers pass the horizontal alignment only.
QLabel *MakeLabel(QWidget *parent, const QString &text, const QColor &colour, Qt::Alignment align) {
  auto *label = new QLabel(text, parent);
  label->setAlignment(align | Qt::AlignVCenter);
  SetForeground(label, colour);
  return label;
}

// A range box's value: the number when the text is one, else 0.
int32_t ParseNum(const QString &text) {
  return platform::IsNumeric(text) ? platform::RoundToLong(platform::ParseNumber(text)) : 0;
}

} // namespace

FrmShoujou::FrmShoujou(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmShoujou"));
  setWindowTitle(QStringLiteral("トワレカ"));
  setFixedSize(platform::TwipsSize(11370, 8535));
  SetBackground(this, LightCyan);
  setFont(MakeFont(Mincho, 14.25, true));

  // Has to exist before Form_Load, which dereferences it for the start-up.
  Wait = new FrmWait(this);
  const QFont small = MakeFont(Mincho, 12, false);

  auto *title = MakeLabel(this, QStringLiteral("トワレカ"), Magenta, Qt::AlignHCenter);
  title->setObjectName(QStringLiteral("Label1_0"));
  title->setFont(MakeFont(Mincho, 24, true));
  Place(title, -120, 300, 2625, 585);
  Label1 << title;

  const QStringList states{kMitei, kMihakkou, kHakkouzumi};
  const QList<QColor> stateColours{DesignGrey, DesignPink, DesignGreen};
  // The two lists run in parallel: index i picks a state's text and its colour, so their order
  // must stay the same.
  for (int i = 0; i < 3; ++i) {
    QLineEdit *legend = MakeBox(this, QStringLiteral("TxtColor_%1").arg(i), small);
    legend->setText(states[i]);
    legend->setAlignment(Qt::AlignCenter);
    SetBase(legend, stateColours[i]);
    Place(legend, 2520 + 1035 * i, 390, 1035, 360);
    TxtColor << legend;
  }

  CmdSet = new QPushButton(QStringLiteral("項目設定"), this);
  CmdSet->setObjectName(QStringLiteral("CmdSet"));
  Place(CmdSet, 5850, 330, 1785, 465);
  CmdPrint = new QPushButton(QStringLiteral("印　刷"), this);
  CmdPrint->setObjectName(QStringLiteral("CmdPrint"));
  Place(CmdPrint, 7890, 330, 1335, 465);
  CmdQuit = new QPushButton(QStringLiteral("おわり"), this);
  CmdQuit->setObjectName(QStringLiteral("CmdQuit"));
  Place(CmdQuit, 9480, 330, 1335, 465);

  const QStringList headings{QStringLiteral("種　　目"), QStringLiteral("優　勝"),
                             QStringLiteral("準優勝"), QStringLiteral("三　位"),
                             QStringLiteral("三　位")};
  // Heading 0 stands over the row labels, and headings 1 to 4 stand over the cells of Winner[0] to
  // Winner[3].
  const int headingLeft[] = {930, 3240, 5310, 7380, 9450};
  for (int i = 0; i < 5; ++i) {
    QLabel *h = MakeLabel(this, headings[i], Blue, Qt::AlignHCenter);
    h->setObjectName(QStringLiteral("Label2_%1").arg(i));
    Place(h, headingLeft[i], 2220, 1500, 300);
    Label2 << h;
  }
  QLabel *defLabel = MakeLabel(this, QStringLiteral("賞状名"), Blue, Qt::AlignRight);
  defLabel->setObjectName(QStringLiteral("Label2_5"));
  Place(defLabel, 120, 1050, 975, 315);
  // Appended after the column headings so that these keep indexes 0 to 4; FitOptionFrames moves
  // those five and leaves this label in place.
  Label2 << defLabel;

  CmbShoujou = new QComboBox(this);
  CmbShoujou->setObjectName(QStringLiteral("CmbShoujou"));
  Place(CmbShoujou, 1140, 990, 4245, 405);

  ChkNum = new QCheckBox(QStringLiteral("全員"), this);
  ChkNum->setObjectName(QStringLiteral("ChkNum"));
  SetForeground(ChkNum, Green);
  Place(ChkNum, 5520, 1020, 1035, 435);
  ChkPlayer = new QCheckBox(QStringLiteral("選手のみ"), this);
  ChkPlayer->setObjectName(QStringLiteral("ChkPlayer"));
  SetForeground(ChkPlayer, Green);
  Place(ChkPlayer, 6600, 990, 1815, 495);

  CmdSettei = new QPushButton(QStringLiteral("入賞者の手動設定"), this);
  CmdSettei->setObjectName(QStringLiteral("CmdSettei"));
  Place(CmdSettei, 8400, 960, 2805, 465);

  Frame1 = new QGroupBox(QStringLiteral("複トリプルス選択出力"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  SetForeground(Frame1, Green);
  Place(Frame1, 5160, 1470, 3495, 735);
  // The frames lay their controls out inside their border and below their title, whatever
  // room the title takes in the installed fonts.
  auto *members = new QHBoxLayout(Frame1);
  members->setContentsMargins(platform::TwipsToPixels(120), 0, 0, 0);
  members->setSpacing(0);
  const QStringList memberNames{QStringLiteral("全"), QStringLiteral("１"), QStringLiteral("２"),
                                QStringLiteral("３")};
  for (int i = 0; i < 4; ++i) {
    auto *opt = new QRadioButton(memberNames[i], Frame1);
    opt->setObjectName(QStringLiteral("OptD_%1").arg(i));
    SetForeground(opt, Magenta);
    opt->setFixedHeight(platform::TwipsToPixels(360));
    members->addWidget(opt, 1);
    OptD << opt;
  }
  // Set before the toggled handlers are connected, so this default does not overwrite
  // MemberSelect; Form_Load later checks the button MemberSelect names.
  OptD[0]->setChecked(true);

  Frame2 = new QGroupBox(QStringLiteral("団体範囲"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  SetForeground(Frame2, Green);
  Place(Frame2, 8880, 1470, 2415, 735);
  auto *range = new QHBoxLayout(Frame2);
  range->setContentsMargins(platform::TwipsToPixels(120), 0, 0, 0);
  range->setSpacing(platform::TwipsToPixels(105));
  for (int i = 0; i < 2; ++i) {
    auto *box = new QLineEdit(Frame2);
    box->setObjectName(QStringLiteral("TxtT_%1").arg(i));
    box->setAlignment(Qt::AlignCenter);
    SetForeground(box, Qt::black);
    box->setFixedSize(platform::TwipsSize(615, 360));
    TxtT << box;
  }
  QLabel *tilde = MakeLabel(Frame2, QStringLiteral("～"), Blue, Qt::AlignHCenter);
  range->addWidget(TxtT[0]);
  range->addWidget(tilde);
  range->addWidget(TxtT[1]);
  range->addStretch(1);

  VScShumoku = new QScrollBar(Qt::Vertical, this);
  VScShumoku->setObjectName(QStringLiteral("VScShumoku"));
  VScShumoku->setPageStep(GridRows);
  VScShumoku->setSingleStep(1);
  VScShumoku->setRange(0, 0);
  Place(VScShumoku, 120, 2520, 375, 5745);

  for (int i = 0; i < GridRows; ++i) {
    QLineEdit *label = MakeBox(this, QStringLiteral("TxtShumoku_%1").arg(i), small);
    Place(label, 570, 2520 + 360 * i, 2385, 360);
    TxtShumoku << label;
    // Cells are appended row by row, which fixes their index as 4 * i + k. Row 2, place 1 is cell
    // 9, and TxtBest4_Click gets both back as 9 / 4 = 2 and 9 % 4 = 1.
    for (int k = 0; k < 4; ++k) {
      QLineEdit *cell = MakeBox(this, QStringLiteral("TxtBest4_%1").arg(4 * i + k), small);
      Place(cell, 2955 + 2055 * k, 2520 + 360 * i, 2055, 360);
      cell->installEventFilter(this);
      TxtBest4 << cell;
    }
  }
  // These three cells carry the state colours until Form_Load reads them, which it does before the
  // first drawing repaints the cells.
  SetBase(TxtBest4[0], DesignGrey);
  SetBase(TxtBest4[1], DesignPink);
  SetBase(TxtBest4[2], DesignGreen);
  // Needs every control it moves or trims to exist already, so it follows the grid.
  FitOptionFrames();

  // Every choice reads the definition, the name already shown too: a file mended or edited since
  // is taken without a restart.
  connect(CmbShoujou, &QComboBox::activated, this, [this] { CmbShoujou_Click(); });
  connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
  connect(CmdSet, &QPushButton::clicked, this, [this] { CmdSet_Click(); });
  connect(CmdSettei, &QPushButton::clicked, this, [this] { CmdSettei_Click(); });
  connect(CmdQuit, &QPushButton::clicked, this, [this] { CmdQuit_Click(); });
  connect(ChkNum, &QCheckBox::toggled, this, [](bool on) { AllMembers = on; });
  connect(ChkPlayer, &QCheckBox::toggled, this, [](bool on) { PlayersOnly = on; });
  for (int i = 0; i < OptD.size(); ++i)
    connect(OptD[i], &QRadioButton::toggled, this, [i](bool on) {
      // A change of choice raises toggled twice, for the button going off and for the one going
      // on; only the latter may store its index.
      if (on)
        MemberSelect = i;
    });
  for (int i = 0; i < TxtT.size(); ++i)
    connect(TxtT[i], &QLineEdit::textChanged, this, [this, i] { TxtT_Change(i); });
  connect(VScShumoku, &QScrollBar::valueChanged, this, [this] { VScShumoku_Change(); });
}

FrmShoujou::~FrmShoujou() = default;

// The frames grow downwards until their controls fit below their titles in the installed
// fonts; the headings and the grid below them move down as much, and the check boxes above them
// and beside 入賞者の手動設定 give way, so that no control reaches into another.
void FrmShoujou::FitOptionFrames() {
  // Both frames take the larger of their present height and what their contents need, so they stay
  // equally tall. If the contents need 56 pixels and the frames have 49, the shift is 7; if they
  // already fit, it is 0 and nothing below moves.
  int height = 0;
  for (QGroupBox *frame : {Frame1, Frame2})
    height = std::max({height, frame->height(), frame->minimumSizeHint().height()});
  // Taken before the frames are resized; afterwards the difference would be 0.
  const int shift = height - Frame1->height();
  for (QGroupBox *frame : {Frame1, Frame2})
    frame->resize(frame->width(), height);
  QList<QWidget *> below{VScShumoku};
  for (int i = 0; i < 5; ++i)
    below << Label2[i];
  for (QLineEdit *box : TxtShumoku + TxtBest4)
    below << box;
  for (QWidget *w : below)
    w->move(w->x(), w->y() + shift);
  for (QCheckBox *box : {ChkNum, ChkPlayer}) {
    QRect r = box->geometry();
    // QRect's bottom and right are the last pixels inside the rectangle, so ending at the
    // neighbour's edge minus 2 leaves one pixel free. The boxes shrink without moving their top
    // left corner.
    r.setBottom(std::min(r.bottom(), Frame1->y() - 2));
    if (r.right() >= CmdSettei->x())
      r.setRight(CmdSettei->x() - 2);
    box->setGeometry(r);
  }
}

void FrmShoujou::Form_Load(const QString &programFolder, const QString &commandLine) {
  StartSystem(*Wait, programFolder, commandLine);

  // Cell clicks and the scroll handler stay without effect until ShowShoujouList has drawn the
  // grid.
  ListReady = false;
  ColorMitei = TxtBest4[0]->palette().color(QPalette::Base);
  ColorMihakkou = TxtBest4[1]->palette().color(QPalette::Base);
  ColorHakkouzumi = TxtBest4[2]->palette().color(QPalette::Base);

  // value(0) gives a default event when the list is empty, so a count without entries does no harm
  // here.
  const bool teamFirst =
      Taikai.ShumokuCount > 0 && Taikai.Shumoku.value(0).Kind == QStringLiteral("団体");
  ChkNum->setVisible(teamFirst);
  ChkPlayer->setVisible(teamFirst);
  // The boxes take over the stored options; the toggled handlers then write the same values back.
  if (teamFirst) {
    ChkNum->setChecked(AllMembers);
    ChkPlayer->setChecked(PlayersOnly);
  }

  // Assigned directly as well as through the boxes, because setText raises no signal when a box
  // already holds that text.
  TeamRange = {1, 99};
  if (MemberSelect >= 0 && MemberSelect < OptD.size())
    OptD[MemberSelect]->setChecked(true);
  TxtT[0]->setText(QStringLiteral("1"));
  TxtT[1]->setText(QStringLiteral("99"));

  CfgLoaded = LoadShoujouCfg();
  CmbShoujou->clear();
  for (int32_t i = 0; i < ShoujouDefCount && i < ShoujouDefList.size(); ++i)
    CmbShoujou->addItem(ShoujouDefList[i].Name);
  // An unknown name gives -1 and leaves nothing selected. The handler listens to activated, which
  // answers to the user only, so this does not load the definition a second time.
  CmbShoujou->setCurrentIndex(CmbShoujou->findText(Taikai.Shoujou, Qt::MatchExactly));

  MakeShoujouList();
  ShowShoujouList();
  frm_style::CentreOnScreen(this);
}

void FrmShoujou::ShowShoujouList() {
  // setRange can correct the scroll position and raise valueChanged; with the flag off, that does
  // not start a second drawing inside this one. The loop reads the corrected position afterwards.
  ListReady = false;
  if (NyushouCount <= GridRows) {
    VScShumoku->hide();
  } else {
    // With 20 rows the range is 0 to 4, and position 4 shows rows 4 to 19.
    VScShumoku->setRange(0, NyushouCount - GridRows);
    VScShumoku->show();
  }

  for (int i = 0; i < GridRows; ++i) {
    const int32_t r = VScShumoku->value() + i;
    // Lines beyond the last row are hidden rather than emptied, so they take no clicks either.
    if (r >= NyushouCount || r >= Nyushou.size()) {
      TxtShumoku[i]->hide();
      for (int k = 0; k < 4; ++k)
        TxtBest4[4 * i + k]->hide();
      continue;
    }
    const TypNyushou &row = Nyushou[r];
    TxtShumoku[i]->setText(AbbrevShumoku(row.Name));
    TxtShumoku[i]->setToolTip(platform::AsToolTip(row.Name));
    // setText leaves the cursor at the end, which would show the tail of a long name; position 0
    // brings its beginning into view.
    TxtShumoku[i]->setCursorPosition(0);
    TxtShumoku[i]->show();
    for (int k = 0; k < 4; ++k) {
      QLineEdit *cell = TxtBest4[4 * i + k];
      const int32_t w = row.Winner[k];
      QString text;
      // A winner index the event does not hold shows as no winner.
      if (w >= 0 && w < 9999 && row.ShumokuIndex >= 0 && row.ShumokuIndex < Taikai.Shumoku.size() &&
          w < Taikai.Shumoku[row.ShumokuIndex].Sankasha.size()) {
        // The shared position names the entry before its reference is resolved, as in the winner
        // window.
        CurShumoku = row.ShumokuIndex;
        CurSankasha = w;
        QString extra;
        text = ResolveSankashaRef(Taikai.Shumoku[row.ShumokuIndex].Sankasha[w].Hyouji, extra);
      }
      cell->setText(text);
      cell->setToolTip(platform::AsToolTip(text));
      cell->setCursorPosition(0);
      // The colour follows the stored state alone, so a place without a name to show is painted
      // too.
      PaintCell(4 * i + k, row.Status[k]);
      cell->show();
    }
  }
  ListReady = true;
}

// A state that is none of the three texts leaves the cell's colour unchanged.
void FrmShoujou::PaintCell(int index, const QString &status) {
  if (status == kMitei)
    SetBase(TxtBest4[index], ColorMitei);
  else if (status == kMihakkou)
    SetBase(TxtBest4[index], ColorMihakkou);
  else if (status == kHakkouzumi)
    SetBase(TxtBest4[index], ColorHakkouzumi);
}

void FrmShoujou::TxtBest4_Click(int index) {
  if (!ListReady)
    return;
  // The index counts cells on screen, so the scroll position is added: at position 3, cell 9 means
  // row 5, place 1.
  const int32_t row = VScShumoku->value() + index / 4;
  const int32_t place = index % 4;
  if (row >= Nyushou.size())
    return;
  StepNyushouStatus(row, place);
  // The state is read back after the step, so the cell shows whatever the row now holds.
  PaintCell(index, Nyushou[row].Status[place]);
}

void FrmShoujou::VScShumoku_Change() {
  if (ListReady)
    ShowShoujouList();
}

void FrmShoujou::CmbShoujou_Click() {
  if (!ListReady)
    return;
  // LoadShoujouCfg takes no argument, so the chosen name is stored in Taikai before the call. If
  // loading fails, CfgLoaded turns false and the print and settings buttons answer with a message
  // only.
  Taikai.Shoujou = CmbShoujou->currentText();
  CfgLoaded = LoadShoujouCfg();
}

void FrmShoujou::CmdPrint_Click() {
  if (!CfgLoaded) {
    platform::ShowMessage(QStringLiteral("賞状用紙を選択してから印刷してください"), Taikai.Shoujou,
                          platform::MsgIcon::Information);
    return;
  }
  // The four buttons stay disabled while printing runs and come back whatever its result, since
  // both outcomes reach the last line.
  SetButtonsEnabled(false);
  // Landscape preset for the print-setup dialog; a cancelled dialog prints nothing.
  if (RunShoujouPrint())
    ShowShoujouList();
  SetButtonsEnabled(true);
}

void FrmShoujou::CmdSet_Click() {
  if (!CfgLoaded) {
    platform::ShowMessage(QStringLiteral("賞状用紙を選択してから設定してください"), Taikai.Shoujou,
                          platform::MsgIcon::Information);
    return;
  }
  FrmShoujouSet dialog(this);
  dialog.exec();
}

void FrmShoujou::CmdSettei_Click() {
  ShowNyushouForm(this);
  // The edits are in Nyushou once the modal window returns; names and states can both differ, so
  // the whole grid is drawn again.
  ShowShoujouList();
}

void FrmShoujou::CmdQuit_Click() { platform::EndProgram(0); }

// Runs on each change of the text, so half-typed values are stored as well: typing 12 into an
// empty box stores 1 and then 12.
void FrmShoujou::TxtT_Change(int index) { TeamRange[index] = ParseNum(TxtT[index]->text()); }

void FrmShoujou::SetButtonsEnabled(bool on) {
  CmdPrint->setEnabled(on);
  CmdQuit->setEnabled(on);
  CmdSet->setEnabled(on);
  CmdSettei->setEnabled(on);
}

// Closing the window ends the program, as おわり does.
void FrmShoujou::closeEvent(QCloseEvent *e) {
  e->accept();
  platform::EndProgram(0);
}

bool FrmShoujou::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    // indexOf gives -1 for an object that is not a place cell, and the event then goes on as
    // usual. A click on a cell is consumed here, so the line edit itself does not see the release.
    const int index = TxtBest4.indexOf(static_cast<QLineEdit *>(watched));
    if (index >= 0) {
      TxtBest4_Click(index);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
