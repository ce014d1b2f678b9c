/*
 * Builds and draws a modal editor for booklet page layouts: the current page of InsatsuSeigyo is
 * painted on PicPage in millimetres, with the placement captions lying over it as child labels.
 * The constructor first creates the controls, then Form_Load sets the picture box, colours and
 * event rows and has the first page drawn. Page changes and resizes go through FitPageToPaper,
 * which refits the picture to the paper and redraws the options, event list and page. CurPage and
 * CurRyoiki select what is shown. Label widgets are reused between drawings, with LabelsUsed
 * counting those in use.
 */
#include "print_control/FrmLayout.h"

#include "front_common/FrmStyle.h"
#include "platform/TextUtil.h"
#include "print_control/EditBox.h"
#include "print_control/LayoutPicture.h"
#include "shared/dModLayout.h"
#include "shared/dModTaikai.h"
#include "tournament_data/ModTaikai.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

using namespace frm_style;

namespace {

// The design height of a placement label, in twips.
constexpr float kLabelHeightTwips = 225;
// The box the page picture may occupy, in twips: left, top, width, height.
constexpr float kPicLeft = 5625, kPicTop = 30, kPicWidth = 5630, kPicHeight = 7950;

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption, int left,
                        int top, int width, int height) {
  auto *b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFont(MakeFont(Gothic, 12, true));
  // QDialog would otherwise make a push button the default, and Enter typed in a text box would
  // press it.
  b->setAutoDefault(false);
  Place(b, left, top, width, height);
  return b;
}

QLabel *MakeLabel(QWidget *parent, const QString &caption, int left, int top, int width, int height,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto *l = new QLabel(caption, parent);
  l->setAlignment(align);
  Place(l, left, top, width, height);
  return l;
}

// Tells whether e may index Taikai.Shumoku. The list length is tested besides the count, so a
// count larger than the list cannot lead past its end; the -1 of a placement without an event
// fails too.
bool IsEvent(int32_t e) { return e >= 0 && e < Taikai.ShumokuCount && e < Taikai.Shumoku.size(); }

} // namespace

FrmLayout::FrmLayout(QWidget *owner) : ButtonsOnlyDialog(owner) {
  BuildControls();
  Form_Load();
  loaded_ = true;
}

// Qt deletes the child widgets in the QWidget destructor, after the members of this class are
// gone. The connections go first so that a box losing its focus in that phase cannot call
// TxtTop_LostFocus or CheckGridBox on a half-destroyed window.
FrmLayout::~FrmLayout() { DisconnectChildren(this); }

