/*
 * Runs a dialog that edits the page texts directly in the shared print settings, with no cancel
 * step. The constructor builds the controls, fills the font list and lets ShowPageMoji copy the
 * stored values into the boxes. ListReady is off during that copy, and the handlers store nothing
 * while it is. An edit box notes its text in Tag when it gets the focus, and its lost-focus
 * handler acts only if the text has changed since. The this-page ticks go to whichever page
 * EditorPage finds at that moment.
 */
#include "print_control/FrmMojiretsu.h"

#include "front_common/FrmStyle.h"
#include "platform/TextUtil.h"
#include "print_control/EditBox.h"
#include "print_control/TextDialogFrame.h"
#include "print_library/Variables.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <limits>

using namespace frm_style;

namespace {

// The row index also indexes PageMoji, PageMojiAllPages and a page's PageMojiOn, so these need at
// least this many entries. The last row, 13, is the page-number row and is laid out separately;
// its top is 1770 + 420 * 13 = 7230 twips.
constexpr int kRows = 14;
constexpr int kRowTop = 1770;  // twips
constexpr int kRowPitch = 420; // twips

// The page-text switches of the page shown in the layout editor.
TypInsatsuPage *EditorPage() {
  // CurPage may stand outside the list, for instance when there are no pages, so callers must
  // handle null. The pointer leads into the list itself and is fetched anew for each use rather
  // than kept.
  if (CurPage < 0 || CurPage >= InsatsuSeigyo.Pages.size())
    return nullptr;
  return &InsatsuSeigyo.Pages[CurPage];
}

} // namespace

FrmMojiretsu::FrmMojiretsu(QWidget *owner) : QDialog(owner) {
  BuildControls();
  // The font list must be filled before ShowPageMoji, which picks the stored font in it by its
  // text.
  SetFontCombo(*CmbFont);
  ShowPageMoji();
}

// The child widgets are deleted by the QWidget base after this class's lists are gone. Their
// signals are cut first, so that a late loss of focus cannot reach a handler that indexes those
// lists.
FrmMojiretsu::~FrmMojiretsu() { DisconnectChildren(this); }

