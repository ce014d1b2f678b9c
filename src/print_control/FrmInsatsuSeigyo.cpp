/*
 * Runs the print-control window, which shows the layout in the global InsatsuSeigyo as six page
 * tiles and lets the operator choose, delete and print pages. The constructor builds and connects
 * the controls; Form_Load must follow, since it starts the system, reads the tile colours and
 * fills the window. ShowPageList redraws from the shared globals, while the handlers write the
 * operator's choices into them. ListReady is false during a redraw, so that guarded handlers do
 * not take the program's own changes for input. Whatever way pages are chosen, the choice ends in
 * InsatsuOn of each page, which the tile colours show.
 */
#include "print_control/FrmInsatsuSeigyo.h"

#include "front_common/FrmStyle.h"
#include "front_common/FrmWait.h"
#include "front_common/PrinterForm.h"
#include "front_common/StartUp.h"
#include "league_bracket_printing/Kumiawase.h"
#include "platform/FileService.h"
#include "platform/PrintDevice.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "print_control/EditBox.h"
#include "print_control/FrmLayout.h"
#include "print_library/Trace.h"
#include "results/InsatsuSeigyoData.h"
#include "shared/dModInsatsu.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModPrintControl.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTournament.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace frm_style;

namespace {

// The lock of the running copy: the certificate program may run beside this one.
const QString kProgramName = QStringLiteral("towareka-print-control");
const QString kSystemTitle = QStringLiteral("ミセトラシステム");

// The spreadsheet templates the suite keeps beside its programs, tested in this order.
const QStringList kTemplates = {
    QStringLiteral("大会結果報告原紙.xls"),  QStringLiteral("大会結果入賞原紙.xls"),
    QStringLiteral("大会結果Best8原紙.xls"), QStringLiteral("参加者名簿原紙.xls"),
    QStringLiteral("自動配置原紙08.xls"),    QStringLiteral("自動配置原紙16.xls"),
    QStringLiteral("自動配置原紙32.xls"),    QStringLiteral("対戦結果明細原紙.xls"),
    QStringLiteral("対戦表原紙.xls")};

// The entry in Options that stands for the switch ChkMEntry; ShowPageList looks it up and
// SetMEntryOption adds or clears it.
const QString kMEntry = QStringLiteral("多種目参加者");

const QColor LightGreen{192, 255, 192}; // the window
const QColor LightCyan{192, 255, 255};  // tile 0 as designed: a page that prints

// Base is the background role of text fields. The palette is copied and changed in one role, so
// the other colours of the widget stay.
void SetBase(QWidget *w, const QColor &c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption,
                        double points) {
  auto *b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFont(MakeFont(Gothic, points, true));
  return b;
}

// Page numbers and counts are shown in full-width digits.
QString Wide(int32_t n) { return platform::ToWide(QString::number(n)); }

// A page reference after a deletion: the new number of the page it names, or 0 when that page
// went, when it named no page of the old layout, or when it was a mark.
int32_t Renumbered(int32_t v, const QList<int32_t> &newIndex) {
  // Page references count from 1, newIndex from 0. When page 2 of four is deleted, newIndex is {0,
  // -1, 1, 2}: a reference to page 3 reads newIndex[2] = 1 and becomes 2, while a reference to
  // page 2 becomes 0.
  if (v < 1 || v > newIndex.size())
    return 0;
  const int32_t to = newIndex[v - 1];
  return to < 0 ? 0 : to + 1;
}

} // namespace