void FrmLayout::BuildControls() {
  setObjectName(QStringLiteral("FrmLayout"));
  setWindowTitle(QStringLiteral("印刷レイアウト"));
  setModal(true);
  resize(platform::TwipsSize(11280, 7995));
  SetBackground(this, QColor(255, 255, 192));
  setFont(MakeFont(Mincho, 12, false));

  auto *title = MakeLabel(this, QStringLiteral("印刷レイアウト"), 120, 60, 2700, 480);
  title->setFont(MakeFont(Mincho, 18, true));
  SetForeground(title, QColor(255, 0, 255));

  PicPage = new LayoutPicture(this);
  PicPage->setObjectName(QStringLiteral("PicPage"));
  Place(PicPage, int(kPicLeft), int(kPicTop), int(kPicWidth), int(kPicHeight));
  PicPage->BackColor = QColor(192, 192, 192);
  PicPage->FillColor = QColor(192, 255, 255);

  // This label is both the pattern for later ones and label 0 of the drawing: PlaceHaichiLabel
  // copies its name and size, and uses it for the first caption on a page.
  auto *model = new QLabel(QStringLiteral("配置内容"), PicPage);
  model->setObjectName(QStringLiteral("LblHaichi"));
  model->setFont(MakeFont(Gothic, 9.75, false));
  SetForeground(model, Blue);
  // Without this a press on a caption would stop at the label; with it the mouse reaches PicPage,
  // whose signals drive the region editing.
  model->setAttribute(Qt::WA_TransparentForMouseEvents);
  model->resize(model->width(), platform::TwipsToPixels(int(kLabelHeightTwips)));
  LblHaichi.append(model);
  // The copies take their font and colour from the picture rather than each holding its own.
  PicPage->setFont(model->font());
  PicPage->setPalette(model->palette());

  CmdReturn = MakeButton(this, "CmdReturn", QStringLiteral("戻　る"), 4110, 30, 1365, 465);
  LblPage = MakeLabel(this, QStringLiteral("99/99 頁"), 4110, 540, 1365, 300, Qt::AlignCenter);
  LblPage->setObjectName(QStringLiteral("LblPage"));
  LblPage->setFont(MakeFont(Mincho, 12, true));
  HScPage = new QScrollBar(Qt::Horizontal, this);
  HScPage->setObjectName(QStringLiteral("HScPage"));
  Place(HScPage, 4110, 870, 1365, 345);

  CmdRyouiki = MakeButton(this, "CmdRyouiki", QStringLiteral("領域作成"), 4080, 1290, 1455, 465);
  CmdSakujo = MakeButton(this, "CmdSakujo", QStringLiteral("現領域削除"), 4080, 1805, 1455, 465);
  CmdHaichi = MakeButton(this, "CmdHaichi", QStringLiteral("配 置 →"), 4080, 2320, 1455, 465);
  CmdMojiretsu =
      MakeButton(this, "CmdMojiretsu", QStringLiteral("文字列 →"), 4080, 2835, 1455, 465);
  CmdSankasha = MakeButton(this, "CmdSankasha", QStringLiteral("参加名簿→"), 4080, 3350, 1455, 465);
  CmdTorikeshi = MakeButton(this, "CmdTorikeshi", QStringLiteral("← 取 消"), 4080, 3865, 1455, 465);
  CmdClear = MakeButton(this, "CmdClear", QStringLiteral("頁クリアー"), 4080, 4380, 1455, 465);
  CmdPageMoji =
      MakeButton(this, "CmdPageMoji", QStringLiteral("頁共通固定文字編集"), 900, 5310, 2895, 405);

  // The event list: twelve rows of name, league, bracket and top-places boxes.
  MakeLabel(this, QStringLiteral("配置対象"), 2880, 330, 1155, 270, Qt::AlignCenter);
  MakeLabel(this, QStringLiteral("種　目"), 420, 630, 2415, 270, Qt::AlignCenter);
  MakeLabel(this, QStringLiteral("L   T"), 2880, 630, 765, 270, Qt::AlignCenter);
  LblTop = MakeLabel(this, QStringLiteral("Top"), 3660, 630, 375, 270, Qt::AlignCenter);
  LblTop->setObjectName(QStringLiteral("LblTop"));
  LblTop->hide();
  const QFont listFont = MakeFont(Mincho, 12, false);
  auto makeBox = [&](const char *name, int i, int left, int width, bool readOnly) {
    auto *b = new EditBox(this);
    b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
    b->setText(QStringLiteral("Text1"));
    b->setFont(listFont);
    b->setReadOnly(readOnly);
    b->setTextMargins(0, 0, 0, 0);
    b->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; }"));
    Place(b, left, 930 + 360 * i, width, 360);
    return b;
  };
  for (int i = 0; i < 12; ++i) {
    TxtShumoku.append(makeBox("TxtShumoku", i, 420, 2415, true));
    TxtLeague.append(makeBox("TxtLeague", i, 2880, 375, true));
    TxtTournament.append(makeBox("TxtTournament", i, 3270, 375, true));
    TxtTop.append(makeBox("TxtTop", i, 3660, 375, false));
    TxtLeague[i]->setAlignment(Qt::AlignCenter);
    TxtTournament[i]->setAlignment(Qt::AlignCenter);
    TxtTop[i]->setAlignment(Qt::AlignCenter);
    TxtTop[i]->hide();
  }
  VScShumoku = new QScrollBar(Qt::Vertical, this);
  VScShumoku->setObjectName(QStringLiteral("VScShumoku"));
  Place(VScShumoku, 90, 930, 285, 4305);

  // The region's grid and bracket form.
  MakeLabel(this, QStringLiteral("領域分割"), 4080, 4890, 1455, 270, Qt::AlignCenter);
  MakeLabel(this, QStringLiteral("横"), 4440, 5220, 330, 300, Qt::AlignCenter);
  MakeLabel(this, QStringLiteral("縦"), 4440, 5580, 330, 300, Qt::AlignCenter);
  TxtBunkatsuH = new EditBox(this);
  TxtBunkatsuH->setObjectName(QStringLiteral("TxtBunkatsuH"));
  TxtBunkatsuH->setText(QStringLiteral("1"));
  TxtBunkatsuH->setAlignment(Qt::AlignCenter);
  Place(TxtBunkatsuH, 4830, 5190, 645, 360);
  TxtBunkatsuV = new EditBox(this);
  TxtBunkatsuV->setObjectName(QStringLiteral("TxtBunkatsuV"));
  TxtBunkatsuV->setText(QStringLiteral("1"));
  TxtBunkatsuV->setAlignment(Qt::AlignCenter);
  Place(TxtBunkatsuV, 4830, 5550, 645, 360);

  auto *frame = new QGroupBox(QStringLiteral("トーナメント形式"), this);
  frame->setObjectName(QStringLiteral("FraTournament"));
  Place(frame, 90, 5880, 4305, 915);
  auto *group = new QButtonGroup(this);
  const QStringList forms = {QStringLiteral("左"),   QStringLiteral("左右"),
                             QStringLiteral("２頁"), QStringLiteral("４頁"),
                             QStringLiteral("８頁"), QStringLiteral("16頁")};
  // Six buttons in two rows of three: in one row the installed fonts would cut their captions.
  auto *grid = new QGridLayout(frame);
  grid->setContentsMargins(6, 0, 6, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  // The index i is more than a position: CmdHaichi_Click stores it as the region's TournamentForm
  // and ShowRyoikiSettei reads it back, so the order of the captions must stay.
  for (int i = 0; i < forms.size(); ++i) {
    auto *o = new QRadioButton(forms[i], frame);
    o->setObjectName(QStringLiteral("OptTournament_%1").arg(i));
    o->setFont(MakeFont(Mincho, 9.75, false));
    grid->addWidget(o, i / 3, i % 3);
    group->addButton(o, i);
    OptTournament.append(o);
  }
  OptTournament[1]->setChecked(true);

  LblRyouiki = MakeLabel(this, QStringLiteral("(30,30)-(180,260)"), 2670, 7620, 2835, 300);
  LblRyouiki->setObjectName(QStringLiteral("LblRyouiki"));
  LblRyouiki->setFont(MakeFont(Gothic, 12, true));

  // The design colours of the first three name boxes are the colours of the list.
  SetBoxColor(TxtShumoku[0], QColor(192, 192, 255));
  SetBoxColor(TxtShumoku[1], QColor(224, 224, 224));

  connect(CmdReturn, &QPushButton::clicked, this, &FrmLayout::CmdReturn_Click);
  connect(HScPage, &QScrollBar::valueChanged, this, &FrmLayout::HScPage_Change);
  connect(CmdRyouiki, &QPushButton::clicked, this, &FrmLayout::CmdRyouiki_Click);
  connect(CmdSakujo, &QPushButton::clicked, this, &FrmLayout::CmdSakujo_Click);
  connect(CmdHaichi, &QPushButton::clicked, this, &FrmLayout::CmdHaichi_Click);
  connect(CmdMojiretsu, &QPushButton::clicked, this, &FrmLayout::CmdMojiretsu_Click);
  connect(CmdSankasha, &QPushButton::clicked, this, &FrmLayout::CmdSankasha_Click);
  connect(CmdTorikeshi, &QPushButton::clicked, this, &FrmLayout::CmdTorikeshi_Click);
  connect(CmdClear, &QPushButton::clicked, this, &FrmLayout::CmdClear_Click);
  connect(CmdPageMoji, &QPushButton::clicked, this, &FrmLayout::CmdPageMoji_Click);
  connect(PicPage, &LayoutPicture::mouseDown, this, &FrmLayout::PicPage_MouseDown);
  connect(PicPage, &LayoutPicture::mouseMove, this, &FrmLayout::PicPage_MouseMove);
  connect(PicPage, &LayoutPicture::mouseUp, this, &FrmLayout::PicPage_MouseUp);
  // Setting the range while the window loads can move the value; ListReady keeps such a signal
  // from drawing the list halfway through a load or refit.
  connect(VScShumoku, &QScrollBar::valueChanged, this, [this] {
    if (ListReady)
      ShowShumokuList();
  });
  for (int i = 0; i < 12; ++i) {
    connect(TxtShumoku[i], &EditBox::clicked, this, [this, i] { TxtShumoku_Click(i); });
    connect(TxtLeague[i], &EditBox::clicked, this, [this, i] { TxtLeague_Click(i); });
    connect(TxtTournament[i], &EditBox::clicked, this, [this, i] { TxtTournament_Click(i); });
    connect(TxtTop[i], &EditBox::clicked, this, [this, i] { TxtTop_Click(i); });
    connect(TxtTop[i], &EditBox::lostFocus, this, [this, i] { TxtTop_LostFocus(i); });
  }
  connect(TxtBunkatsuH, &EditBox::clicked, TxtBunkatsuH, &QLineEdit::selectAll);
  connect(TxtBunkatsuV, &EditBox::doubleClicked, TxtBunkatsuV, &QLineEdit::selectAll);
  for (EditBox *box : {TxtBunkatsuH, TxtBunkatsuV}) {
    connect(box, &EditBox::gotFocus, this, [box] { box->Tag = box->text(); });
    connect(box, &EditBox::lostFocus, this, [this, box] { CheckGridBox(box); });
  }
}