void FrmMojiretsu::BuildControls() {
  const TextDialogFrame frame =
      BuildTextDialogFrame(*this, QStringLiteral("FrmMojiretsu"),
                           QStringLiteral("各頁に印刷する固定文字"), {4800, 5460, 6900, 2490});
  CmbFont = frame.font;
  CmdReturn = frame.ret;

  // The column header is one line of text; the columns stand under its words.
  const QString header = QStringLiteral("全頁 現頁 左　 上　 高　　内容");
  auto *lblHeader = new QLabel(header, this);
  lblHeader->setObjectName(QStringLiteral("LblHeader"));
  QFont headerFont(MakeFont(Mincho, 12, false));
  headerFont.setPixelSize(18);
  lblHeader->setFont(headerFont);
  // The columns are measured with the header's own font, so the metrics are taken only after its
  // pixel size is set.
  const QFontMetrics fm(headerFont);
  const int x0 = platform::TwipsToPixels(600);
  lblHeader->setGeometry(x0, platform::TwipsToPixels(kRowTop - kRowPitch) + 2,
                         fm.horizontalAdvance(header) + 4, fm.height() + 2);
  // A column starts where its word starts: the width of the header text before the word, added to
  // x0. The word must occur in the header, since for a missing one left(-1) returns the whole text
  // and the column would land at its end.
  auto column = [&](const QString &word) {
    return x0 + fm.horizontalAdvance(header.left(header.indexOf(word)));
  };
  const int xZen = column(QStringLiteral("全頁"));
  const int xCur = column(QStringLiteral("現頁"));
  const int xLeft = column(QStringLiteral("左"));
  const int xTop = column(QStringLiteral("上"));
  const int xSize = column(QStringLiteral("高"));
  const int xText = column(QStringLiteral("内容"));
  const int right = platform::TwipsToPixels(11280 - 300);
  const int check = fm.horizontalAdvance(QStringLiteral("全頁"));

  auto box = [this](const QString &name, int i) {
    auto *b = new EditBox(this);
    b->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
    return b;
  };
  for (int i = 0; i < kRows; ++i) {
    const int top = platform::TwipsToPixels(kRowTop + kRowPitch * i);
    const int h = platform::TwipsToPixels(390);
    auto *zen = new QCheckBox(this);
    zen->setObjectName(QStringLiteral("ChkZenPage_%1").arg(i));
    // Centres a 16 pixel tick box under the heading word: with a word 36 pixels wide it starts (36
    // - 16) / 2 = 10 pixels in.
    zen->setGeometry(xZen + (check - 16) / 2, top, 20, h);
    ChkZenPage.append(zen);
    auto *cur = new QCheckBox(this);
    cur->setObjectName(QStringLiteral("ChkPage_%1").arg(i));
    cur->setGeometry(xCur + (check - 16) / 2, top, 20, h);
    ChkPage.append(cur);
    TxtLeft.append(box(QStringLiteral("TxtLeft"), i));
    TxtLeft[i]->setGeometry(xLeft, top, xTop - xLeft - 4, h);
    TxtTop.append(box(QStringLiteral("TxtTop"), i));
    TxtTop[i]->setGeometry(xTop, top, xSize - xTop - 4, h);
    TxtSize.append(box(QStringLiteral("TxtSize"), i));
    TxtSize[i]->setGeometry(xSize, top, xText - xSize - 4, h);
    TxtPage.append(box(QStringLiteral("TxtPage"), i));
    // The last row's text box gets its place below, once the controls to its left have been
    // measured.
    if (i < kRows - 1)
      TxtPage[i]->setGeometry(xText, top, right - xText, h);
  }

  // The page-number row: its text box is narrower, after the first page number.
  const int top13 = platform::TwipsToPixels(kRowTop + kRowPitch * (kRows - 1));
  const int h13 = platform::TwipsToPixels(390);
  const QFontMetrics rowFm(font());
  auto *lblNo = new QLabel(QStringLiteral("頁番号"), this);
  lblNo->setGeometry(xText, top13, rowFm.horizontalAdvance(lblNo->text()) + 4, h13);
  auto *lblFirst = new QLabel(QStringLiteral("先頭の頁番号"), this);
  // Each control of this row starts from the right edge of the one before. QRect::right() is the
  // last pixel inside, so a label at 100 with width 50 ends at 149 and the next starts at 165.
  const int xFirst = lblNo->geometry().right() + 16;
  lblFirst->setGeometry(xFirst, top13, rowFm.horizontalAdvance(lblFirst->text()) + 4, h13);
  TxtKaishi = new EditBox(this);
  TxtKaishi->setObjectName(QStringLiteral("TxtKaishi"));
  const int xKaishi = lblFirst->geometry().right() + 6;
  TxtKaishi->setGeometry(xKaishi, top13, xText - xSize - 4, h13);
  const int xPage13 = TxtKaishi->geometry().right() + 16;
  TxtPage[kRows - 1]->setGeometry(xPage13, top13, right - xPage13, h13);

  for (int i = 0; i < kRows; ++i) {
    // The clicked signal comes from the operator only, not from setChecked. The lambdas take i by
    // value because the loop variable is gone when they run.
    connect(ChkZenPage[i], &QCheckBox::clicked, this, [this, i] { ChkZenPage_Click(i); });
    connect(ChkPage[i], &QCheckBox::clicked, this, [this, i] { ChkPage_Click(i); });
    for (EditBox *b : {TxtLeft[i], TxtTop[i], TxtSize[i], TxtPage[i]})
      connect(b, &EditBox::gotFocus, this, [b] { b->Tag = b->text(); });
    connect(TxtLeft[i], &EditBox::lostFocus, this, [this, i] { TxtLeft_LostFocus(i); });
    connect(TxtTop[i], &EditBox::lostFocus, this, [this, i] { TxtTop_LostFocus(i); });
    connect(TxtSize[i], &EditBox::lostFocus, this, [this, i] { TxtSize_LostFocus(i); });
    connect(TxtPage[i], &EditBox::lostFocus, this, [this, i] { TxtPage_LostFocus(i); });
  }
  connect(TxtKaishi, &EditBox::gotFocus, this, [this] { TxtKaishi->Tag = TxtKaishi->text(); });
  connect(TxtKaishi, &EditBox::lostFocus, this, &FrmMojiretsu::TxtKaishi_LostFocus);
  connect(CmbFont, &QComboBox::activated, this, &FrmMojiretsu::CmbFont_Click);
  connect(CmdReturn, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmMojiretsu::ShowPageMoji() {
  ListReady = false;
  const TypInsatsuPage *page = EditorPage();
  for (int i = 0; i < kRows; ++i) {
    const TypMojiItem &m = PageMoji[i];
    ChkZenPage[i]->setChecked(PageMojiAllPages[i]);
    // Without a current page the this-page boxes are all shown unticked, and ChkPage_Click stores
    // nothing.
    ChkPage[i]->setChecked(page != nullptr && page->PageMojiOn[i]);
    TxtLeft[i]->setText(platform::FloatText(m.X));
    TxtTop[i]->setText(platform::FloatText(m.Y));
    TxtSize[i]->setText(platform::FloatText(m.Height));
    // A reference shows what it stands for now; the reference itself stays stored.
    TxtPage[i]->setText(m.Text.startsWith(u'&') ? GetVariable(m.Text.mid(1)) : m.Text);
  }
  TxtKaishi->setText(QString::number(FirstPageNo));
  CmbFont->setCurrentText(PageMojiFont);
  ListReady = true;
}

void FrmMojiretsu::ChkZenPage_Click(int i) {
  if (ListReady)
    PageMojiAllPages[i] = ChkZenPage[i]->isChecked();
}

void FrmMojiretsu::ChkPage_Click(int i) {
  if (!ListReady)
    return;
  if (TypInsatsuPage *page = EditorPage())
    page->PageMojiOn[i] = ChkPage[i]->isChecked();
}

void FrmMojiretsu::CmbFont_Click(int index) {
  if (ListReady && index >= 0)
    PageMojiFont = CmbFont->itemText(index);
}

// A number box left with a text that is no number gets the stored value back.
void FrmMojiretsu::TxtLeft_LostFocus(int i) {
  if (!ListReady || TxtLeft[i]->text() == TxtLeft[i]->Tag)
    return;
  // ReadLength puts an accepted value straight into the stored item; otherwise the box is refilled
  // from that item.
  if (!ReadLength(TxtLeft[i]->text(), PageMoji[i].X))
    TxtLeft[i]->setText(platform::FloatText(PageMoji[i].X));
}

void FrmMojiretsu::TxtTop_LostFocus(int i) {
  if (!ListReady || TxtTop[i]->text() == TxtTop[i]->Tag)
    return;
  if (!ReadLength(TxtTop[i]->text(), PageMoji[i].Y))
    TxtTop[i]->setText(platform::FloatText(PageMoji[i].Y));
}

void FrmMojiretsu::TxtSize_LostFocus(int i) {
  if (!ListReady || TxtSize[i]->text() == TxtSize[i]->Tag)
    return;
  TypMojiItem &m = PageMoji[i];
  // A refused height returns before width and pitch are touched, so the three stay in step. An
  // accepted height of 5 sets all three to 5.
  if (!ReadLength(TxtSize[i]->text(), m.Height)) {
    TxtSize[i]->setText(platform::FloatText(m.Height));
    return;
  }
  // Characters are set square and solid.
  m.Width = m.Height;
  m.Pitch = m.Width;
}

void FrmMojiretsu::TxtPage_LostFocus(int i) {
  if (!ListReady || TxtPage[i]->text() == TxtPage[i]->Tag)
    return;
  // A changed text replaces the stored one, including a reference shown by its value. Leaving the
  // box unchanged keeps the reference, as the Tag test above returns first.
  PageMoji[i].Text = TxtPage[i]->text();
}

void FrmMojiretsu::TxtKaishi_LostFocus() {
  if (!ListReady || TxtKaishi->text() == TxtKaishi->Tag)
    return;
  const QString text = TxtKaishi->text();
  double v = 0;
  const bool number = platform::TryParseNumber(text, v);
  // A fraction goes to the nearest whole number, a half to the even one: 2.5 gives 2 and 3.5 gives
  // 4. The range is tested on the rounded double, because converting a value outside int32_t would
  // be undefined.
  v = platform::RoundHalfEven(v);
  if (!number || v < std::numeric_limits<int32_t>::min() ||
      v > std::numeric_limits<int32_t>::max()) {
    TxtKaishi->setText(QString::number(FirstPageNo));
    return;
  }
  FirstPageNo = int32_t(v);
}