FrmInsatsuSeigyo::FrmInsatsuSeigyo(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmInsatsuSeigyo"));
  setWindowTitle(QStringLiteral("印刷制御"));
  // A twip is 1/1440 inch; at 96 dots per inch this size corresponds to 752 by 539 pixels.
  setFixedSize(platform::TwipsSize(11280, 8085));
  SetBackground(this, LightGreen);
  setFont(MakeFont(Mincho, 12, false));

  Wait = new FrmWait(this);

  auto *heading = new QLabel(QStringLiteral("組み合わせ・結果印刷処理"), this);
  heading->setObjectName(QStringLiteral("Label1_0"));
  Place(heading, 420, 390, 4755, 420);
  Label1 << heading;

  LblDate = new QLabel(this);
  LblDate->setObjectName(QStringLiteral("LblDate"));
  Place(LblDate, 1560, 810, 2325, 315);

  const QFont tileFont = MakeFont(Mincho, 9.75, false);
  const QFont pageFont = MakeFont(Mincho, 14.25, true);
  const int rowTop[] = {1560, 3630, 5700};
  // The tiles run down the left column and then down the right: k = 4 stands in the right column
  // at rowTop[1] = 3630. TilePage relies on this order, as one scroll step moves the pages by a
  // whole column.
  for (int k = 0; k < TileCount; ++k) {
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("LblPage_%1").arg(k));
    label->setFont(pageFont);
    // Each label stands right above its tile.
    Place(label, k < 3 ? 570 : 3870, rowTop[k % 3] - 330, 2955, 330);
    LblPage << label;

    auto *tile = new QPlainTextEdit(this);
    tile->setObjectName(QStringLiteral("TxtPage_%1").arg(k));
    tile->setFont(tileFont);
    tile->setReadOnly(true);
    tile->setTextInteractionFlags(Qt::NoTextInteraction);
    tile->setFocusPolicy(Qt::NoFocus);
    tile->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events of a text edit arrive at its viewport, not at the edit itself, so the filter
    // has to sit there for eventFilter to see the clicks.
    tile->viewport()->installEventFilter(this);
    Place(tile, k < 3 ? 570 : 3840, rowTop[k % 3], 2985, 1545);
    TxtPage << tile;
  }
  // Form_Load takes the colour of a chosen page from tile 0 and that of an unchosen page from tile
  // 1, so these two must differ here.
  SetBase(TxtPage[0], LightCyan);

  HScPage = new QScrollBar(Qt::Horizontal, this);
  HScPage->setObjectName(QStringLiteral("HScPage"));
  HScPage->setRange(0, 0);
  HScPage->setSingleStep(1);
  HScPage->setPageStep(1);
  Place(HScPage, 570, 7530, 6225, 285);

  auto *count = new QLabel(this);
  count->setObjectName(QStringLiteral("LblPage_6"));
  count->setFont(pageFont);
  Place(count, 6930, 7500, 1365, 345);
  // Appended after the tile labels, so that LblPage[6] is the total that ShowPageList writes.
  LblPage << count;

  CmdTeam = MakeButton(this, QStringLiteral("CmdTeam"), QStringLiteral("ケリサト印刷"), 14.25);
  Place(CmdTeam, 6210, 180, 2655, 555);
  CmdTeamX = MakeButton(this, QStringLiteral("CmdTeamX"), QStringLiteral("ケリサトEXCEL"), 14.25);
  Place(CmdTeamX, 6210, 870, 2655, 555);
  CmdTeamE = MakeButton(this, QStringLiteral("CmdTeamE"), QStringLiteral("団体別"), 15.75);
  Place(CmdTeamE, 7530, 1500, 1365, 555);
  CmdDelete = MakeButton(this, QStringLiteral("CmdDelete"), QStringLiteral("選択頁削除"), 15.75);
  Place(CmdDelete, 6900, 2130, 1995, 555);
  CmdAuto = MakeButton(this, QStringLiteral("CmdAuto"), QStringLiteral("自動印刷"), 15.75);
  Place(CmdAuto, 9030, 210, 1875, 555);
  CmdLayout = MakeButton(this, QStringLiteral("CmdLayout"), QStringLiteral("レイアウト"), 15.75);
  Place(CmdLayout, 9030, 840, 1875, 555);
  CmdInsatsu = MakeButton(this, QStringLiteral("CmdInsatsu"), QStringLiteral("印刷実行"), 15.75);
  Place(CmdInsatsu, 9030, 1485, 1875, 555);
  CmdReturn = MakeButton(this, QStringLiteral("CmdReturn"), QStringLiteral("戻　る"), 15.75);
  Place(CmdReturn, 9030, 2130, 1875, 555);

  // 印刷頁: the three choices one below the other, the range beside 範囲指定.
  Frame3 = new QGroupBox(QStringLiteral("印刷頁"), this);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  Place(Frame3, 7080, 3030, 3945, 1575);
  auto *pages = new QGridLayout(Frame3);
  pages->setContentsMargins(platform::TwipsToPixels(120), 0, platform::TwipsToPixels(120), 0);
  pages->setHorizontalSpacing(platform::TwipsToPixels(60));
  pages->setVerticalSpacing(0);
  const QStringList pageNames{QStringLiteral("全頁"), QStringLiteral("範囲指定"),
                              QStringLiteral("選択頁")};
  for (int i = 0; i < 3; ++i) {
    // Radio buttons exclude each other among siblings of one parent. Each group therefore has its
    // own frame as parent, or a choice of font would undo the choice of pages.
    auto *opt = new QRadioButton(pageNames[i], Frame3);
    opt->setObjectName(QStringLiteral("OptPage_%1").arg(i));
    pages->addWidget(opt, i, 0);
    OptPage << opt;
  }
  OptPage[0]->setChecked(true);
  TxtPS = new QLineEdit(Frame3);
  TxtPS->setObjectName(QStringLiteral("TxtPS"));
  TxtPE = new QLineEdit(Frame3);
  TxtPE->setObjectName(QStringLiteral("TxtPE"));
  for (QLineEdit *box : {TxtPS, TxtPE}) {
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(platform::TwipsToPixels(675));
  }
  auto *tilde = new QLabel(QStringLiteral("～"), Frame3);
  tilde->setAlignment(Qt::AlignCenter);
  pages->addWidget(TxtPS, 1, 1);
  pages->addWidget(tilde, 1, 2);
  pages->addWidget(TxtPE, 1, 3);
  pages->setColumnStretch(4, 1);

  // トーナメント番号表示: the numbering choices on the left, the two switches on the right.
  Frame1 = new QGroupBox(QStringLiteral("トーナメント番号表示"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Place(Frame1, 7080, 4830, 3945, 1815);
  auto *numbers = new QGridLayout(Frame1);
  numbers->setContentsMargins(platform::TwipsToPixels(120), 0, platform::TwipsToPixels(60), 0);
  numbers->setVerticalSpacing(0);
  const QStringList numberNames{QStringLiteral("なし"), QStringLiteral("順番"),
                                QStringLiteral("シード順")};
  for (int i = 0; i < 3; ++i) {
    auto *opt = new QRadioButton(numberNames[i], Frame1);
    opt->setObjectName(QStringLiteral("OptNumber_%1").arg(i));
    numbers->addWidget(opt, i, 0);
    OptNumber << opt;
  }
  OptNumber[0]->setChecked(true);
  ChkNumber = new QCheckBox(QStringLiteral("所属内順番"), Frame1);
  ChkNumber->setObjectName(QStringLiteral("ChkNumber"));
  ChkMark = new QCheckBox(QStringLiteral("種目略号表示"), Frame1);
  ChkMark->setObjectName(QStringLiteral("ChkMark"));
  numbers->addWidget(ChkNumber, 1, 1);
  numbers->addWidget(ChkMark, 2, 1);
  numbers->setColumnStretch(1, 1);

  ChkMEntry = new QCheckBox(QStringLiteral("多種目参加者色表示"), this);
  ChkMEntry->setObjectName(QStringLiteral("ChkMEntry"));
  Place(ChkMEntry, 7110, 6960, 2745, 330);
  ChkKNKNJ = new QCheckBox(QStringLiteral("カナ漢字"), this);
  ChkKNKNJ->setObjectName(QStringLiteral("ChkKNKNJ"));
  Place(ChkKNKNJ, 9870, 6630, 1395, 330);
  ChkBilingal = new QCheckBox(QStringLiteral("二国語"), this);
  ChkBilingal->setObjectName(QStringLiteral("ChkBilingal"));
  Place(ChkBilingal, 9870, 6960, 1395, 330);
  // Stays hidden unless Form_Load finds the option YOJ.
  ChkBilingal->hide();

  Frame2 = new QGroupBox(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Place(Frame2, 8460, 7335, 2625, 615);
  auto *fonts = new QHBoxLayout(Frame2);
  fonts->setContentsMargins(platform::TwipsToPixels(120), 0, 0, 0);
  const QStringList fontNames{QStringLiteral("明朝"), QStringLiteral("ゴシック")};
  for (int i = 0; i < 2; ++i) {
    auto *opt = new QRadioButton(fontNames[i], Frame2);
    opt->setObjectName(QStringLiteral("OptFont_%1").arg(i));
    fonts->addWidget(opt, 1);
    OptFont << opt;
  }
  OptFont[0]->setChecked(true);

  PicImage = new QLabel(this);
  PicImage->setObjectName(QStringLiteral("PicImage"));
  PicImage->hide();

  // Has to come after the frames are filled, because their minimum size follows from the layouts
  // and controls inside them.
  FitFrames();

  connect(HScPage, &QScrollBar::valueChanged, this, [this] { HScPage_Change(); });
  // The radio buttons are connected by clicked, which setChecked does not emit. ShowPageList can
  // therefore set them without running these handlers.
  for (int i = 0; i < OptPage.size(); ++i)
    connect(OptPage[i], &QRadioButton::clicked, this, [this, i] { OptPage_Click(i); });
  for (int i = 0; i < OptNumber.size(); ++i)
    connect(OptNumber[i], &QRadioButton::clicked, this, [this, i] { OptNumber_Click(i); });
  for (int i = 0; i < OptFont.size(); ++i)
    connect(OptFont[i], &QRadioButton::clicked, this, [this, i] { OptFont_Click(i); });
  // editingFinished comes on Enter as well as on loss of focus, so a range can be applied without
  // leaving the box.
  for (QLineEdit *box : {TxtPS, TxtPE})
    connect(box, &QLineEdit::editingFinished, this, [this] { TxtRange_LostFocus(); });
  // Unlike clicked, toggled also comes when the program changes a box. A handler must either write
  // back the value the box was set from or test ListReady first.
  connect(ChkNumber, &QCheckBox::toggled, this, [this] { ChkNumber_Click(); });
  connect(ChkMark, &QCheckBox::toggled, this, [this] { ChkMark_Click(); });
  connect(ChkKNKNJ, &QCheckBox::toggled, this, [this] { ChkKNKNJ_Click(); });
  connect(ChkBilingal, &QCheckBox::toggled, this, [this] { ChkBilingal_Click(); });
  connect(ChkMEntry, &QCheckBox::toggled, this, [this] { ChkMEntry_Click(); });
  connect(CmdDelete, &QPushButton::clicked, this, [this] { CmdDelete_Click(); });
  connect(CmdAuto, &QPushButton::clicked, this, [this] { CmdAuto_Click(); });
  connect(CmdInsatsu, &QPushButton::clicked, this, [this] { CmdInsatsu_Click(); });
  connect(CmdLayout, &QPushButton::clicked, this, [this] { CmdLayout_Click(); });
  connect(CmdReturn, &QPushButton::clicked, this, [this] { CmdReturn_Click(); });
  connect(CmdTeam, &QPushButton::clicked, this, [this] { CmdTeam_Click(); });
  connect(CmdTeamE, &QPushButton::clicked, this, [this] { CmdTeamE_Click(); });
  connect(CmdTeamX, &QPushButton::clicked, this, [this] { CmdTeamX_Click(); });
}

// A box that loses the focus while the window goes reaches no handler of a window half gone.
FrmInsatsuSeigyo::~FrmInsatsuSeigyo() { DisconnectChildren(this); }

// The frames grow downwards until their controls fit below their titles in the installed fonts;
// what stands below a frame moves down as much, so that nothing reaches into another.
void FrmInsatsuSeigyo::FitFrames() {
  // A frame only gets taller, never shorter, and keeps its width.
  auto grow = [](QGroupBox *frame) {
    frame->resize(frame->width(), std::max(frame->height(), frame->minimumSizeHint().height()));
  };
  grow(Frame3);
  // The steps go from top to bottom, as each reads the geometry the one before has settled.
  // bottom() is the last row inside a frame: with Frame3 at y 202 and 105 high it is 306, so
  // Frame1 starts at 308 or lower and one row stays free.
  Frame1->move(Frame1->x(), std::max(Frame1->y(), Frame3->geometry().bottom() + 2));
  grow(Frame1);
  // The column of switches right of 多種目参加者色表示 and the font frame below them.
  const int belowFrame1 = Frame1->geometry().bottom() + 2;
  ChkKNKNJ->move(ChkKNKNJ->x(), std::max(ChkKNKNJ->y(), belowFrame1));
  ChkMEntry->move(ChkMEntry->x(), std::max(ChkMEntry->y(), belowFrame1));
  ChkBilingal->move(ChkBilingal->x(),
                    std::max(ChkBilingal->y(), ChkKNKNJ->geometry().bottom() + 1));
  // Frame2 is placed last, below the lower of the two switches above it.
  grow(Frame2);
  Frame2->move(Frame2->x(), std::max({Frame2->y(), ChkBilingal->geometry().bottom() + 2,
                                      ChkMEntry->geometry().bottom() + 2}));
}

// ---------------------------------------------------------------------------------------------
// Start-up

void FrmInsatsuSeigyo::Form_Load(const QString &programFolder, const QString &commandLine) {
  // Comes first, because what follows reads the tournament, team and option data in their state
  // after start-up.
  StartSystem(programFolder, commandLine);

  // The colours must be read before the first ShowPageList, whose PaintTile overwrites the
  // background of the tiles.
  ColorSelected = TxtPage[0]->palette().color(QPalette::Base);
  ColorUnselected = TxtPage[1]->palette().color(QPalette::Base);

  // Remembered for SetCommandButtons, which would otherwise enable the team buttons after a
  // command even without a team event.
  TeamButtonsOn = TeamTaikai.ShumokuCount >= 1;
  for (QPushButton *b : {CmdTeam, CmdTeamX, CmdTeamE})
    b->setEnabled(TeamButtonsOn);

  LblDate->setText(Taikai.Kaisaibi);
  if (IsOption(QStringLiteral("YOJ"))) {
    ChkBilingal->show();
    ChkBilingal->setChecked(Bilingual == 1);
  }
  // ShowPageList leaves these two switches alone, so they take their state from the globals here.
  ChkKNKNJ->setChecked(KanaKanji);
  ChkMark->setChecked(RyakugouHyouji);

  loaded_ = true;
  ShowPageList();

  frm_style::CentreOnScreen(this);
}

void FrmInsatsuSeigyo::StartSystem(const QString &programFolder, const QString &commandLine) {
  BeginStartUp(kProgramName, kSystemTitle, programFolder);
  // The wait window stays up through the checks and the loading, and is hidden again before
  // SelectTaikai.
  Wait->show();
  // One missing template is enough to end the start, even if the operator would never use it.
  for (const QString &name : kTemplates)
    CheckInstalled(name);
  TraceStartTime();
  ReadSuiteConfiguration();
  ShokaisenCount = 0;
  WriteTrace(QStringLiteral("start コマンド制御"));
  // These defaults and the layout initialisation run before OpenFromCommand, so they cannot
  // overwrite what it sets up.
  TournamentInsatsu.ShowShiaiNo = true;
  DefaultTopN = 0;
  TournamentInsatsu.ShowPoint = false;
  WriteTrace(QStringLiteral("start 印刷レイアウト初期化"));
  InitInsatsuSeigyo();
  // A command line of nothing but blanks counts as none. SelectTaikai at the end is called in
  // either case.
  if (!commandLine.trimmed().isEmpty())
    OpenFromCommand(commandLine);
  Wait->hide();
  WriteTrace(QStringLiteral("end Form_Load"));
  SelectTaikai();
}

void FrmInsatsuSeigyo::CheckInstalled(const QString &name) {
  // The lookup ignores upper and lower case, so a template whose name differs only in that is
  // still found on a file system that tells them apart.
  const QString path = platform::ResolveCaseInsensitive(BasePath + name);
  if (platform::FileExists(path))
    return;
  // The second line tells where the file was looked for.
  platform::ShowMessage(QStringLiteral("「") + name +
                            QStringLiteral("」がインストールされていません\n") + BasePath + name,
                        QStringLiteral("ファイルが見つからないため実行できません"));
  // The code 1 marks the failed start; leaving through CmdReturn_Click passes 0.
  platform::EndProgram(1);
}

// The leading :: reaches the free function of the same name. Without it the member would call
// itself without end; the same holds for SelectTaikai below.
void FrmInsatsuSeigyo::OpenFromCommand(const QString &commandLine) {
  ::OpenFromCommand(commandLine);
}

void FrmInsatsuSeigyo::SelectTaikai() { ::SelectTaikai(); }

void FrmInsatsuSeigyo::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  // A resize can arrive before Form_Load has loaded the data and read the tile colours. Until
  // loaded_ is set, a redraw would paint from values not yet there.
  if (loaded_)
    ShowPageList();
}

// The close box is refused; 戻　る closes the window from the program.
void FrmInsatsuSeigyo::closeEvent(QCloseEvent *e) {
  // The flag is tested first, so a close started by CmdReturn_Click does not ask CheckFormUnload
  // at all.
  if (closingFromCode_ || CheckFormUnload(0) == 0)
    e->accept();
  else
    e->ignore();
}

// ---------------------------------------------------------------------------------------------
// Page tiles and page selection

int32_t FrmInsatsuSeigyo::TilePage(int k) const { return HScPage->value() * 3 + k; }

void FrmInsatsuSeigyo::PaintTile(int k, bool selected) {
  SetBase(TxtPage[k], selected ? ColorSelected : ColorUnselected);
}

void FrmInsatsuSeigyo::ShowPageList() {
  // Must be false before the first setChecked below. Otherwise ticking ChkMEntry for an option
  // that is already set would run SetMEntryOption and append the option a second time.
  ListReady = false;
  ChkMEntry->setChecked(IsOption(kMEntry));
  OptFont[InsatsuFont == Mincho ? 0 : 1]->setChecked(true);

  const int32_t pageCount = InsatsuSeigyo.PageCount;
  {
    // The position is read below; the change it makes is not a scroll of the operator's.
    const QSignalBlocker quiet(HScPage);
    if (pageCount < 7) {
      // Back to the first column: all pages fit on the six tiles.
      HScPage->setRange(0, 0);
      HScPage->hide();
    } else {
      // The range lets the last step bring the last page into the right column. Seven to nine
      // pages give a maximum of 1, where the tiles show pages 4 to 9; ten pages give 2, where they
      // start at page 7. setRange also pulls back a position that lies too far right after a
      // deletion.
      HScPage->setRange(0, (pageCount - 4) / 3);
      HScPage->show();
    }
  }

  LblPage[6]->setText(QStringLiteral("全") + Wide(pageCount) + QStringLiteral("頁"));

  for (int k = 0; k < TileCount; ++k) {
    // Page indexes count from 0 and each scroll step is worth three: at position 2 tile 0 shows
    // index 6, which its label calls page 7.
    const int32_t page = TilePage(k);
    // Both limits are needed, as Pages can be longer than PageCount: CmdDelete_Click keeps one
    // entry behind the counted pages.
    const bool shown = page < pageCount && page < InsatsuSeigyo.Pages.size();
    TxtPage[k]->setVisible(shown);
    LblPage[k]->setVisible(shown);
    if (!shown)
      continue;
    LblPage[k]->setText(Wide(page + 1) + QStringLiteral("頁"));

    const TypInsatsuPage &pg = InsatsuSeigyo.Pages[page];
    QStringList lines;
    // The stored count and the real length may differ, so the smaller one limits the loop; the
    // placements below are treated alike.
    const qsizetype regions = std::min<qsizetype>(pg.RyoikiCount, pg.Ryoiki.size());
    for (qsizetype r = 0; r < regions; ++r) {
      const TypRyoiki &ry = pg.Ryoiki[r];
      // A deleted region keeps its place in the list and is only marked, so it has to be skipped
      // here.
      if (ry.Deleted)
        continue;
      const qsizetype placements = std::min<qsizetype>(ry.HaichiCount, ry.Haichi.size());
      for (qsizetype h = 0; h < placements; ++h) {
        const TypHaichi &hc = ry.Haichi[h];
        // These two kinds are shown by their own name. Other placements are shown as the name of
        // their event with the kind in brackets.
        if (hc.Kind == QStringLiteral("文字列") || hc.Kind == QStringLiteral("参加者名簿")) {
          lines << hc.Name;
          continue;
        }
        const int32_t ev = hc.ShumokuIndex;
        // A placement of an event the tournament does not have.
        const QString name = ev >= 0 && ev < Taikai.ShumokuCount && ev < Taikai.Shumoku.size()
                                 ? Taikai.Shumoku[ev].Name
                                 : QStringLiteral("？");
        lines << name + u'(' + hc.Kind + u')';
      }
    }
    TxtPage[k]->setPlainText(lines.join(u'\n'));
    PaintTile(k, pg.InsatsuOn);
  }

  // A value outside the three choices leaves the buttons as they stand.
  if (InsatsuSeigyo.PageSelect >= 0 && InsatsuSeigyo.PageSelect < OptPage.size())
    OptPage[InsatsuSeigyo.PageSelect]->setChecked(true);

  // The seed test comes last, so 「シード順」 would be shown if both flags were set. OptNumber_Click
  // itself sets at most one of them.
  if (!JunbanHyouji && !SeedHyouji)
    OptNumber[0]->setChecked(true);
  if (JunbanHyouji)
    OptNumber[1]->setChecked(true);
  if (SeedHyouji)
    OptNumber[2]->setChecked(true);
  ChkNumber->setChecked(ShozokuNaiJunban);

  TxtPS->setText(QString::number(InsatsuSeigyo.PageFrom));
  TxtPE->setText(QString::number(InsatsuSeigyo.PageTo));
  ListReady = true;
}

void FrmInsatsuSeigyo::HScPage_Change() {
  // The scroll bar takes no focus: a range still being typed is kept before the redraw.
  if (focusWidget() == TxtPS || focusWidget() == TxtPE)
    TxtRange_LostFocus();
  ShowPageList();
}

namespace {

// A range box's page number: a text that is no number reads as 0; a number no page count can
// reach is refused, and the box shows the value it had.
int32_t ReadPageBox(QLineEdit *box, int32_t previous) {
  const double v = ParseDbl(box->text(), 0);
  // The test comes before the rounding, because a value beyond the int32_t range could not be
  // converted. "12" gives 12, whereas "3000000000" exceeds 2147483647 and puts the previous number
  // back into the box.
  if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<int32_t>::max())) {
    box->setText(QString::number(previous));
    return previous;
  }
  return platform::RoundToLong(v);
}

} // namespace