void FrmLayout::Form_Load() {
  ListReady = false;
  PicBoxLeft = kPicLeft;
  PicBoxRight = kPicLeft + kPicWidth;
  PicBoxTop = kPicTop;
  PicBoxBottom = kPicTop + kPicHeight;
  LabelsLoaded = 0;
  LabelsUsed = 0;
  // The list colours are read back from the boxes: rows 0 and 1 were coloured for this, row 2 kept
  // its own palette. ShowShumokuList repaints the name boxes, so this must come before the first
  // drawing.
  ColorMarked = TxtShumoku[0]->palette().color(QPalette::Base);
  ColorPlaced = TxtShumoku[1]->palette().color(QPalette::Base);
  ColorNormal = TxtShumoku[2]->palette().color(QPalette::Base);

  // A layout read from a file may hold fewer page records than its count names.
  if (InsatsuSeigyo.PageCount < 0)
    InsatsuSeigyo.PageCount = 0;
  // One record more than PageCount is kept: the blank page after the last one, which the scroll
  // bar can reach and AppendPage turns into a real page.
  if (InsatsuSeigyo.Pages.size() < InsatsuSeigyo.PageCount + 1)
    InsatsuSeigyo.Pages.resize(InsatsuSeigyo.PageCount + 1);

  const int32_t events = Taikai.ShumokuCount;
  if (events <= 12) {
    VScShumoku->hide();
    for (int i = std::max(events, 0); i < 12; ++i) {
      TxtShumoku[i]->hide();
      TxtLeague[i]->hide();
      TxtTournament[i]->hide();
    }
  } else {
    // With 15 events the value runs from 0 to 3, and at 3 the twelfth row shows event 14, the last
    // one.
    VScShumoku->setRange(0, events - 12);
  }
  LblHaichi[0]->hide();
  Mode = QStringLiteral("領域変形");
  Handle.clear();
  CurPage = 0;
  // The selection of an earlier opening belonged to whatever page was shown then.
  CurRyoiki = -1;
  ShowRyoikiSettei(CurRyoiki);
  FitPageToPaper();
  ListReady = true;
}

// Returns the record for CurPage, growing the list when it is too short. The reference holds until
// Pages is resized, so code that calls AppendPage must fetch it again afterwards.
TypInsatsuPage &FrmLayout::CurrentPage() {
  if (CurPage < 0)
    CurPage = 0;
  if (InsatsuSeigyo.Pages.size() <= CurPage)
    InsatsuSeigyo.Pages.resize(CurPage + 1);
  return InsatsuSeigyo.Pages[CurPage];
}

// The index is tested against both the count and the list length, so a stale selection gives null.
// A deleted region is still returned, which lets ReleaseRyoikiHaichi work on it.
TypRyoiki *FrmLayout::SelectedRyoiki() {
  TypInsatsuPage &page = CurrentPage();
  if (CurRyoiki < 0 || CurRyoiki >= page.RyoikiCount || CurRyoiki >= page.Ryoiki.size())
    return nullptr;
  return &page.Ryoiki[CurRyoiki];
}

TypRyoiki *FrmLayout::SelectedLiveRyoiki() {
  TypRyoiki *r = SelectedRyoiki();
  return r != nullptr && !r->Deleted ? r : nullptr;
}

void FrmLayout::ShowPageLabel() {
  LblPage->setText(QString::number(CurPage + 1) + u'/' + QString::number(InsatsuSeigyo.PageCount) +
                   QStringLiteral("頁"));
}