// Turns the choice into InsatsuOn flags: 0 sets them on all counted pages, 1 sets them by the
// range, and 2 leaves them as they are, so the operator goes on from the present selection. The
// redraw then shows the result on the tiles.
void FrmInsatsuSeigyo::OptPage_Click(int index) {
  if (!ListReady)
    return;
  TypInsatsuSeigyo &is = InsatsuSeigyo;
  is.PageSelect = index;
  const int32_t pages = std::min<int32_t>(is.PageCount, int32_t(is.Pages.size()));
  if (index == 0) {
    for (int32_t i = 0; i < pages; ++i)
      is.Pages[i].InsatsuOn = true;
  } else if (index == 1) {
    is.PageFrom = ReadPageBox(TxtPS, is.PageFrom);
    is.PageTo = ReadPageBox(TxtPE, is.PageTo);
    // The range counts from 1 and includes both ends: 2 to 4 turns on the indexes 1, 2 and 3 and
    // turns the rest off. A start above the end selects no page.
    for (int32_t i = 0; i < pages; ++i)
      is.Pages[i].InsatsuOn = is.PageFrom <= i + 1 && i + 1 <= is.PageTo;
  }
  ShowPageList();
}

// A range typed into its boxes is kept, so that no redraw puts the old one back; while
// 範囲指定 is chosen it selects its pages at once, as printing follows the tiles.
void FrmInsatsuSeigyo::TxtRange_LostFocus() {
  if (!ListReady)
    return;
  // OptPage_Click reads the two boxes itself, so nothing needs storing before the call.
  if (OptPage[1]->isChecked()) {
    OptPage_Click(1);
    return;
  }
  // With another choice active the numbers are merely stored; no page changes its flag until 範囲指定
  // is chosen.
  TypInsatsuSeigyo &is = InsatsuSeigyo;
  is.PageFrom = ReadPageBox(TxtPS, is.PageFrom);
  is.PageTo = ReadPageBox(TxtPE, is.PageTo);
}