// Recomputes the picture from the paper size and redraws what depends on the current page, so page
// changes and resizes need no other call. ListReady is off meanwhile to silence the event list's
// scroll bar.
void FrmLayout::FitPageToPaper() {
  ListReady = false;
  const float bw = PicBoxRight - PicBoxLeft;
  const float bh = PicBoxBottom - PicBoxTop;
  const float b = bh / bw;
  // The tests below are written as !(x > 0) rather than x <= 0 so that a NaN, for which both
  // comparisons are false, is caught too.
  float paperW = InsatsuSeigyo.PaperWidth;
  float paperH = InsatsuSeigyo.PaperHeight;
  // A paper without a size is drawn as A4 portrait rather than as nothing.
  if (!(paperW > 0) || !(paperH > 0) || !std::isfinite(paperW) || !std::isfinite(paperH)) {
    paperW = 210;
    paperH = 297;
  }
  const float q = paperH / paperW;
  float left, top, width, height;
  // Compares height to width; the design picture box gives 7950 / 5630 = 1.412. A4 landscape has
  // 0.707, so it takes the full width, is about 3981 twips high and starts about 2015 from the
  // top. A4 portrait has 1.414, so it takes the full height and is about 5621 wide. The spare room
  // is halved to centre it.
  if (q <= b) {
    left = PicBoxLeft;
    width = bw;
    height = width * q;
    top = PicBoxTop + (bh - height) / 2;
  } else {
    top = PicBoxTop;
    height = bh;
    width = height / q;
    left = PicBoxLeft + (bw - width) / 2;
  }
  auto px = [](float twips) { return platform::TwipsToPixels(int(std::nearbyint(twips))); };
  PicPage->setGeometry(px(left), px(top), std::max(1, px(width)), std::max(1, px(height)));
  PicPage->SetScale(paperW, paperH);
  ShowPageLabel();
  // The maximum is PageCount, not PageCount - 1: pages count from 0, and the blank page past the
  // last must be reachable for new regions. With three pages its label reads 4/3頁.
  HScPage->setMaximum(InsatsuSeigyo.PageCount);
  ShowRyoikiSettei(CurRyoiki);
  ShowShumokuList();
  DrawLayoutPage();
  ListReady = true;
}

// The new page starts with region 0 selected, or with none (-1) when it has no region. CurPage
// must be set first, as CurrentPage reads it.
void FrmLayout::HScPage_Change() {
  CurPage = HScPage->value();
  CurRyoiki = CurrentPage().RyoikiCount >= 1 ? 0 : -1;
  FitPageToPaper();
}