// Flips one page and moves the choice to 選択頁, since the selection need no longer match all pages
// or the range. One tile changes colour, so it is repainted alone instead of redrawing the list.
void FrmInsatsuSeigyo::TxtPage_Click(int index) {
  if (!ListReady)
    return;
  const int32_t page = TilePage(index);
  if (page < 0 || page >= InsatsuSeigyo.PageCount || page >= InsatsuSeigyo.Pages.size())
    return;
  ListReady = false;
  // A reference into the stored page, so the flip below changes the layout itself.
  bool &on = InsatsuSeigyo.Pages[page].InsatsuOn;
  on = !on;
  PaintTile(index, on);
  InsatsuSeigyo.PageSelect = 2;
  OptPage[2]->setChecked(true);
  ListReady = true;
}

void FrmInsatsuSeigyo::CmdDelete_Click() {
  if (platform::ShowMessage(QStringLiteral("選択頁を削除します。よろしいですね。"),
                            QStringLiteral("レイアウトの削除"), platform::MsgIcon::None,
                            platform::MsgButtons::OkCancel) != platform::MsgResult::Ok)
    return;
  // The pages to go are those whose InsatsuOn is set, whether by a click on a tile, by the range
  // or by 全頁.
  TypInsatsuSeigyo &is = InsatsuSeigyo;
  // The last entry of Pages is held back as the one behind the real pages, so at most size - 1
  // pages are counted. An empty list gives -1: the loop does not run, newIndex stays empty, and
  // PageCount comes out as 0.
  const int32_t oldCount = std::min<int32_t>(is.PageCount, int32_t(is.Pages.size()) - 1);
  QList<TypInsatsuPage> kept;
  // Maps each old index to its new one; -1 stays where a page is deleted.
  QList<int32_t> newIndex(std::max(oldCount, 0), -1);
  for (int32_t i = 0; i < oldCount; ++i) {
    if (is.Pages[i].InsatsuOn)
      continue;
    newIndex[i] = int32_t(kept.size());
    kept.append(is.Pages[i]);
  }
  // Has to be computed before the trailing entry is appended, or that entry would count as a kept
  // page. With four pages and one deleted, kept holds three, removed is 1 and PageCount becomes 3.
  const int32_t removed = oldCount - int32_t(kept.size());
  // Carries the trailing entry over behind the kept pages; value() yields a default page if the
  // index does not exist.
  kept.append(is.Pages.value(oldCount));
  is.Pages = kept;
  is.PageCount = oldCount - removed;

  // The events refer to their pages by number, so without this step they would point at whichever
  // page moved into the old place.
  const qsizetype events = std::min<qsizetype>(Taikai.ShumokuCount, Taikai.Shumoku.size());
  for (qsizetype e = 0; e < events; ++e) {
    TypShumoku &ev = Taikai.Shumoku[e];
    ev.YosenLeaguePage = Renumbered(ev.YosenLeaguePage, newIndex);
    ev.TournamentPage = Renumbered(ev.TournamentPage, newIndex);
    ev.JouiPage = Renumbered(ev.JouiPage, newIndex);
  }
  ShowPageList();
}

bool FrmInsatsuSeigyo::eventFilter(QObject *watched, QEvent *event) {
  // The type is tested before the cast, as only then is the event known to be a mouse event.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    for (int k = 0; k < TxtPage.size(); ++k) {
      if (TxtPage[k]->viewport() == watched) {
        TxtPage_Click(k);
        // The release is used up here; other events go on to the base class, so the tile still
        // paints and scrolls as usual.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Options

void FrmInsatsuSeigyo::OptFont_Click(int index) {
  if (!ListReady)
    return;
  InsatsuFont = index == 0 ? Mincho : Gothic;
}

void FrmInsatsuSeigyo::OptNumber_Click(int index) {
  // Both flags are cleared first, so that at most one numbering is on and 「なし」 needs no branch of
  // its own.
  JunbanHyouji = false;
  SeedHyouji = false;
  if (index == 1)
    JunbanHyouji = OptNumber[1]->isChecked();
  else if (index == 2)
    SeedHyouji = OptNumber[2]->isChecked();
}

void FrmInsatsuSeigyo::ChkNumber_Click() { ShozokuNaiJunban = ChkNumber->isChecked(); }

void FrmInsatsuSeigyo::ChkMark_Click() { RyakugouHyouji = ChkMark->isChecked(); }

void FrmInsatsuSeigyo::ChkKNKNJ_Click() {
  if (ListReady)
    KanaKanji = ChkKNKNJ->isChecked();
}

// Bilingual is a number, not a flag; Form_Load ticks the box only for the value 1.
void FrmInsatsuSeigyo::ChkBilingal_Click() { Bilingual = ChkBilingal->isChecked() ? 1 : 0; }

void FrmInsatsuSeigyo::ChkMEntry_Click() {
  if (ListReady)
    SetMEntryOption();
}

void FrmInsatsuSeigyo::SetMEntryOption() {
  if (ChkMEntry->isChecked()) {
    // Brings the list to exactly OptionCount entries, so that the appended one lands where the
    // raised count expects it: with a count of 3 it gets index 3 and the count becomes 4.
    Options.resize(OptionCount);
    Options.append(kMEntry);
    ++OptionCount;
    return;
  }
  const qsizetype n = std::min<qsizetype>(OptionCount, Options.size());
  for (qsizetype i = 0; i < n; ++i) {
    if (Options[i] == kMEntry) {
      // The entry is blanked, not removed, so the other options keep their indexes and OptionCount
      // stays right. Switching on again appends a new entry.
      Options[i].clear();
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Commands

void FrmInsatsuSeigyo::SetCommandButtons(bool on) {
  // The commands call this with false before they start and with true at the end, so no second one
  // can be started from the buttons meanwhile. The team buttons come back only if the tournament
  // has team events.
  for (QPushButton *b : {CmdTeam, CmdTeamX, CmdTeamE})
    b->setEnabled(on && TeamButtonsOn);
  for (QPushButton *b : {CmdAuto, CmdLayout, CmdInsatsu, CmdReturn, CmdDelete})
    b->setEnabled(on);
}

void FrmInsatsuSeigyo::CmdAuto_Click() {
  SetCommandButtons(false);
  // Preset before the printer window opens, so that it starts from portrait; CmdInsatsu_Click
  // leaves the orientation as it finds it.
  PrinterOrientation = platform::kPortrait;
  ShowPrinterForm();
  // The printer window reports a cancel through this global. The buttons are switched on again in
  // either case.
  if (!PrinterCancel) {
    // There may be no output device, so the pointer is tested before the paper size is set.
    if (OutputDevice)
      OutputDevice->SetPaperSize(platform::kPaperA4);
    PrintAutoLayout();
  }
  SetCommandButtons(true);
}

// The orientation preset is what the last print command left. Pictures of text items load from
// their files through the print device.
void FrmInsatsuSeigyo::CmdInsatsu_Click() {
  SetCommandButtons(false);
  ShowPrinterForm();
  if (OutputDevice)
    OutputDevice->SetPaperSize(platform::kPaperA4);
  if (!PrinterCancel)
    PrintKumiawase();
  SetCommandButtons(true);
}

void FrmInsatsuSeigyo::CmdLayout_Click() {
  ShowLayoutEditorWindow(this);
  // Shows on the tiles what the editor changed in the layout before the call returned.
  ShowPageList();
}

// Nothing is saved on the way out: the layout and the options live only for the run.
void FrmInsatsuSeigyo::CmdReturn_Click() {
  // Must be set before close(), or closeEvent would leave the decision to CheckFormUnload.
  closingFromCode_ = true;
  close();
  platform::EndProgram(0);
}

void FrmInsatsuSeigyo::CmdTeam_Click() { CmdTeam_Run(TeamHost()); }

void FrmInsatsuSeigyo::CmdTeamE_Click() { CmdTeamE_Run(TeamHost()); }

void FrmInsatsuSeigyo::CmdTeamX_Click() { CmdTeamX_Run(TeamHost()); }

// Gives the team commands this window and a way to switch its buttons, which still respects
// TeamButtonsOn. The callback holds a bare pointer to the window and must not be called after the
// window is gone.
TeamCommandWindow FrmInsatsuSeigyo::TeamHost() {
  return {this, [this](bool on) { SetCommandButtons(on); }};
}