// Redraws the page from the stored data: clear, printable area, then the regions in list order, so
// a later region covers an earlier one where they overlap. Captions are child widgets and stand
// above the painting.
void FrmLayout::DrawLayoutPage() {
  const int32_t selected = CurRyoiki;
  PicPage->Cls();
  const TypInsatsuSeigyo &s = InsatsuSeigyo;
  PicPage->FillBox(s.MarginLeft, s.MarginTop, s.PaperWidth - s.MarginRight,
                   s.PaperHeight - s.MarginBottom, White);
  // Labels in use are taken again in the same order and stay shown; only those left over are
  // hidden afterwards. Labels past LabelsUsed are always hidden already.
  const int32_t shownBefore = std::min<int32_t>(LabelsUsed, int32_t(LblHaichi.size()));
  LabelsUsed = 0;
  const int32_t maxLabels = MaxHaichiLabels();

  const TypInsatsuPage &page = CurrentPage();
  const int32_t count = std::min<int32_t>(page.RyoikiCount, int32_t(page.Ryoiki.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TypRyoiki &r = page.Ryoiki.at(i);
    if (r.Deleted)
      continue;
    // TypLayoutRect lists both X values before both Y values, so these must not be given as X1,
    // Y1, X2, Y2.
    const TypLayoutRect rect{r.X1, r.X2, r.Y1, r.Y2};
    // Only the selected region carries the red outline.
    if (i == selected)
      DrawRyoikiSelected(rect, r.BunkatsuH, r.BunkatsuV);
    else
      DrawRyoiki(rect, r.BunkatsuH, r.BunkatsuV);
    const int32_t placements = std::min<int32_t>(r.HaichiCount, int32_t(r.Haichi.size()));
    for (int32_t k = 0; k < placements && LabelsUsed < maxLabels; ++k) {
      // The labels of a long list run on below the picture: the caption of one that cannot be
      // seen is not even made.
      const QRect at = HaichiLabelRect(r, k);
      if (!at.isEmpty())
        PlaceHaichiLabel(at, HaichiCaption(r.Haichi.at(k)));
    }
  }
  for (int32_t i = LabelsUsed; i < shownBefore; ++i)
    LblHaichi[i]->hide();
}

// Text blocks and the roster show their own name. For the others the kind follows the event name;
// a top-places entry stores its number less one, so 7 gives name(上位8). The sum is made in 64 bits
// because the largest 32-bit value plus one would overflow.
QString FrmLayout::HaichiCaption(const TypHaichi &h) {
  if (h.Kind == QStringLiteral("文字列") || h.Kind == QStringLiteral("参加者名簿"))
    return h.Name;
  const QString n =
      h.Kind == QStringLiteral("上位") ? QString::number(int64_t(h.TopNMinus1) + 1) : QString();
  // A placement naming an event the tournament does not have shows its kind alone.
  const QString name = IsEvent(h.ShumokuIndex) ? Taikai.Shumoku.at(h.ShumokuIndex).Name : QString();
  return name + u'(' + h.Kind + n + u')';
}

void FrmLayout::DrawRubberBand(const TypLayoutRect &r) {
  // Drawn by XOR as an outline: drawing it again gives back the picture underneath.
  PicPage->XorPen = true;
  // A caller removes the band by passing the very same rectangle again. The pen mode is set back
  // right after, or later drawing would blend with the picture instead of covering it.
  PicPage->Box(r.X1, r.Y1, r.X2, r.Y2, White, true);
  PicPage->XorPen = false;
}

// Fills the region and draws its grid: v rows need v - 1 horizontal lines and h columns h - 1
// vertical ones. With X1 = 30, X2 = 180 and h = 3 the vertical lines fall at 80 and 130. A count
// below 1 in either direction leaves the box without a grid.
void FrmLayout::DrawRyoiki(const TypLayoutRect &r, int32_t h, int32_t v) {
  PicPage->XorPen = false;
  PicPage->FillSolid = true;
  PicPage->FillBox(r.X1, r.Y1, r.X2, r.Y2, Cyan);
  if (h >= 1 && v >= 1) {
    PicPage->FillSolid = false;
    const QRect px = PicPage->PixelRect(r.X1, r.Y1, r.X2, r.Y2);
    // More lines than the box has pixels would only paint it over: paint it at once.
    if (int64_t(v) > px.height() || int64_t(h) > px.width()) {
      PicPage->FillBox(r.X1, r.Y1, r.X2, r.Y2, Blue);
    } else {
      for (int32_t j = 1; j <= v - 1; ++j) {
        const float y = r.Y1 + float(j) * (r.Y2 - r.Y1) / float(v);
        PicPage->Line(r.X1, y, r.X2, y, Blue);
      }
      for (int32_t j = 1; j <= h - 1; ++j) {
        const float x = r.X1 + float(j) * (r.X2 - r.X1) / float(h);
        PicPage->Line(x, r.Y1, x, r.Y2, Blue);
      }
    }
    PicPage->FillSolid = true;
  }
}

void FrmLayout::DrawRyoikiSelected(const TypLayoutRect &r, int32_t h, int32_t v) {
  // A column count of 0 means that no grid is stored, so the region is shown with the counts now
  // in the boxes; v is replaced as well, whatever it was.
  if (h == 0) {
    h = ParseLng(TxtBunkatsuH->text(), 0);
    v = ParseLng(TxtBunkatsuV->text(), 0);
  }
  DrawRyoiki(r, h, v);
  PicPage->FillSolid = false;
  // The outline comes after DrawRyoiki, whose fill would otherwise paint over it.
  PicPage->Box(r.X1, r.Y1, r.X2, r.Y2, Red);
  PicPage->FillSolid = true;
}

void FrmLayout::EraseRyoikiFrame(const TypLayoutRect &r) {
  PicPage->XorPen = false;
  PicPage->Box(r.X1, r.Y1, r.X2, r.Y2, White);
}

// Label k lies k label heights below the first, starting 1 mm inside the region. The height is
// fixed in pixels and converted to mm: if it comes to 5 mm and Y1 is 30, label 2 starts at 41 mm.
// The region's lower edge does not cut the row of labels.
QRect FrmLayout::HaichiLabelRect(const TypRyoiki &region, int32_t k) const {
  const int labelPx = platform::TwipsToPixels(int(kLabelHeightTwips));
  const float h = PicPage->PixelToMMY(float(labelPx));
  const QPoint topLeft = PicPage->ToPixel(region.X1 + 1, region.Y1 + 1 + h * float(k));
  const QPoint right = PicPage->ToPixel(region.X2 - 1, region.Y1);
  const QRect r(topLeft.x(), topLeft.y(), std::max(0, right.x() - topLeft.x()), labelPx);
  // A label without width, or wholly outside the picture, shows nothing of itself.
  return r.intersects(PicPage->rect()) ? r : QRect();
}

// For a picture of 375 by 530 pixels and labels 15 high this gives 375 * (35 + 2) = 13875. The
// lower bound of 1 keeps the limit above zero for a tiny picture.
int32_t FrmLayout::MaxHaichiLabels() const {
  const int labelPx = platform::TwipsToPixels(int(kLabelHeightTwips));
  return std::max(1, PicPage->width()) * (std::max(1, PicPage->height()) / labelPx + 2);
}

void FrmLayout::ShowHaichiLabel(const TypRyoiki &region, int32_t k, const QString &caption) {
  const QRect at = HaichiLabelRect(region, k);
  if (!at.isEmpty())
    PlaceHaichiLabel(at, caption);
}

void FrmLayout::PlaceHaichiLabel(const QRect &at, const QString &caption) {
  // Only labels that can be seen take a widget: a page of many thousand placements would
  // otherwise hold a widget for each, and almost all of them lie below the picture. Past one
  // label for every pixel column and label row of the picture the labels can only pile up
  // on one another in an unreadable block of text: those are left out.
  if (LabelsUsed >= MaxHaichiLabels())
    return;
  if (LabelsUsed >= LblHaichi.size()) {
    QLabel *model = LblHaichi[0];
    // Created after every label before it, so it stands in front of them as each label of the
    // drawing must: labels are never restacked, so creation order is stacking order.
    auto *l = new QLabel(PicPage);
    l->setObjectName(model->objectName());
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->resize(model->size());
    LblHaichi.append(l);
    LabelsLoaded = LabelsUsed;
  }
  QLabel *l = LblHaichi[LabelsUsed];
  l->setText(caption);
  l->setGeometry(at);
  l->show();
  ++LabelsUsed;
}

// Copies the region's grid counts and bracket form to the controls. An index that reaches no
// region, such as -1, leaves the controls as they are.
void FrmLayout::ShowRyoikiSettei(int32_t index) {
  const TypInsatsuPage &page = CurrentPage();
  if (index < 0 || index >= page.RyoikiCount || index >= page.Ryoiki.size())
    return;
  const TypRyoiki &r = page.Ryoiki.at(index);
  TxtBunkatsuH->setText(QString::number(r.BunkatsuH));
  TxtBunkatsuV->setText(QString::number(r.BunkatsuV));
  if (r.TournamentForm >= 0 && r.TournamentForm < OptTournament.size())
    OptTournament[r.TournamentForm]->setChecked(true);
}

// Runs when a grid box loses the focus. The value is rounded half to even before the range test,
// so 99.4 counts as 99 and passes, while 99.5 becomes 100 and the text kept in Tag returns. 0
// passes as well. An accepted text stays as typed.
void FrmLayout::CheckGridBox(EditBox *box) {
  const QString text = box->text();
  double v = -1;
  if (platform::TryParseNumber(text, v))
    v = platform::RoundHalfEven(v);
  // A grid of a hundred or more cells a side is no layout anyone draws.
  if (v < 0 || v > 99)
    box->setText(box->Tag);
}

void FrmLayout::CmdReturn_Click() { CloseFromCode(QDialog::Accepted); }

void FrmLayout::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  if (loaded_)
    FitPageToPaper();
}

void FrmLayout::ShowPoint(int32_t x, int32_t y) {
  LblRyouiki->setText(u'(' + QString::number(x) + u',' + QString::number(y) + u')');
}

void FrmLayout::ShowDragRect() {
  LblRyouiki->setText(u'(' + platform::FloatText(DragRect.X1) + u',' +
                      platform::FloatText(DragRect.Y1) + QStringLiteral(")-(") +
                      platform::FloatText(DragRect.X2) + u',' + platform::FloatText(DragRect.Y2) +
                      u')');
}

// The window lives on the stack and is gone when exec returns; the edits remain because they were
// made directly in the shared layout.
void ShowLayoutEditorWindow(QWidget *owner) {
  FrmLayout w(owner);
  w.exec();
}
